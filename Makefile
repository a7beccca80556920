# The two set-up commands: `make run` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/test

.PHONY: deps run build test bench format clean

deps:
	@scripts/install-deps

$(RELEASE_DIR)/build.ninja: | deps
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release

$(TEST_DIR)/build.ninja: | deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMECHASQUAD_SANITIZE=ON -DMECHASQUAD_BENCH=OFF

build: deps $(RELEASE_DIR)/build.ninja
	cmake --build $(RELEASE_DIR) -j $(JOBS)

# Starts the game in a window; with no display it starts under Xvfb.
run: build
	@if [ -n "$$DISPLAY" ]; then $(RELEASE_DIR)/app/mechasquad $(ARGS); \
	else xvfb-run -a -s "-screen 0 1280x720x24" $(RELEASE_DIR)/app/mechasquad $(ARGS); fi

test: deps $(TEST_DIR)/build.ninja
	cmake --build $(TEST_DIR) -j $(JOBS)
	ctest --test-dir $(TEST_DIR) --output-on-failure -j $(JOBS) --timeout 300

# Every benchmark; the server's load benchmark also at 1000 connections and on PostgreSQL with two servers.
bench: build
	@for b in $(RELEASE_DIR)/bench/bench_*; do [ -x "$$b" ] || continue; "$$b" || exit 1; done
	@$(RELEASE_DIR)/bench/bench_server_load --connections 1000
	@$(RELEASE_DIR)/bench/bench_server_load --store postgresql --servers 2

format:
	find engine backend game app tests bench -name '*.[ch]pp' | xargs clang-format -i

clean:
	rm -rf build
