# Front door: make test | make run | make bench | make install PREFIX=DIR | make package
#             | make fuzz | make soak | make clean
# The build folders and their settings are the presets of CMakePresets.json (build/<preset>).
JOBS   ?= $(shell nproc)
PREFIX ?= /usr/local
# make fuzz: seconds per fuzz target; make soak: seconds of play.
FUZZ_SECONDS ?= 600
SOAK_SECONDS ?= 1800

.PHONY: all test run bench install package clean deps fuzz fuzz-build soak

all: test

deps:
	scripts/install-deps

build/%/build.ninja: | deps
	cmake --preset $*

# After the unit tests: a 20-second run of every fuzz target (side by side), then a 60-second
# soak of the game (alone, so that a busy machine does not starve its frames).
test: deps build/test/build.ninja fuzz-build
	cmake --build --preset test -j $(JOBS)
	cd build/test && xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --output-on-failure -j $(JOBS)
	scripts/fuzz --short 20
	scripts/soak 60

# The fuzz targets build with clang in their own folder (see fuzz/README.md).
fuzz-build: deps build/fuzz/build.ninja
	cmake --build --preset fuzz --target nq_fuzz_targets -j $(JOBS)

# Runs every fuzz target for FUZZ_SECONDS; new inputs that add coverage join fuzz/corpus/.
fuzz: fuzz-build
	scripts/fuzz $(FUZZ_SECONDS)

# Plays the sanitizer build of the game for SOAK_SECONDS with random input.
soak: deps build/test/build.ninja
	cmake --build --preset test -j $(JOBS) --target ballgame close_window
	scripts/soak $(SOAK_SECONDS)

run: deps build/release/build.ninja
	cmake --build --preset release -j $(JOBS)
	scripts/run-game

bench: deps build/bench/build.ninja
	cmake --build --preset bench -j $(JOBS)
	cd build/bench && for b in bench/nq_*_bench; do [ -x "$$b" ] && xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$$b"; done

install: deps build/release/build.ninja
	cmake --build --preset release -j $(JOBS)
	cmake --install build/release --prefix "$(abspath $(PREFIX))"

package: deps build/release/build.ninja
	cmake --build --preset release -j $(JOBS)
	cd build/release && cpack -G DEB

clean:
	rm -rf build
