# The two commands of the README: `make play` and `make test`. `make` builds into build/.
BUILD      ?= build
SAN_BUILD  ?= build-fuzz
JOBS       ?= $(shell nproc)
FUZZ_RUNS  ?= 20000
SOAK_DEMOS ?= 1000
SOAK_DEMO_SECONDS ?= 600
SOAK_FUZZ_RUNS ?= 1000000
SOAK_KILL_ROUNDS ?= 2000
CMAKE_ARGS ?=

.PHONY: all deps configure build play test unit sanitized fuzz soak bench clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	@scripts/play $(BUILD)/spirewarden

unit: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

test: unit sanitized fuzz

# A second tree, built with clang under AddressSanitizer and UBSan (with fuzzing coverage),
# runs the same tests again and holds the fuzz targets. The window test stays in the plain
# tree: the GL driver's and D-Bus's own allocations are not ours to sanitize. Tests that open a
# real window belong to a suite named Window...Test (WindowRunTest, AdVideoWindowTest, ...) or
# are named TheWindow....
$(SAN_BUILD)/build.ninja: deps
	@CC=clang CXX=clang++ cmake -S . -B $(SAN_BUILD) -G Ninja -DSPIREWARDEN_FUZZ=ON \
	    -DSPIREWARDEN_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only" \
	    "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only" >/dev/null

sanitized: $(SAN_BUILD)/build.ninja
	@cmake --build $(SAN_BUILD) -j $(JOBS)
	@cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 900 -E 'Window[A-Za-z]*Test\.|\.TheWindow'

# The fuzzers run a bounded number of inputs from their seed corpora.
fuzz: $(SAN_BUILD)/build.ninja
	@cmake --build $(SAN_BUILD) -j $(JOBS)
	@scripts/run-fuzzers $(SAN_BUILD)/fuzz $(FUZZ_RUNS)

# The long soak, not part of `make test`: a thousand demos in the sanitized tree, the kill test
# at many more rounds, and every fuzzer to a million inputs with no time cap.
soak: $(SAN_BUILD)/build.ninja
	@cmake --build $(SAN_BUILD) -j $(JOBS)
	@scripts/run-soak $(SAN_BUILD)/spirewarden $(SOAK_DEMOS) $(SOAK_DEMO_SECONDS) $(JOBS)
	@cd $(SAN_BUILD) && SPIREWARDEN_KILL_ROUNDS=$(SOAK_KILL_ROUNDS) ctest --output-on-failure --timeout 36000 -R KillSaveTest
	@FUZZ_MAX_SECONDS=0 scripts/run-fuzzers $(SAN_BUILD)/fuzz $(SOAK_FUZZ_RUNS)

bench: build
	@scripts/run-benchmarks $(BUILD)/bench

clean:
	rm -rf $(BUILD) $(SAN_BUILD)
