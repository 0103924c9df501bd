# The two commands of the README: `make play` and `make test`. `make` builds into build/.
BUILD      ?= build
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
FUZZ_RUNS  ?= 20000
CMAKE_ARGS ?=

.PHONY: all deps configure build play test unit fuzz bench clean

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

test: unit fuzz

# The fuzzers build with clang in a tree of their own and run a bounded number of inputs.
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DSPIREWARDEN_FUZZ=ON \
	    -DSPIREWARDEN_TESTS=OFF -DSPIREWARDEN_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@scripts/run-fuzzers $(FUZZ_BUILD)/fuzz $(FUZZ_RUNS)

bench: build
	@scripts/run-benchmarks $(BUILD)/bench

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)
