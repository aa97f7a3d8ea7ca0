# The project's commands (see README.md).
JOBS  ?= $(shell nproc)
CMAKE ?= cmake
GEN    = -G Ninja

.PHONY: all bootstrap build debug run test asan bench fuzz screenshot clean

all: build

bootstrap:
	@scripts/bootstrap

build: bootstrap
	@$(CMAKE) -S . -B build/release $(GEN) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@$(CMAKE) --build build/release -j $(JOBS)

debug: bootstrap
	@$(CMAKE) -S . -B build/debug $(GEN) -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@$(CMAKE) --build build/debug -j $(JOBS)

run: build
	@build/release/src/orvalune

test: build
	@cd build/release && QT_QPA_PLATFORM=offscreen ctest -j $(JOBS) --output-on-failure --timeout 300

asan: bootstrap
	@$(CMAKE) -S . -B build/asan $(GEN) -DCMAKE_BUILD_TYPE=Debug -DORV_SANITIZE=ON >/dev/null
	@$(CMAKE) --build build/asan -j $(JOBS)
	@cd build/asan && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
	  UBSAN_OPTIONS=print_stacktrace=1 ctest -j $(JOBS) --output-on-failure --timeout 600

bench: bootstrap
	@$(CMAKE) -S . -B build/bench $(GEN) -DCMAKE_BUILD_TYPE=Release -DORV_BENCH=ON >/dev/null
	@$(CMAKE) --build build/bench -j $(JOBS)
	@bench/run build/bench

# The fuzz targets, built with clang (libFuzzer needs it; every other build stays on GCC) and run a fixed
# number of inputs each; not part of make test. FUZZ_RUNS scales the counts.
FUZZ_RUNS ?= 1
fuzz:
	@scripts/bootstrap clang libclang-rt-14-dev
	@$(CMAKE) -S . -B build/fuzz $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DORV_FUZZ=ON >/dev/null
	@$(CMAKE) --build build/fuzz -j $(JOBS)
	@FUZZ_RUNS=$(FUZZ_RUNS) fuzz/run build/fuzz

screenshot:
	@scripts/screenshot

clean:
	rm -rf build
