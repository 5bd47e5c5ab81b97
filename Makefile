# The two set-up commands. Each installs what is missing, configures and builds.
#   make run   starts the 2D Scattering Program in a window
#   make run-example  starts the example program on the same library, the Driven Oscillator
#   make check builds the native default and runs the unit and end-to-end tests: the quick loop
#   make test  runs every test through ctest (the web page's and node's too), but the slow ones
#   make slow  runs the slow tests (hundreds of runs under random signals)
#   make web   builds the web page into build-web/ (index.html and the single file scatter2d.html)
#   make package  builds the Debian package (build/scatter2d_VERSION_ARCH.deb)
#   make dist  writes the release files into dist/ (the single file, the .debs for amd64 and
#              arm64, the Windows zip and installer, the source archive, SHA256SUMS, CHANGELOG.md)
#   make windows  builds the Windows zip and installer (build-windows/scatter2d-VERSION-windows.*)
#   make fresh-check  make test on a fresh minimal Debian 12 made in a temporary folder (root)
#   make help  lists every target with a line each
JOBS ?= $(shell nproc)

# A preset configured (with any further cache settings) and built, and its tests run: as many
# tests at once as JOBS, but never more than the presets' 8 (CMakePresets.json).
CTEST_JOBS = -j $(shell j=$(JOBS); echo $$(( j < 8 ? j : 8 )))
define configure-build
cmake --preset $(1) $(2)
cmake --build --preset $(1) -j $(JOBS)
endef
define configure-build-test
$(call configure-build,$(1),$(2))
ctest --preset $(1) $(CTEST_JOBS)
endef

.PHONY: help run run-example check test slow build wasm deps windows windows-build bench bench-build bench-wasm asan tsan soft difftest arm fuzz soak format clean package package-arm package-windows dist dist-check install web web-measure fresh-check

# The targets, each with its line (the text after "##" on the target's line). A bare make
# runs the program, as ever.
.DEFAULT_GOAL := run
help:  ## list the targets, a line each
	@awk -F':.*## ' '/^[a-z][a-z-]*:.*## / { printf "  %-12s %s\n", $$1, $$2 }' $(firstword $(MAKEFILE_LIST))

# $(call configure-once,PRESET,FOLDER,SETTINGS): the preset's build folder configured with the
# settings when it has not been configured yet; one configured before (by make test too) is
# used as it is. The targets that build only programs use it with the tests off.
define configure-once
test -f $(2)/Makefile -o -f $(2)/build.ninja || cmake --preset $(1) $(3)
endef

# The window needs only the program and the libraries it links: the window's packages, no
# npm, no tests built.
WINDOW_CONFIGURE = $(call configure-once,default,build,-DSCATTER2D_TESTS=OFF -DSCATTER2D_BENCH=OFF)

run:  ## start the 2D Scattering Program in a window (installs what the window needs)
	@bash scripts/install-deps.sh window
	@$(WINDOW_CONFIGURE)
	cmake --build --preset default -j $(JOBS) --target scatter2d
	./build/scatter2d

run-example:  ## start the example program, the Driven Oscillator, in a window
	@bash scripts/install-deps.sh window
	@$(WINDOW_CONFIGURE)
	cmake --build --preset default -j $(JOBS) --target example_oscillator
	./build/example_oscillator

# The edit-test loop: the native build, its unit and end-to-end tests (labels unit and e2e);
# no web page, no window or packaging tests, no fuzz inputs, no benchmarks.
check: build  ## the quick loop: build the native default, run the unit and e2e tests
	ctest --preset check $(CTEST_JOBS)

test: build wasm windows-build  ## every test: native, WebAssembly under node, the page in Chromium, Windows under wine
	ctest --preset default $(CTEST_JOBS)
	ctest --preset wasm $(CTEST_JOBS)
	$(if $(WINDOWS_TOOLS),ctest --preset windows $(CTEST_JOBS))

build: deps  ## configure and build the native default (build/), its tests too
	$(call configure-build,default,-DSCATTER2D_TESTS=ON -DSCATTER2D_BENCH=OFF)

# The tests labelled slow, which make test leaves out: hundreds of runs of the programs' files
# under random signals (about 10 minutes).
slow: build  ## the tests labelled slow: hundreds of runs ended by random signals
	ctest --preset slow $(CTEST_JOBS)

# ---- the packages: the programs built (not the tests: only where a build folder was
# configured with them before) and packaged by CPack, the package's dependencies found by
# dpkg-shlibdeps. Each package's files carry the time of the last commit (SOURCE_DATE_EPOCH),
# so that a build packaged again gives the same bytes. (Built in another folder, the
# programs differ in their build IDs alone: the debug information names the folder.)
SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2>/dev/null)
CPACK_DEB = $(if $(SOURCE_DATE_EPOCH),SOURCE_DATE_EPOCH=$(SOURCE_DATE_EPOCH)) cpack -G DEB

package:  ## the Debian package (build/scatter2d_VERSION_ARCH.deb; installs and builds only that)
	@bash scripts/install-deps.sh package
	@$(WINDOW_CONFIGURE)
	cmake --build --preset default -j $(JOBS)
	cd build && $(CPACK_DEB)

# The arm preset's build (make arm's) with the window programs on the arm64 SDL2, packaged for
# Raspberry Pi OS and Debian on ARM; its tests are not built unless make arm configured it.
package-arm:  ## the Debian package for 64-bit ARM (build-arm/scatter2d_VERSION_arm64.deb)
	@bash scripts/install-deps.sh package-arm
	@$(call configure-once,arm,build-arm,-DSCATTER2D_TESTS=OFF)
	cmake --build --preset arm -j $(JOBS)
	cd build-arm && $(CPACK_DEB)

# The Windows zip and installer without the tests under wine (make windows runs them): only
# the Windows build's packages installed, the tests not built unless build-windows was
# configured with them before (by make test too).
package-windows:  ## the Windows zip and installer (build-windows/scatter2d-VERSION-windows.*)
	@bash scripts/install-deps.sh package-windows
	@$(call configure-once,windows,build-windows,-DSCATTER2D_TESTS=OFF -DSCATTER2D_SDL2_JOBS=$(JOBS))
	cmake --build --preset windows -j $(JOBS) --target windows-packages

# The release files: every package above, the single file, the source archive (git archive of
# HEAD), the release notes and their checksums (scripts/dist.sh). make dist-check tests them.
dist: web package package-arm package-windows  ## the release files in dist/ (scripts/dist.sh)
	bash scripts/dist.sh

dist-check: build dist  ## make dist, then the test of dist/ (ctest --preset dist)
	ctest --preset dist $(CTEST_JOBS)

# PREFIX=/usr/local by default; DESTDIR as usual.
PREFIX ?= /usr/local
install: build  ## cmake --install into PREFIX (/usr/local), DESTDIR as usual
	cmake --install build --prefix $(PREFIX)

deps:  ## install the Debian packages the build and the tests need (scripts/install-deps.sh)
	@bash scripts/install-deps.sh

# The benchmarks build in a preset of their own (build-bench), never in the edit-test loop.
bench-build: deps  ## build the benchmarks, the soak and the physics' software-type copy
	@bash scripts/install-deps.sh bench
	$(call configure-build,bench)

bench: bench-build  ## run the benchmarks (build-bench/scatter2d_bench)
	./build-bench/scatter2d_bench

# The software extended type natively (the soft build, one thread) and in WebAssembly under
# node, side by side: a trajectory of case 1 and of case 3, a 2,000-projectile replay; ratios.
bench-wasm: deps  ## the software extended type natively and in WebAssembly, side by side
	JOBS=$(JOBS) bash bench/wasm_vs_native.sh

asan: deps  ## the tests under AddressSanitizer and UndefinedBehaviorSanitizer
	$(call configure-build-test,asan)

# The tests of the beam's worker threads, and of an ending on another thread than the one that
# writes files, under ThreadSanitizer.
tsan: deps  ## the tests under ThreadSanitizer
	$(call configure-build-test,tsan)

# The tests again with the software extended type forced: the arithmetic of ARM and wasm.
soft: build  ## the tests with the software extended type; its numbers against the x87's
	$(call configure-build-test,soft)
	bash scripts/compare-numbers.sh build/scatter2d-replay build-soft/scatter2d-replay

# The software extended type against the x87: 10 million random operand pairs per operation.
difftest: build  ## the software extended type against the x87 on 10 million operand pairs
	./build/tests/extended_difftest 10000000

# 64-bit Windows: cross-built with mingw-w64 (SDL2 from Debian's source package, built once into
# build-windows/sdl2), the replay tool also with the software extended type; its tests run
# under wine (ctest --preset windows, which make test runs where mingw-w64 and wine are
# installed: install-deps.sh installs them with everything else).
WINDOWS_TOOLS = $(shell command -v x86_64-w64-mingw32-g++-posix >/dev/null && command -v wine >/dev/null && echo yes)
windows-build: build  ## cross-build for 64-bit Windows (build-windows, build-windows-soft) where mingw-w64 and wine are
	$(if $(WINDOWS_TOOLS),$(call configure-build,windows,-DSCATTER2D_SDL2_JOBS=$(JOBS)))
	$(if $(WINDOWS_TOOLS),$(call configure-build,windows-soft))

# The zip and the installer for Windows (the windows preset builds them), and the tests under wine.
windows: build  ## the Windows zip and installer, and the tests under wine
	@bash scripts/install-deps.sh windows
	$(call configure-build,windows,-DSCATTER2D_SDL2_JOBS=$(JOBS))
	$(call configure-build,windows-soft)
	ctest --preset windows $(CTEST_JOBS)

# 64-bit ARM: cross-compiled, its unit tests run under qemu-user, and its replay tool's
# data files, snapshots and logs for every program's tests/numbers compared byte for byte with
# this machine's.
arm: build  ## cross-build for 64-bit ARM, its tests under qemu, its numbers against these
	@bash scripts/install-deps.sh arm
	$(call configure-build-test,arm,-DSCATTER2D_TESTS=ON)
	bash scripts/compare-numbers.sh build/scatter2d-replay build-arm/scatter2d-replay qemu-aarch64

# Thousands of passes of random edits, Enter and New Data: time per pass, resident memory.
SOAK_PASSES ?= 5000
soak: bench-build  ## SOAK_PASSES passes of random edits: time per pass, resident memory
	./build-bench/scatter2d-soak $(SOAK_PASSES)

# Every fuzz target for FUZZ_SECONDS each (clang, sanitizers); FUZZ_MERGE=1 grows the corpus.
FUZZ_SECONDS ?= 60
fuzz: deps  ## every fuzz target for FUZZ_SECONDS each (FUZZ_MERGE=1 grows the corpus)
	bash scripts/fuzz.sh $(if $(FUZZ_MERGE),--merge) $(FUZZ_SECONDS)

format:  ## clang-format the C++ sources
	find src programs apps tools tests bench examples -name '*.cpp' -o -name '*.h' | xargs clang-format -i

# ---- the web page: build-web/ holds index.html, its modules, scatter2d.js and scatter2d.wasm ----
# (emscripten builds in build-wasm/, where ctest runs the tests under node and in Chromium)
# make web builds the page alone (installs no browser, builds no test); make test builds
# build-wasm/ whole (make wasm), the page too.
WEB_TARGETS = scatter2d_page scatter2d_page_html scatter2d_single_file
web:  ## build the web page into build-web/ (installs and builds only the page)
	@bash scripts/install-deps.sh web
	@$(call configure-once,wasm,build-wasm,-DSCATTER2D_TESTS=OFF)
	cmake --build --preset wasm -j $(JOBS) --target $(WEB_TARGETS)

wasm: deps  ## the WebAssembly build with its tests (build-wasm/), the page too
	$(call configure-build,wasm,-DSCATTER2D_TESTS=ON)

# Size of the page, time to its first picture and cost while the form waits; the single
# file's size and first picture, and a beam in its program against the served page's.
web-measure: deps web  ## the page's sizes, its first picture, a beam in it against the tool's
	cmake --build --preset wasm -j $(JOBS) --target scatter2d-replay-asyncify scatter2d-replay-asyncify-size-first
	SCATTER2D_SIZE_FIRST_DIR=build-wasm/size-first \
	SCATTER2D_BEAM="build-wasm/scatter2d-replay-asyncify.js build-wasm/scatter2d-replay-asyncify-size-first.js" \
	  node tests/web/measure.mjs build-web

# make test on a fresh Debian 12 (debootstrap, minbase) in a temporary folder: install, build
# and test times, the tests passed, the step that failed. Needs root; report in build-fresh/.
fresh-check:  ## make test on a fresh minimal Debian 12 in a temporary folder (root)
	@bash scripts/install-deps.sh fresh
	bash scripts/fresh-check.sh $(JOBS)

clean:  ## remove every build folder, and dist/
	rm -rf build build-bench build-asan build-soft build-soft-halves build-arm build-fuzz build-wasm build-web build-tsan build-fresh build-windows build-windows-soft dist
