# ---- 64-bit Windows (mingw-w64, cmake/x86_64-w64-mingw32.cmake; make windows) ----
# Included by CMakeLists.txt before the libraries. Under Windows:
#   - SDL2 is what pkg-config finds as sdl2, as for any program on SDL: cross-built here, the
#     static library that scripts/build-sdl2-mingw.sh builds from Debian's source package into
#     the build folder (once); SDL's flags (sdl2.pc) make the programs' main SDL_main, which
#     SDL2main's own main calls with the command line in UTF-8 (apps/window/main.cpp.in), and
#     make the window programs Windows programs (-mwindows: no console window opens with them);
#   - PNG files are read back through stb, as in the WebAssembly build (no libpng for mingw);
#   - every program carries a manifest that makes UTF-8 its code page, so that the narrow
#     names of the C library (fopen, stat, argv) take any file name (packaging/windows/utf8.manifest),
#     and the program's icon;
#   - the programs are linked statically (the preset's -static): they need no DLL but
#     Windows' own.
# The tests here run the programs under wine against the native build (tests/windows).
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Windows")
  return()
endif()

set(SCATTER2D_WINDOWS ON)
# The build runs its own programs under wine (the icon drawn by the replay tool, the
# installer's Start-menu entries), in a wine prefix of the build folder's, as the tests do.
set(CMAKE_CROSSCOMPILING_EMULATOR bash ${CMAKE_SOURCE_DIR}/scripts/wine-run.sh ${CMAKE_BINARY_DIR}/wine)
# Cross-built on Linux, SDL2 comes from Debian's source package, built into the build folder
# once (a second build finds it there and builds nothing); elsewhere pkg-config's sdl2 is used
# as it is.
if(CMAKE_HOST_SYSTEM_NAME STREQUAL "Linux")
  set(SCATTER2D_SDL2_DIR ${CMAKE_BINARY_DIR}/sdl2 CACHE PATH "SDL2 built for mingw-w64 (folder)")
  cmake_host_system_information(RESULT host_cores QUERY NUMBER_OF_LOGICAL_CORES)
  set(SCATTER2D_SDL2_JOBS ${host_cores} CACHE STRING "jobs for building SDL2")
  execute_process(COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/build-sdl2-mingw.sh ${SCATTER2D_SDL2_DIR}
                          ${SCATTER2D_SDL2_JOBS}
                  RESULT_VARIABLE sdl2_built)
  if(NOT sdl2_built EQUAL 0)
    message(FATAL_ERROR "SDL2 for mingw-w64 could not be built (scripts/build-sdl2-mingw.sh)")
  endif()
  set(ENV{PKG_CONFIG_PATH} ${SCATTER2D_SDL2_DIR}/prefix/lib/pkgconfig)
endif()
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED sdl2)
# The target PkgConfig::SDL2, as pkg-config gives it on Linux; its static link flags where the
# programs are linked statically (sdl2.pc's Libs.private: the Windows libraries SDL uses).
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE ${SDL2_INCLUDE_DIRS})
target_compile_options(PkgConfig::SDL2 INTERFACE ${SDL2_CFLAGS_OTHER})
if(CMAKE_EXE_LINKER_FLAGS MATCHES "-static")
  target_link_libraries(PkgConfig::SDL2 INTERFACE ${SDL2_STATIC_LDFLAGS})
else()
  target_link_libraries(PkgConfig::SDL2 INTERFACE ${SDL2_LDFLAGS})
endif()

# The manifest (UTF-8 as the code page, and the Windows versions it was made for) as a
# resource object that every executable links.
enable_language(RC)
add_library(scatter2d_windows_manifest OBJECT ${CMAKE_SOURCE_DIR}/packaging/windows/manifest.rc)
set_source_files_properties(${CMAKE_SOURCE_DIR}/packaging/windows/manifest.rc PROPERTIES OBJECT_DEPENDS
                            ${CMAKE_SOURCE_DIR}/packaging/windows/utf8.manifest)
link_libraries($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:scatter2d_windows_manifest>>)

# ---- what needs the targets: at the end of the top folder ----
function(scatter2d_windows_targets)
  # On Windows the end of the session runs the program's last words, as a lost X display does.
  if(TARGET scatter2d_sdl)
    target_sources(scatter2d_sdl PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/backends/sdl/windows/session_end.cpp)
  endif()

  # The programs' icon: the desktop icon (icon/scatter2d.png, which the build draws) as an .ico
  # of 256, 48, 32 and 16 pixels, a resource of every program in a window, so that Explorer,
  # the window (SDL takes the program's first icon), the task bar and the Start menu's entries
  # show it.
  set(icon ${CMAKE_BINARY_DIR}/icon)
  add_executable(scatter2d-make-ico ${CMAKE_SOURCE_DIR}/tools/icon/make_ico.cpp)
  target_link_libraries(scatter2d-make-ico PRIVATE scatter2d_platform)
  target_include_directories(scatter2d-make-ico SYSTEM PRIVATE /usr/include/stb)
  add_custom_command(
    OUTPUT ${icon}/scatter2d.ico
    COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:scatter2d-make-ico> scatter2d.png scatter2d.ico
    WORKING_DIRECTORY ${icon}
    DEPENDS scatter2d-make-ico ${icon}/scatter2d.png
    COMMENT "The Windows icon of the programs")
  file(CONFIGURE OUTPUT ${icon}/icon.rc CONTENT "// The programs' icon (the build's).\n1 ICON \"${icon}/scatter2d.ico\"\n")
  add_library(scatter2d_windows_icon OBJECT ${icon}/icon.rc ${icon}/scatter2d.ico)
  set_source_files_properties(${icon}/icon.rc PROPERTIES OBJECT_DEPENDS ${icon}/scatter2d.ico)
  # The desktop icon drawn once, by its own target (two at once would both write it).
  add_dependencies(scatter2d_windows_icon scatter2d_icon)
  get_property(targets DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "EXECUTABLE")
      continue()
    endif()
    get_target_property(libraries ${target} LINK_LIBRARIES)
    if("scatter2d_window" IN_LIST libraries)
      target_sources(${target} PRIVATE $<TARGET_OBJECTS:scatter2d_windows_icon>)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL scatter2d_windows_targets)

# ---- make windows: the zip and the installer ----
# The zip holds a folder scatter2d-VERSION-windows with scatter2d.exe (every program, through
# --program), scatter2d-replay.exe and README.txt (CR LF line ends, for Notepad); the
# installer (NSIS, per user) installs the same files with a Start-menu entry for each program
# of the list, which a small program of the list prints (run under wine while building).
set(SCATTER2D_PACKAGE_NAME scatter2d-${PROJECT_VERSION}-windows)
set(package ${CMAKE_BINARY_DIR}/package)
set(stage ${package}/${SCATTER2D_PACKAGE_NAME})
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/README.txt.in ${package}/README.txt @ONLY
               NEWLINE_STYLE CRLF)
# The texts beside the programs, with CR LF line ends: the README, and where the project has
# them its licence and the notices of what the programs carry (LICENSE.txt, NOTICES.txt);
# docs.nsh names them for the installer.
set(SCATTER2D_WINDOWS_DOCS ${package}/README.txt)
file(WRITE ${package}/docs.nsh.new "!insertmacro Doc \"README.txt\"\n")
foreach(doc LICENSE docs/NOTICES.txt)
  if(EXISTS ${CMAKE_SOURCE_DIR}/${doc})
    get_filename_component(name ${doc} NAME_WE)
    file(READ ${CMAKE_SOURCE_DIR}/${doc} text)
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE ${package}/${name}.txt.new "${text}")
    configure_file(${package}/${name}.txt.new ${package}/${name}.txt COPYONLY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${doc})
    list(APPEND SCATTER2D_WINDOWS_DOCS ${package}/${name}.txt)
    file(APPEND ${package}/docs.nsh.new "!insertmacro Doc \"${name}.txt\"\n")
  endif()
endforeach()
configure_file(${package}/docs.nsh.new ${package}/docs.nsh COPYONLY)
find_program(SCATTER2D_MAKENSIS makensis)
find_program(SCATTER2D_ZIP zip)
function(scatter2d_windows_packages)
  if(NOT TARGET scatter2d OR NOT SCATTER2D_MAKENSIS OR NOT SCATTER2D_ZIP OR NOT SCATTER2D_WINE)
    message(STATUS "make windows needs the window program (SDL2), makensis, zip and wine")
    return()
  endif()
  add_executable(scatter2d-start-menu EXCLUDE_FROM_ALL
                 ${CMAKE_SOURCE_DIR}/packaging/windows/start_menu.cpp)
  target_link_libraries(scatter2d-start-menu PRIVATE scatter2d_programs)
  add_custom_command(
    OUTPUT ${package}/programs.nsh
    COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:scatter2d-start-menu> > ${package}/programs.nsh
    DEPENDS scatter2d-start-menu
    COMMENT "The Start-menu entries of the programs")
  set(zip ${CMAKE_BINARY_DIR}/${SCATTER2D_PACKAGE_NAME}.zip)
  set(setup ${CMAKE_BINARY_DIR}/${SCATTER2D_PACKAGE_NAME}-setup.exe)
  add_custom_command(
    OUTPUT ${zip}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage} ${zip}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:scatter2d> $<TARGET_FILE:scatter2d-replay>
            ${SCATTER2D_WINDOWS_DOCS} ${stage}
    COMMAND ${SCATTER2D_ZIP} -q -r -X -9 ${zip} ${SCATTER2D_PACKAGE_NAME}
    WORKING_DIRECTORY ${package}
    DEPENDS scatter2d scatter2d-replay ${SCATTER2D_WINDOWS_DOCS}
    COMMENT "The Windows zip: ${SCATTER2D_PACKAGE_NAME}.zip")
  set(nsi ${CMAKE_SOURCE_DIR}/packaging/windows/installer.nsi)
  add_custom_command(
    OUTPUT ${setup}
    COMMAND ${SCATTER2D_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION} -DFILES=${stage}
            -DPROGRAMS=${package}/programs.nsh -DDOCS=${package}/docs.nsh
            -DICON=${CMAKE_BINARY_DIR}/icon/scatter2d.ico -DOUTFILE=${setup} ${nsi}
    DEPENDS ${zip} ${package}/programs.nsh ${package}/docs.nsh ${CMAKE_BINARY_DIR}/icon/scatter2d.ico
            ${nsi}
    COMMENT "The Windows installer: ${SCATTER2D_PACKAGE_NAME}-setup.exe")
  add_custom_target(windows-packages DEPENDS ${zip} ${setup})
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL scatter2d_windows_packages)

# ---- the tests under wine (ctest --preset windows; make test runs them where wine is) ----
# Against the native build's replay tool (the default preset) and the software type's Windows
# tool (the windows-soft preset), as the WebAssembly tests are.
find_program(SCATTER2D_WINE wine)
if(SCATTER2D_WINE)
  enable_testing()
endif()
function(scatter2d_windows_tests)
  if(NOT SCATTER2D_WINE)
    return()
  endif()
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
  # The command lines' refusals and answers as the native programs', the window's too.
  if(TARGET scatter2d)
    set(SCATTER2D_NATIVE_WINDOW ${CMAKE_SOURCE_DIR}/build/scatter2d
        CACHE FILEPATH "The native window program the Windows one is compared with")
    add_test(NAME windows.CommandLine
             COMMAND bash ${windows_tests}/command_line_test.sh $<TARGET_FILE:scatter2d-replay>
                     ${SCATTER2D_NATIVE_REPLAY} $<TARGET_FILE:scatter2d> ${SCATTER2D_NATIVE_WINDOW}
                     ${CMAKE_CURRENT_BINARY_DIR}/tests/command-line)
    set_tests_properties(windows.CommandLine PROPERTIES
                         FIXTURES_REQUIRED WinePrefix TIMEOUT 600 ENVIRONMENT "${shared_prefix}")
  endif()
  set_tests_properties(windows.ReplayMatchesNative windows.FileNames PROPERTIES
                       FIXTURES_REQUIRED WinePrefix TIMEOUT 600 ENVIRONMENT "${shared_prefix}")

  # The installer, silently, on a new prefix: installed, run, its icons, uninstalled, nothing
  # left. The icons as Windows shows them are read by a Windows program of the tests'.
  if(TARGET windows-packages)
    add_executable(scatter2d-icon-probe ${windows_tests}/icon_probe.cpp)
    target_link_libraries(scatter2d-icon-probe PRIVATE scatter2d_platform ole32 uuid shell32)
    add_test(NAME windows.Installer
             COMMAND bash ${windows_tests}/installer_test.sh
                     ${CMAKE_BINARY_DIR}/${SCATTER2D_PACKAGE_NAME}-setup.exe
                     ${CMAKE_BINARY_DIR}/${SCATTER2D_PACKAGE_NAME}.zip ${SCATTER2D_NATIVE_REPLAY}
                     $<TARGET_FILE:scatter2d-icon-probe> ${CMAKE_SOURCE_DIR}/build/icon/scatter2d.png
                     ${package}/programs.nsh ${CMAKE_CURRENT_BINARY_DIR}/tests/installer)
    set_tests_properties(windows.Installer PROPERTIES TIMEOUT 600)
  endif()

  # The program in a window under wine on an X server of each test's own (Xvfb), read back
  # through the native build's window probe; each test in a wine prefix of its own.
  set(SCATTER2D_WINDOW_PROBE ${CMAKE_SOURCE_DIR}/build/tests/scatter2d-window-probe
      CACHE FILEPATH "The native build's window probe")
  find_program(SCATTER2D_XVFB Xvfb)
  find_program(SCATTER2D_XDOTOOL xdotool)
  if(TARGET scatter2d AND SCATTER2D_XVFB AND SCATTER2D_XDOTOOL)
    add_test(NAME windows.WindowUnderWine
             COMMAND bash ${windows_tests}/window_test.sh $<TARGET_FILE:scatter2d>
                     ${SCATTER2D_NATIVE_REPLAY} ${SCATTER2D_WINDOW_PROBE}
                     ${CMAKE_CURRENT_BINARY_DIR}/tests/window)
    set_tests_properties(windows.WindowUnderWine PROPERTIES TIMEOUT 600
                         ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wine-window")
    # A teacher's program built as docs/WINDOWS.md says, in a window under wine.
    if(TARGET example_oscillator)
      add_test(NAME windows.ExampleUnderWine
               COMMAND bash ${windows_tests}/example_test.sh ${CMAKE_SOURCE_DIR}
                       $<TARGET_FILE:example_oscillator> ${SCATTER2D_NATIVE_REPLAY}
                       ${SCATTER2D_WINDOW_PROBE} ${CMAKE_CURRENT_BINARY_DIR}/tests/example)
      set_tests_properties(windows.ExampleUnderWine PROPERTIES TIMEOUT 600
                           ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wine-example")
    endif()
    add_test(NAME windows.Endings
             COMMAND bash ${windows_tests}/endings_test.sh $<TARGET_FILE:scatter2d>
                     $<TARGET_FILE:scatter2d-replay> ${SCATTER2D_NATIVE_REPLAY}
                     ${SCATTER2D_WINDOW_PROBE} ${CMAKE_CURRENT_BINARY_DIR}/tests/endings)
    set_tests_properties(windows.Endings PROPERTIES TIMEOUT 600
                         ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wine-endings")
  else()
    message(STATUS "the window under wine not tested: needs Xvfb and xdotool")
  endif()
  # Every test here under the label windows (the native build's labels are in tests/CMakeLists.txt).
  get_property(windows_tests_made DIRECTORY PROPERTY TESTS)
  set_tests_properties(${windows_tests_made} PROPERTIES LABELS windows)
endfunction()
# After the packages, whose installer a test installs.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL scatter2d_windows_tests)
