# make run   - build the game (Release) and run it headless on the sample content
# make test  - build with sanitizers and run every test
# make bench - build and run the benchmarks
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/test
BENCH_DIR := build/bench
DATA_DIR ?= build/run-data

.PHONY: deps run test bench clean

deps:
	@bash scripts/install-deps

$(RELEASE_DIR)/delve: deps
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DDELVE_TESTS=OFF
	cmake --build $(RELEASE_DIR) -j $(JOBS)

run: $(RELEASE_DIR)/delve
	$(RELEASE_DIR)/delve --headless --data $(DATA_DIR) --content content --frames 300

test: deps
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DDELVE_SANITIZE=ON -DDELVE_WERROR=ON
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DDELVE_TESTS=OFF -DDELVE_BENCH=ON
	cmake --build $(BENCH_DIR) -j $(JOBS)
	@for b in $(BENCH_DIR)/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build
