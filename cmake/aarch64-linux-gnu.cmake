# Cross build for 64-bit ARM Linux with Debian's cross compiler; the programs and tests run
# here under qemu-user (make arm), and make package-arm packages them for arm64. Needs:
# scripts/install-deps.sh arm (or package-arm).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# The programs run with the arm64 libraries of this system (Debian's multiarch libc6:arm64,
# libstdc++6:arm64, libsdl2:arm64 in /usr/lib/aarch64-linux-gnu), as on an ARM machine. Not with
# -L /usr/aarch64-linux-gnu: the cross compiler's copy of the C library there has a dynamic
# loader of another build than the multiarch libc.so.6 it then loads, and a program started
# so hangs at its first thread.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
# pkg-config finds the arm64 libraries (libpng, SDL2) and nothing of the host's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
