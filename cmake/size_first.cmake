# The single file's program, size first: the page's program built once more from the same
# sources for the one self-contained file (scatter2d.html), which has to stay small enough to
# send by e-mail (gzipped under 150 KB). The served page keeps its fast build.
#
# Where the time of a beam goes decides how each file is built (measured with node's profiler
# on bench/beam2000.script; make web-measure prints both builds' times and sizes):
#   - the integrator (src/physics/integrate.cpp): the served page's own object, with the extended
#     arithmetic's operations inlined into the step;
#   - the force fields and the extended exponential: compiled again at -O3 with
#     SCATTER2D_SIZE_FIRST (src/platform/extended.h then leaves the inlining of the operations
#     to the compiler), so that one fast copy of each operation serves every caller;
#   - everything else: compiled again for size (-Os, which came out a little smaller
#     gzipped than -Oz, and faster) with SCATTER2D_SIZE_FIRST; the link optimises for size (-Oz).
# The numbers are the same bits in every part: no flag here changes a rounding (no fast maths,
# no contraction), only which code is inlined where.
#
# Included from the web block of CMakeLists.txt, after the page's targets.

set(SCATTER2D_SIZE_FIRST_DIR ${CMAKE_BINARY_DIR}/size-first)
# Regular expressions on the source paths.
set(reused_sources "/src/physics/integrate")
set(hot_sources "/src/physics/(force|extended_exp)")

# The sources of the libraries the page links, as absolute paths, in three parts: the hot
# files, the browser backend with the page's own files, and the rest.
# Every library of ours that the page and the replay tool link, found through their links, so
# that a program or library added to the page is in the single file too.
function(scatter2d_linked_libraries out)
  set(found ${${out}})
  foreach(target ${ARGN})
    get_target_property(links ${target} LINK_LIBRARIES)
    foreach(link ${links})
      if(TARGET ${link} AND link MATCHES "^scatter2d_" AND NOT link IN_LIST found)
        list(APPEND found ${link})
        scatter2d_linked_libraries(found ${link})
      endif()
    endforeach()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
set(size_first_libraries)
scatter2d_linked_libraries(size_first_libraries scatter2d_page scatter2d_replay)
list(APPEND size_first_libraries scatter2d_replay)
list(REMOVE_DUPLICATES size_first_libraries)
set(scatter2d_size_first_sources)
foreach(library ${size_first_libraries})
  get_target_property(sources ${library} SOURCES)
  get_target_property(folder ${library} SOURCE_DIR)
  foreach(source ${sources})
    if(NOT IS_ABSOLUTE ${source})
      set(source ${folder}/${source})
    endif()
    list(APPEND scatter2d_size_first_sources ${source})
  endforeach()
endforeach()
list(FILTER scatter2d_size_first_sources EXCLUDE REGEX "(${reused_sources})\\.cpp$")
set(scatter2d_size_first_hot_sources ${scatter2d_size_first_sources})
list(FILTER scatter2d_size_first_hot_sources INCLUDE REGEX "(${hot_sources})\\.cpp$")
list(FILTER scatter2d_size_first_sources EXCLUDE REGEX "(${hot_sources})\\.cpp$")
set(scatter2d_size_first_web_sources ${scatter2d_size_first_sources})
list(FILTER scatter2d_size_first_web_sources INCLUDE REGEX "/backends/web/")
list(FILTER scatter2d_size_first_sources EXCLUDE REGEX "/backends/web/")
get_target_property(page_sources scatter2d_page SOURCES)
list(APPEND scatter2d_size_first_web_sources ${page_sources})
set(scatter2d_size_first_replay_sources apps/replay/main.cpp)

# Each part compiled with the usage requirements (include folders, definitions) of the
# libraries it comes from, and the one definition a library keeps to itself; another would be
# missed here, so it stops the configuration. The replay tool's part is for the benchmark below.
get_directory_property(everywhere COMPILE_OPTIONS)
foreach(library ${size_first_libraries} scatter2d_page)
  get_target_property(definitions ${library} COMPILE_DEFINITIONS)
  get_target_property(options ${library} COMPILE_OPTIONS)
  list(FILTER definitions EXCLUDE REGEX "^SCATTER2D_VERSION=|-NOTFOUND$")
  list(FILTER options EXCLUDE REGEX "-NOTFOUND$")
  list(REMOVE_ITEM options ${everywhere})
  if(definitions OR options)
    message(FATAL_ERROR "cmake/size_first.cmake: ${library} is compiled with ${definitions} ${options}, "
                        "which the single file's build does not know")
  endif()
endforeach()
foreach(part scatter2d_size_first_hot scatter2d_size_first scatter2d_size_first_web
     scatter2d_size_first_replay)
  add_library(${part} OBJECT EXCLUDE_FROM_ALL ${${part}_sources})
  target_link_libraries(${part} PRIVATE scatter2d_replay scatter2d_web)
  target_include_directories(${part} SYSTEM PRIVATE /usr/include/stb)
  target_compile_definitions(${part} PRIVATE SCATTER2D_SIZE_FIRST
                                             SCATTER2D_VERSION="${PROJECT_VERSION}")
  if(part STREQUAL "scatter2d_size_first_hot")
    target_compile_options(${part} PRIVATE -O3)
  else()
    target_compile_options(${part} PRIVATE -Os)
  endif()
endforeach()

# The served page's objects of the reused files, then the hot ones. They come first: of an
# inline function that they and the objects compiled for size both hold a copy of (an
# operation of the extended type), the linker keeps the first, and every call goes to it.
set(hot_objects)
foreach(library ${size_first_libraries})
  list(APPEND hot_objects
       "$<FILTER:$<TARGET_OBJECTS:${library}>,INCLUDE,(${reused_sources})\\.cpp\\.o$>")
endforeach()
list(APPEND hot_objects $<TARGET_OBJECTS:scatter2d_size_first_hot>)

# The functions that never wait (ASYNCIFY's search does not look through them), beside what the
# served page names: these functions of the C and C++ run-time libraries that the size-first
# build keeps out of line: formatting, allocation (no new-handler is ever set) and the
# exceptions' type matching never wait or yield.
set(size_first_pure ${SCATTER2D_ASYNCIFY_PURE} "__vfprintf_internal" "printf_core" "pop_arg" "out" "fmt_fp"
    "operator.new*" "std::__2::__libcpp_allocate*" "__dynamic_cast" "__cxxabiv1::*" "__cxa_can_catch")
find_program(SCATTER2D_WASM_OPT wasm-opt REQUIRED)

# The program of the single file (build-wasm/size-first/scatter2d.{js,wasm}), and the same
# objects linked for its list of the functions that may wait; and the replay tool so linked
# (ASYNCIFY instruments the single file's list in it), for bench/wasm_vs_native.sh and make
# web-measure, built only when asked for.
add_executable(scatter2d_page_size_first EXCLUDE_FROM_ALL ${hot_objects}
               $<TARGET_OBJECTS:scatter2d_size_first_web>)
add_executable(scatter2d_page_size_first_probe EXCLUDE_FROM_ALL ${hot_objects}
               $<TARGET_OBJECTS:scatter2d_size_first_web>)
add_executable(scatter2d-replay-asyncify-size-first EXCLUDE_FROM_ALL ${hot_objects}
               $<TARGET_OBJECTS:scatter2d_size_first_replay>)
foreach(program scatter2d_page_size_first scatter2d_page_size_first_probe
        scatter2d-replay-asyncify-size-first)
  target_sources(${program} PRIVATE $<TARGET_OBJECTS:scatter2d_size_first>)
  set_target_properties(${program} PROPERTIES LINKER_LANGUAGE CXX)
endforeach()
foreach(program scatter2d_page_size_first scatter2d-replay-asyncify-size-first)
  if(program STREQUAL "scatter2d_page_size_first")
    get_target_property(options scatter2d_page LINK_OPTIONS)
  else()
    get_target_property(options scatter2d-replay-asyncify LINK_OPTIONS)
  endif()
  # emmalloc: a small allocator (the program allocates at start-up, not in its passes).
  target_link_options(${program} PRIVATE ${options} -Oz -sMALLOC=emmalloc)
  if(program STREQUAL "scatter2d_page_size_first")
    scatter2d_asyncify_only(scatter2d_page_size_first scatter2d_page_size_first_probe "${size_first_pure}")
  else()
    scatter2d_asyncify_as(scatter2d_page_size_first ${program})
  endif()
  # One more pass of the optimiser over the instrumented program (ASYNCIFY runs last); it drops
  # the function names the check above reads.
  add_custom_command(TARGET ${program} POST_BUILD
                     COMMAND ${SCATTER2D_WASM_OPT} --mvp-features -Oz $<TARGET_FILE_DIR:${program}>/$<TARGET_FILE_BASE_NAME:${program}>.wasm
                             -o $<TARGET_FILE_DIR:${program}>/$<TARGET_FILE_BASE_NAME:${program}>.wasm)
endforeach()
set_target_properties(scatter2d_page_size_first PROPERTIES OUTPUT_NAME scatter2d SUFFIX .js
                      RUNTIME_OUTPUT_DIRECTORY ${SCATTER2D_SIZE_FIRST_DIR})
