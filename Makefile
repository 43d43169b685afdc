# Halvorn: the two commands of the README, plus a few for developers.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test bench clean format

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@$(BUILD_DIR)/halvorn

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD_DIR)/bench/*_bench; do $$b; done
	@if command -v taskset > /dev/null; then for cpus in 0 0,1; do \
	  echo "territory grid on CPUs $$cpus:"; \
	  taskset -c $$cpus $(BUILD_DIR)/bench/border_grid_bench --benchmark_filter=UsableCpus; done; fi
	@bash scripts/bench-cli.sh $(BUILD_DIR)

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	@rm -rf $(BUILD_DIR)

# Developers' checks beyond make test: the fuzz targets (clang) and the sanitizer build.
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 2
.PHONY: fuzz test-sanitize

fuzz:
	@FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(FUZZ_JOBS) bash scripts/run-fuzz.sh

test-sanitize: deps
	@JOBS=$(JOBS) bash scripts/test-sanitize.sh
