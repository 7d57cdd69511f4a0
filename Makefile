# make run   - build the game (Release) and run it: windowed with a display, else headless for 300 frames
#              entering the game by its start button
# make test  - build with sanitizers and run every test
# make bench - build and run the benchmarks
# make fuzz  - build the libFuzzer targets with clang and run each for FUZZ_SECONDS
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/test
BENCH_DIR := build/bench
DATA_DIR ?= build/run-data
FUZZ_DIR := build/fuzz
FUZZ_SECONDS ?= 10
# Seconds one test may run before ctest stops it: a hang fails instead of stalling the run.
TEST_TIMEOUT ?= 120
# FUZZ_RUNS=N runs each target for N inputs from a fixed seed instead: the same result on every
# run of one commit, as CI needs.
ifdef FUZZ_RUNS
FUZZ_LIMIT := -runs=$(FUZZ_RUNS) -seed=1
FUZZ_SPAN := $(FUZZ_RUNS) runs
else
FUZZ_LIMIT := -max_total_time=$(FUZZ_SECONDS)
FUZZ_SPAN := $(FUZZ_SECONDS) s
endif

.PHONY: deps run test bench fuzz clean

deps:
	@bash scripts/install-deps

$(RELEASE_DIR)/delve: deps
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DDELVE_TESTS=OFF
	cmake --build $(RELEASE_DIR) -j $(JOBS)

run: $(RELEASE_DIR)/delve
	@if [ -n "$$DISPLAY" ] || [ -n "$$SDL_VIDEODRIVER" ]; then \
	  $(RELEASE_DIR)/delve --data $(DATA_DIR) --content content; \
	else \
	  $(RELEASE_DIR)/delve --headless --data $(DATA_DIR) --content content --script scripts/run_login.txt; \
	fi

# The benchmarks are built here too (not run), so they never fall behind the code.
test: deps
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DDELVE_SANITIZE=ON -DDELVE_WERROR=ON -DDELVE_BENCH=ON
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure --timeout $(TEST_TIMEOUT) -j $(JOBS)

bench: deps
	cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DDELVE_TESTS=OFF -DDELVE_BENCH=ON
	cmake --build $(BENCH_DIR) -j $(JOBS)
	@for b in $(BENCH_DIR)/bench_*; do echo "== $$b"; $$b; done

# Each target starts from its seeds in fuzz/corpus/<name>/, with the number texts of
# fuzz/numbers.dict as mutation tokens, and keeps what it finds in
# $(FUZZ_DIR)/corpus/<name>/; a crash leaves its input in $(FUZZ_DIR)/crashes/ and fails the run.
fuzz:
	@bash scripts/install-deps --fuzz
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DDELVE_FUZZ=ON -DDELVE_TESTS=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	@mkdir -p $(FUZZ_DIR)/crashes; failed=""; \
	for target in $(FUZZ_DIR)/fuzz_*; do \
	  name=$$(basename $$target); seeds=fuzz/corpus/$${name#fuzz_}; \
	  mkdir -p $(FUZZ_DIR)/corpus/$$name; echo "== $$name ($(FUZZ_SPAN))"; \
	  $$target $(FUZZ_LIMIT) -dict=fuzz/numbers.dict -artifact_prefix=$(FUZZ_DIR)/crashes/$$name- \
	    $(FUZZ_DIR)/corpus/$$name $$seeds || failed="$$failed $$name"; \
	done; \
	if [ -n "$$failed" ]; then echo "fuzzing found crashes in:$$failed (inputs in $(FUZZ_DIR)/crashes)"; exit 1; fi

clean:
	rm -rf build
