# Front door: make test | make run | make bench | make clean
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: all test run bench install clean deps

all: test

deps:
	scripts/install-deps

$(BUILD)/test/build.ninja: | deps
	cmake -S . -B $(BUILD)/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNQ_SANITIZE=ON

test: deps $(BUILD)/test/build.ninja
	cmake --build $(BUILD)/test -j $(JOBS)
	cd $(BUILD)/test && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j $(JOBS)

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
