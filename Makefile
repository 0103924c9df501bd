# The two commands of the README: `make play` and `make test`. `make` builds into build/.
BUILD      ?= build
SAN_BUILD  ?= build-fuzz
JOBS       ?= $(shell nproc)
FUZZ_RUNS  ?= 20000
FUZZ_SECONDS ?= 120
SOAK_DEMOS ?= 1000
SOAK_DEMO_SECONDS ?= 600
SOAK_FUZZ_RUNS ?= 1000000
SOAK_KILL_ROUNDS ?= 2000
SOAK_AUTOPLAY_RUNS ?= 1000
CMAKE_ARGS ?=
WEB_BUILD  ?= build-web
WEB_JOBS   ?= 4

.PHONY: all deps configure build play test unit sanitized sanitized-tests fuzz fuzz-runs soak bench clean \
        web play-web test-web web-checks test-step-plain-build test-step-web-deps test-step-web-build \
        test-step-sanitized-build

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

# `make test`: the plain tree, the browser version and the sanitized tree, each built and
# checked, then the fuzzers; the first failure stops it, and scripts/phase prints when each step
# began and how long it took. Builds run two at a time where one of them leaves cores idle: the
# browser's libraries (configure scripts, one process at a time) beside the plain build, and the
# browser build (its link and optimiser are single-threaded) beside the sanitized build. Tests
# never run beside a build: some of them time real play.
test: deps
	@scripts/phase "plain build, beside the browser's libraries" \
	    $(MAKE) --no-print-directory -j 2 test-step-plain-build test-step-web-deps
	@scripts/phase "plain tests" $(MAKE) --no-print-directory unit
	@scripts/phase "browser build, beside the sanitized build" \
	    $(MAKE) --no-print-directory -j 2 test-step-web-build test-step-sanitized-build
	@scripts/phase "browser checks" $(MAKE) --no-print-directory web-checks
	@scripts/phase "sanitized tests" $(MAKE) --no-print-directory sanitized-tests
	@scripts/phase "fuzzers" $(MAKE) --no-print-directory fuzz-runs

# The steps above, each timed on its own too.
test-step-plain-build: configure
	@scripts/phase "plain build" cmake --build $(BUILD) -j $(JOBS)
test-step-web-deps: deps
	@scripts/phase "browser libraries" env WEB_DEPS_JOBS=$(JOBS) scripts/install-web-deps $(WEB_BUILD)/deps
test-step-web-build: deps
	@scripts/phase "browser build" scripts/build-web $(BUILD) $(WEB_BUILD) $(JOBS)
test-step-sanitized-build: $(SAN_BUILD)/build.ninja
	@scripts/phase "sanitized build" cmake --build $(SAN_BUILD) -j $(JOBS)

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
	@$(MAKE) --no-print-directory sanitized-tests

sanitized-tests:
	@cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 900 -E 'Window[A-Za-z]*Test\.|\.TheWindow'

# The fuzzers run a bounded number of inputs from their seed corpora, JOBS of them at once, each
# for at most FUZZ_SECONDS (the console fuzzer, which plays battles, is the one that reaches it).
fuzz: $(SAN_BUILD)/build.ninja
	@cmake --build $(SAN_BUILD) -j $(JOBS)
	@$(MAKE) --no-print-directory fuzz-runs

fuzz-runs:
	@FUZZ_JOBS=$(JOBS) FUZZ_MAX_SECONDS=$(FUZZ_SECONDS) scripts/run-fuzzers $(SAN_BUILD)/fuzz $(FUZZ_RUNS)

# The long soak, not part of `make test`: a thousand demos and a thousand autoplay runs in the
# sanitized tree, the kill test at many more rounds, and every fuzzer to a million inputs with
# no time cap. (`make test` has fifty autoplay runs of its own, as the AutoplaySoakTest.)
soak: $(SAN_BUILD)/build.ninja
	@cmake --build $(SAN_BUILD) -j $(JOBS)
	@scripts/run-soak $(SAN_BUILD)/spirewarden $(SOAK_DEMOS) $(SOAK_DEMO_SECONDS) $(JOBS)
	@scripts/run-autoplay-soak $(SAN_BUILD)/spirewarden $(SOAK_AUTOPLAY_RUNS) $(JOBS)
	@cd $(SAN_BUILD) && SPIREWARDEN_KILL_ROUNDS=$(SOAK_KILL_ROUNDS) ctest --output-on-failure --timeout 36000 -R KillSaveTest
	@FUZZ_MAX_SECONDS=0 scripts/run-fuzzers $(SAN_BUILD)/fuzz $(SOAK_FUZZ_RUNS)

bench: build
	@scripts/run-benchmarks $(BUILD)/bench

# The browser version (WebGL2, from Debian's emscripten) in $(WEB_BUILD)/: index.html and the rest.
web: deps
	@scripts/build-web $(BUILD) $(WEB_BUILD) $(WEB_JOBS)

# Serves the browser version on this machine and prints its address.
play-web: web
	@node web/test/serve.mjs $(WEB_BUILD) 8080

# The browser version in Debian's headless Chromium, and its autoplay under node against the
# desktop program's lines (part of `make test`).
test-web: web build
	@$(MAKE) --no-print-directory web-checks

web-checks:
	@node web/test/browser-test.mjs $(WEB_BUILD)
	@web/test/autoplay-same.sh $(BUILD)/spirewarden $(WEB_BUILD)

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(WEB_BUILD)
