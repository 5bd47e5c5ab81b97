# The two set-up commands. Each installs what is missing, configures and builds.
#   make run   starts the 2D Scattering Program in a window
#   make run-example  starts the example program on the same library, the Driven Oscillator
#   make test  runs every test through ctest
JOBS ?= $(shell nproc)

.PHONY: run run-example test build deps bench asan fuzz soak format clean

run: build
	./build/scatter2d

run-example: build
	./build/example_oscillator

test: build
	ctest --preset default

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

deps:
	@bash scripts/install-deps.sh

bench: build
	./build/scatter2d_bench

asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

# Thousands of passes of random edits, Enter and New Data: time per pass, resident memory.
SOAK_PASSES ?= 5000
soak: build
	./build/scatter2d-soak $(SOAK_PASSES)

# Every fuzz target for FUZZ_SECONDS each (clang, sanitizers); FUZZ_MERGE=1 grows the corpus.
FUZZ_SECONDS ?= 60
fuzz: deps
	bash scripts/fuzz.sh $(if $(FUZZ_MERGE),--merge) $(FUZZ_SECONDS)

format:
	find src tools tests bench examples -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build build-asan build-fuzz
