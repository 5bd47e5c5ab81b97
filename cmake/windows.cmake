# ---- 64-bit Windows (mingw-w64, cmake/x86_64-w64-mingw32.cmake; make windows) ----
# Included by CMakeLists.txt before the libraries. Under Windows:
#   - SDL2 is the static library that scripts/build-sdl2-mingw.sh builds from Debian's source
#     package into the build folder (once), as the target PkgConfig::SDL2 that pkg-config gives
#     elsewhere; the programs keep their own main (SDL_MAIN_HANDLED), no SDL2main;
#   - PNG files are read back through stb, as in the WebAssembly build (no libpng for mingw);
#   - every program carries a manifest that makes UTF-8 its code page, so that the narrow
#     names of the C library (fopen, stat, argv) take any file name (packaging/windows/utf8.manifest);
#   - the programs are linked statically (the preset's -static): they need no DLL but
#     Windows' own.
# The tests here run the programs under wine against the native build (tests/windows).
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Windows")
  return()
endif()

set(SCATTER2D_WINDOWS ON)
# The folder of SDL2 built for mingw; a second build finds it there and builds nothing.
set(SCATTER2D_SDL2_DIR ${CMAKE_BINARY_DIR}/sdl2 CACHE PATH "SDL2 built for mingw-w64 (folder)")
cmake_host_system_information(RESULT host_cores QUERY NUMBER_OF_LOGICAL_CORES)
set(SCATTER2D_SDL2_JOBS ${host_cores} CACHE STRING "jobs for building SDL2")
execute_process(COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/build-sdl2-mingw.sh ${SCATTER2D_SDL2_DIR}
                        ${SCATTER2D_SDL2_JOBS}
                RESULT_VARIABLE sdl2_built)
if(NOT sdl2_built EQUAL 0)
  message(FATAL_ERROR "SDL2 for mingw-w64 could not be built (scripts/build-sdl2-mingw.sh)")
endif()
set(sdl2_prefix ${SCATTER2D_SDL2_DIR}/prefix)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE ${sdl2_prefix}/include/SDL2)
target_compile_definitions(PkgConfig::SDL2 INTERFACE SDL_MAIN_HANDLED)
# sdl2.pc's Libs.private: the Windows libraries that the static SDL2 uses.
target_link_libraries(PkgConfig::SDL2 INTERFACE ${sdl2_prefix}/lib/libSDL2.a m user32 gdi32
                      winmm imm32 ole32 oleaut32 version uuid advapi32 setupapi shell32 dinput8)
set(SDL2_FOUND ON)

# The manifest (UTF-8 as the code page, and the Windows versions it was made for) as a
# resource object that every executable links.
enable_language(RC)
add_library(scatter2d_windows_manifest OBJECT ${CMAKE_SOURCE_DIR}/packaging/windows/manifest.rc)
set_source_files_properties(${CMAKE_SOURCE_DIR}/packaging/windows/manifest.rc PROPERTIES OBJECT_DEPENDS
                            ${CMAKE_SOURCE_DIR}/packaging/windows/utf8.manifest)
link_libraries($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:scatter2d_windows_manifest>>)

# ---- what needs the targets: at the end of the top folder ----
function(scatter2d_windows_targets)
  # The desktop icon is Linux's (it runs the tools while building).
  if(TARGET scatter2d_icon)
    set_target_properties(scatter2d_icon PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
  # On Windows the end of the session runs the program's last words, as a lost X display does.
  if(TARGET scatter2d_sdl)
    target_sources(scatter2d_sdl PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/backends/sdl/windows/session_end.cpp)
  endif()
  # The programs in a window are Windows programs of their own (no console window opens with
  # them); started from a command prompt they write to it (platform/host_system.h).
  foreach(program scatter2d scatter2d-analysis)
    if(TARGET ${program})
      set_target_properties(${program} PROPERTIES WIN32_EXECUTABLE ON)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL scatter2d_windows_targets)

# ---- the tests under wine (ctest --preset windows; make test runs them where wine is) ----
# Against the native build's replay tool (the default preset) and the software type's Windows
# tool (the windows-soft preset), as the WebAssembly tests are.
find_program(SCATTER2D_WINE wine)
if(SCATTER2D_WINE)
  enable_testing()
  set(SCATTER2D_NATIVE_REPLAY ${CMAKE_SOURCE_DIR}/build/scatter2d-replay
      CACHE FILEPATH "The native replay tool the Windows one is compared with")
  set(SCATTER2D_WINDOWS_SOFT_REPLAY ${CMAKE_SOURCE_DIR}/build-windows-soft/scatter2d-replay.exe
      CACHE FILEPATH "The Windows replay tool with the software extended type")
  set(windows_tests ${CMAKE_SOURCE_DIR}/tests/windows)
  # One wine prefix for the replay tool's tests, made once (wineboot) and kept.
  set(shared_prefix "WINEPREFIX=${CMAKE_BINARY_DIR}/wine")
  add_test(NAME windows.WinePrefix COMMAND bash ${windows_tests}/make_prefix.sh ${CMAKE_BINARY_DIR}/wine)
  set_tests_properties(windows.WinePrefix PROPERTIES FIXTURES_SETUP WinePrefix TIMEOUT 300)
  add_test(NAME windows.ReplayMatchesNative
           COMMAND bash ${windows_tests}/replay_matches_native.sh ${SCATTER2D_NATIVE_REPLAY}
                   $<TARGET_FILE:scatter2d-replay> ${SCATTER2D_WINDOWS_SOFT_REPLAY}
                   ${CMAKE_CURRENT_BINARY_DIR}/tests/replay-matches-native)
  add_test(NAME windows.FileNames
           COMMAND bash ${windows_tests}/file_names_test.sh $<TARGET_FILE:scatter2d-replay>
                   ${SCATTER2D_NATIVE_REPLAY} ${CMAKE_CURRENT_BINARY_DIR}/tests/file-names)
  set_tests_properties(windows.ReplayMatchesNative windows.FileNames PROPERTIES
                       FIXTURES_REQUIRED WinePrefix TIMEOUT 600 ENVIRONMENT "${shared_prefix}")

  # The program in a window under wine on an X server of each test's own (Xvfb), read back
  # through the native build's window probe; each test in a wine prefix of its own.
  set(SCATTER2D_WINDOW_PROBE ${CMAKE_SOURCE_DIR}/build/tests/scatter2d-window-probe
      CACHE FILEPATH "The native build's window probe")
  find_program(SCATTER2D_XVFB Xvfb)
  find_program(SCATTER2D_XDOTOOL xdotool)
  if(SCATTER2D_XVFB AND SCATTER2D_XDOTOOL)
    add_test(NAME windows.WindowUnderWine
             COMMAND bash ${windows_tests}/window_test.sh $<TARGET_FILE:scatter2d>
                     ${SCATTER2D_NATIVE_REPLAY} ${SCATTER2D_WINDOW_PROBE}
                     ${CMAKE_CURRENT_BINARY_DIR}/tests/window)
    set_tests_properties(windows.WindowUnderWine PROPERTIES TIMEOUT 600
                         ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wine-window")
    add_test(NAME windows.Endings
             COMMAND bash ${windows_tests}/endings_test.sh $<TARGET_FILE:scatter2d>
                     $<TARGET_FILE:scatter2d-replay> ${SCATTER2D_NATIVE_REPLAY}
                     ${SCATTER2D_WINDOW_PROBE} ${CMAKE_CURRENT_BINARY_DIR}/tests/endings)
    set_tests_properties(windows.Endings PROPERTIES TIMEOUT 600
                         ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wine-endings")
  else()
    message(STATUS "the window under wine not tested: needs Xvfb and xdotool")
  endif()
endif()
