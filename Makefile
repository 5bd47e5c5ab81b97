# The two set-up commands. Each installs what is missing, configures and builds.
#   make run   starts the 2D Scattering Program in a window
#   make test  runs every test through ctest (the web page's and node's too)
#   make web   builds the web page into build-web/
JOBS ?= $(shell nproc)

.PHONY: run test build deps bench asan soft format clean web web-measure

run: build
	./build/scatter2d

test: build web
	ctest --preset default
	ctest --preset wasm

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

# The tests again with the software extended type forced: the arithmetic of ARM and wasm.
soft: deps
	cmake --preset soft
	cmake --build --preset soft -j $(JOBS)
	ctest --preset soft

format:
	find src tools tests bench examples web -name '*.cpp' -o -name '*.h' | xargs clang-format -i

# ---- the web page: build-web/ holds index.html, scatter2d.js and scatter2d.wasm ----
# (emscripten builds in build-wasm/, where ctest runs the tests under node and in Chromium)
web: deps
	cmake --preset wasm
	cmake --build --preset wasm -j $(JOBS)

# Size of the page, time to its first picture and cost while the form waits.
web-measure: web
	node tests/web/measure.mjs build-web

clean:
	rm -rf build build-asan build-wasm build-web build-soft
