# Front door: make test | make run | make bench | make fuzz | make soak | make clean
BUILD ?= build
JOBS  ?= $(shell nproc)
# make fuzz: seconds per fuzz target; make soak: seconds of play.
FUZZ_SECONDS ?= 600
SOAK_SECONDS ?= 1800

.PHONY: all test run bench install clean deps fuzz fuzz-build soak

all: test

deps:
	scripts/install-deps

$(BUILD)/test/build.ninja: | deps
	cmake -S . -B $(BUILD)/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNQ_SANITIZE=ON

# After the unit tests: a 20-second run of every fuzz target (side by side), then a 60-second
# soak of the game (alone, so that a busy machine does not starve its frames).
test: deps $(BUILD)/test/build.ninja fuzz-build
	cmake --build $(BUILD)/test -j $(JOBS)
	cd $(BUILD)/test && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j $(JOBS)
	BUILD=$(BUILD) scripts/fuzz --short 20
	BUILD=$(BUILD) scripts/soak 60

# The fuzz targets build with clang in their own folder (see fuzz/README.md).
$(BUILD)/fuzz/build.ninja: | deps
	cmake -S . -B $(BUILD)/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DNQ_FUZZ=ON \
	  -DNQ_BUILD_TESTS=OFF -DNQ_BUILD_EXAMPLES=OFF

fuzz-build: deps $(BUILD)/fuzz/build.ninja
	cmake --build $(BUILD)/fuzz --target nq_fuzz_targets -j $(JOBS)

# Runs every fuzz target for FUZZ_SECONDS; new inputs that add coverage join fuzz/corpus/.
fuzz: fuzz-build
	BUILD=$(BUILD) scripts/fuzz $(FUZZ_SECONDS)

# Plays the sanitizer build of the game for SOAK_SECONDS with random input.
soak: deps $(BUILD)/test/build.ninja
	cmake --build $(BUILD)/test -j $(JOBS) --target ballgame close_window
	BUILD=$(BUILD) scripts/soak $(SOAK_SECONDS)

$(BUILD)/release/build.ninja: | deps
	cmake -S . -B $(BUILD)/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DNQ_BUILD_TESTS=OFF

run: deps $(BUILD)/release/build.ninja
	cmake --build $(BUILD)/release -j $(JOBS)
	scripts/run-game

$(BUILD)/bench/build.ninja: | deps
	cmake -S . -B $(BUILD)/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DNQ_BUILD_TESTS=OFF -DNQ_BUILD_BENCH=ON

bench: deps $(BUILD)/bench/build.ninja
	cmake --build $(BUILD)/bench -j $(JOBS)
	cd $(BUILD)/bench && for b in bench/nq_*_bench; do [ -x "$$b" ] && xvfb-run -a "$$b"; done

install: deps $(BUILD)/release/build.ninja
	cmake --build $(BUILD)/release -j $(JOBS)
	cmake --install $(BUILD)/release

clean:
	rm -rf $(BUILD)
