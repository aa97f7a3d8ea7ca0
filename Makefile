# The project's commands (see README.md).
JOBS  ?= $(shell nproc)
CMAKE ?= cmake
GEN    = -G Ninja

.PHONY: all bootstrap build debug run test asan bench screenshot clean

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

screenshot:
	@scripts/screenshot

clean:
	rm -rf build
