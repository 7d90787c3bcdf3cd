# Everyday commands. Each installs what is missing first.
PRESET ?= release
BUILD  := build/$(PRESET)
JOBS   ?= $(shell nproc)
CLANG_FORMAT ?= $(shell command -v clang-format-14 || command -v clang-format)

.PHONY: deps configure build run test bench fuzz format format-check clean

deps:
	@scripts/install-deps

configure: deps
	@test -f $(BUILD)/build.ninja || cmake --preset $(PRESET)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/fernbrook $(ARGS)

test: format-check build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)

bench: build
	cmake --build $(BUILD) --target run-benchmarks

# libFuzzer targets under AddressSanitizer and UndefinedBehaviorSanitizer, built by clang in
# build/fuzz; each runs FUZZ_SECONDS, crashing inputs land in build/fuzz/crashes.
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1
fuzz: deps
	@command -v clang++ >/dev/null || { echo "make fuzz needs clang: apt-get install clang-14 libclang-rt-14-dev" >&2; exit 1; }
	@test -f build/fuzz/build.ninja || cmake --preset fuzz
	cmake --build build/fuzz -j $(JOBS) --target fuzz-targets
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(FUZZ_JOBS) fuzz/run-fuzzers build/fuzz

format-check: deps
	@files=$$(git ls-files '*.cpp' '*.h'); \
	if [ -n "$$files" ]; then $(CLANG_FORMAT) --dry-run --Werror $$files; fi
	@echo "format-check: ok"

format:
	git ls-files '*.cpp' '*.h' | xargs $(CLANG_FORMAT) -i

clean:
	rm -rf build
