# Two set-up commands: `make run` and `make test`; both install what is missing.
JOBS ?= $(shell nproc)

.PHONY: all deps configure build build-san run test bench coverage clean

all: build

deps:
	@scripts/install-deps

# `make clean` reads what each build makes from CMake's own account of it (its
# file API), which CMake gives from the first configure of a folder that asks.
ask = mkdir -p $(1)/.cmake/api/v1/query && touch $(1)/.cmake/api/v1/query/codemodel-v2

configure: deps
	@$(call ask,build)
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMOLK_WERROR=ON >/dev/null

build: configure
	@cmake --build build -j $(JOBS)

build-san: deps
	@$(call ask,build-san)
	@cmake -S . -B build-san -DCMAKE_BUILD_TYPE=Debug -DMOLK_SANITIZE=ON -DMOLK_WERROR=ON >/dev/null
	@cmake --build build-san -j $(JOBS)

# Only the two programs: the tests are built by `make test`. The program runs from
# run/, which holds its working folders and which no target removes.
run: configure
	@cmake --build build -j $(JOBS) --target molk molk-plain
	@scripts/run-folder build run
	./run/molk

# The tests of the tree itself (the set-up scripts, the layers, the globals, the
# guards) read the sources, the scripts and the objects' symbols, alike in both
# builds: they run once, in build/, and the sanitizers' build runs the program's.
TREE_TESTS = ^(Setup|Layers|Globals|Guards)\.
test: build build-san
	cd build && ctest --output-on-failure -j $(JOBS)
	cd build-san && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest --output-on-failure -j $(JOBS) -E '$(TREE_TESTS)'

bench: deps
	@$(call ask,build)
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMOLK_BENCH=ON -DMOLK_WERROR=ON >/dev/null
	@cmake --build build -j $(JOBS)

# Where to look before closing a change: the lines of src/ added since BASE (by
# default where this branch left main; on main, the last change of the program)
# that no test reached, and the conditions on them no test made true or false.
# With lines added it builds with gcov counts in build-cov/ and runs every test
# there, both with $(JOBS) jobs; with none it says so and does nothing else.
# gcovr is installed for this target only.
BASE ?=
coverage:
	@scripts/install-deps coverage
	@scripts/coverage build-cov "$(BASE)" $(JOBS)

# Removes the build folders but for the working folders runs of the program left
# in them: those go into run/ as `make run` moves them, or stay, and are named.
clean:
	@scripts/clean-builds run build build-san build-cov
