# The two commands of the README, and a few helpers. Every target does its own
# set-up, so a fresh machine needs nothing but `make run` or `make test`.

BUILD      ?= build
ASAN_BUILD ?= build-asan
BUILD_TYPE ?= RelWithDebInfo
CMAKE_ARGS ?=

.PHONY: all setup configure build run test test-asan test-fuzz package format clean

all: build

setup:
	@bash scripts/setup-deps.sh

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DKV_WERROR=ON $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD)

run: build
	@bash scripts/run.sh $(BUILD)

test: build
	@cd $(BUILD) && ctest --output-on-failure
	@$(MAKE) --no-print-directory test-asan
	@$(MAKE) --no-print-directory test-fuzz

# The Debian package of the build, in $(BUILD)/package (see packaging/).
package: build
	@cd $(BUILD) && { cpack -G DEB -B package >cpack.log 2>&1 || { cat cpack.log; exit 1; }; } && \
	    ls "$$PWD"/package/kestrava_*.deb

# The core suites again under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: setup
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKV_WERROR=ON \
	    -DKV_SANITIZE=ON -DKV_BUILD_GUI=OFF -DKV_BUILD_BENCH=OFF $(CMAKE_ARGS) >/dev/null
	@cmake --build $(ASAN_BUILD)
	@cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	    ctest --output-on-failure -LE gui

# Every libFuzzer target, briefly, on its seed corpus and its crashers
# (clang only), with the libraries instrumented. fuzz/README.md has the long runs.
FUZZ_BUILD ?= build-fuzz
test-fuzz: setup
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DKV_BUILD_FUZZ=ON -DKV_BUILD_GUI=OFF -DKV_BUILD_BENCH=OFF -DKV_BUILD_TESTS=OFF $(CMAKE_ARGS) >/dev/null
	@cmake --build $(FUZZ_BUILD) --target kv_fuzz_targets
	@cd $(FUZZ_BUILD) && ctest --output-on-failure -L fuzz

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	@rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
