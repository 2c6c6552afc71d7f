# Front door: make test | make run | make bench | make install PREFIX=DIR | make package | make clean
# The build folders and their settings are the presets of CMakePresets.json (build/<preset>).
JOBS   ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: all test run bench install package clean deps

all: test

deps:
	scripts/install-deps

build/%/build.ninja: | deps
	cmake --preset $*

test: deps build/test/build.ninja
	cmake --build --preset test -j $(JOBS)
	cd build/test && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j $(JOBS)

run: deps build/release/build.ninja
	cmake --build --preset release -j $(JOBS)
	scripts/run-game

bench: deps build/bench/build.ninja
	cmake --build --preset bench -j $(JOBS)
	cd build/bench && for b in bench/nq_*_bench; do [ -x "$$b" ] && xvfb-run -a "$$b"; done

install: deps build/release/build.ninja
	cmake --build --preset release -j $(JOBS)
	cmake --install build/release --prefix "$(abspath $(PREFIX))"

package: deps build/release/build.ninja
	cmake --build --preset release -j $(JOBS)
	cd build/release && cpack -G DEB

clean:
	rm -rf build
