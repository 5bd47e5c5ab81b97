# The two set-up commands. Each installs what is missing, configures and builds.
#   make run   starts the 2D Scattering Program in a window
#   make run-example  starts the example program on the same library, the Driven Oscillator
#   make test  runs every test through ctest
#   make package  builds the Debian package (build/scatter2d_VERSION_ARCH.deb)
JOBS ?= $(shell nproc)

.PHONY: run run-example test build deps bench asan tsan soft format clean package install

run: build
	./build/scatter2d

run-example: build
	./build/example_oscillator

test: build
	ctest --preset default

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

package: build
	cd build && cpack -G DEB

# PREFIX=/usr/local by default; DESTDIR as usual.
PREFIX ?= /usr/local
install: build
	cmake --install build --prefix $(PREFIX)

deps:
	@bash scripts/install-deps.sh

bench: build
	@bash scripts/install-deps.sh bench
	./build/scatter2d_bench

asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

# The tests of the beam's worker threads under ThreadSanitizer.
tsan: deps
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan

# The tests again with the software extended type forced: the arithmetic of ARM and wasm.
soft: deps
	cmake --preset soft
	cmake --build --preset soft -j $(JOBS)
	ctest --preset soft

format:
	find src tools tests bench examples -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build build-asan build-soft build-tsan
