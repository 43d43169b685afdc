# Halvorn: the two commands of the README, plus a few for developers.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build build-run run test bench clean format format-check

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# The window and the batch tool only: a first make run need not wait for every test.
PROGRAMS := halvorn halvorn-cli
build-run: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target $(PROGRAMS)

run: build-run
	@$(BUILD_DIR)/halvorn

# CI runs make test: there a warning fails the build (the build folder keeps the setting; a
# folder first configured by make run builds without it).
test: override CMAKE_FLAGS += -DHALVORN_WERROR=ON
test: build
	@bash scripts/install-deps.sh --set check
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD_DIR)/bench/*_bench; do $$b; done
	@if command -v taskset > /dev/null; then for cpus in 0 0,1; do \
	  echo "territory grid on CPUs $$cpus:"; \
	  taskset -c $$cpus $(BUILD_DIR)/bench/border_grid_bench --benchmark_filter=UsableCpus; done; fi
	@bash scripts/bench-cli.sh $(BUILD_DIR)
	@bash scripts/bench-budget.sh $(BUILD_DIR)

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

# Fails, naming the places, when a file differs from what make format would make of it.
format-check:
	@bash scripts/install-deps.sh clang-format
	@clang-format --dry-run -Werror $$(git ls-files '*.cpp' '*.h')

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

# The core and the Qt-free halvorn-cli cross-built for Windows, their tests run under Wine.
.PHONY: test-windows
test-windows:
	@bash scripts/install-deps.sh --set windows
	@JOBS=$(JOBS) bash scripts/test-windows.sh

# Installing: make install [PREFIX=/usr/local] [DESTDIR=...]; make package builds the Debian
# package halvorn_<version>_<arch>.deb in the build folder, make package-lint checks it.
PREFIX ?= /usr/local
.PHONY: install package package-lint

# Both build only what is installed, on JOBS cores with the build's progress shown.
install: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target halvorn_installed
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"

package: configure
	@bash scripts/install-deps.sh --set check
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target halvorn_installed
	@cd $(BUILD_DIR) && cpack -G DEB

package-lint: package
	@bash scripts/install-deps.sh --set lint
	@lintian --fail-on error $(BUILD_DIR)/halvorn_*.deb && echo "lintian: no errors"
