# Cross build for 64-bit ARM Linux with Debian's cross compiler; the programs and tests run
# here under qemu-user (make arm). Needs: scripts/install-deps.sh arm.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64;-L;/usr/aarch64-linux-gnu)
# pkg-config finds the arm64 libraries (libpng) and nothing of the host's (the window program
# is not built: the arm preset's SCATTER2D_WINDOW OFF, even where SDL2 for arm64 is installed).
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
