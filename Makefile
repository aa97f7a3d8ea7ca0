# The project's commands (see README.md).
JOBS  ?= $(shell nproc)
PREFIX ?= /usr/local
CMAKE ?= cmake
GEN    = -G Ninja

.PHONY: all bootstrap build debug run install test asan bench fuzz screenshot clean

all: build

bootstrap:
	@scripts/bootstrap

build: bootstrap
	@$(CMAKE) -S . -B build/release $(GEN) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@$(CMAKE) --build build/release -j $(JOBS)

debug: bootstrap
	@$(CMAKE) -S . -B build/debug $(GEN) -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@$(CMAKE) --build build/debug -j $(JOBS)

# The program alone (make test builds the tests). Without a display the program says so in one line and
# ends, and so does make.
run: bootstrap
	@$(CMAKE) -S . -B build/release $(GEN) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@$(CMAKE) --build build/release -j $(JOBS) --target orvalune
	@build/release/src/orvalune || [ -z "$$DISPLAY$$WAYLAND_DISPLAY$$QT_QPA_PLATFORM" ]

# The program, its desktop entry, file types and icon under $(PREFIX) (DESTDIR for a staged install). The
# desktop's databases are brought up to date for a direct install.
install: build
	@DESTDIR="$(DESTDIR)" $(CMAKE) --install build/release --prefix "$(PREFIX)"
	@if [ -z "$(DESTDIR)" ]; then \
	  if command -v update-mime-database >/dev/null; then update-mime-database "$(PREFIX)/share/mime"; fi; \
	  if command -v update-desktop-database >/dev/null; then update-desktop-database -q "$(PREFIX)/share/applications"; fi; \
	  if command -v gtk-update-icon-cache >/dev/null; then gtk-update-icon-cache -qtf "$(PREFIX)/share/icons/hicolor"; fi; \
	fi

test: build
	@cd build/release && QT_QPA_PLATFORM=offscreen ../../scripts/with-sound-server ctest -j $(JOBS) --output-on-failure --timeout 300

asan: bootstrap
	@$(CMAKE) -S . -B build/asan $(GEN) -DCMAKE_BUILD_TYPE=Debug -DORV_SANITIZE=ON >/dev/null
	@$(CMAKE) --build build/asan -j $(JOBS)
	@cd build/asan && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
	  UBSAN_OPTIONS=print_stacktrace=1 ../../scripts/with-sound-server ctest -j $(JOBS) --output-on-failure --timeout 600

# The rows under load keep every core busy with stress-ng.
bench:
	@scripts/bootstrap stress-ng sonic-visualiser
	@$(CMAKE) -S . -B build/bench $(GEN) -DCMAKE_BUILD_TYPE=Release -DORV_BENCH=ON >/dev/null
	@$(CMAKE) --build build/bench -j $(JOBS)
	@scripts/with-sound-server bench/run build/bench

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
