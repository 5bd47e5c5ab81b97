# The programs of the list (programs/list.txt): one folder a line, the default first.
#
# scatter2d_read_program_list(FILE OUT) reads the folders of a list into OUT, a re-configure
# following any change of the file. scatter2d_add_program(DIR DEFAULT) makes of one folder:
#   scatter2d_NAME (programs/NAME) or scatter2d_example_NAME (examples/NAME): its sources, a
#       library on the screen library and the physics; NAME is also its namespace;
#   the window executable, where the window's backend is built (for programs/ and examples/): scatter2d for the default
#       program (which takes --program NAME too), scatter2d-NAME for another of programs/,
#       example_NAME for one of examples/; its main made from apps/window/main.cpp.in;
#   its manual pages (*.1), their synopsis and options from its window's table of options
#       (scatter2d_manual_page), and desktop entries (*.desktop), installed where they are (the
#       manual pages of programs/ only);
#   its tests (DIR/tests), listed for tests/CMakeLists.txt in SCATTER2D_PROGRAM_DIRS; its
#       window's target in the global property SCATTER2D_COMMAND_NAME.
# scatter2d_write_program_list(OUT_DIR DIRS...) writes OUT_DIR/program_list.inc, the list as
# apps/programs/programs.cpp includes it: SCATTER2D_PROGRAM(NAME) a line.

function(scatter2d_read_program_list file out)
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  file(STRINGS ${file} lines)
  set(dirs)
  foreach(line ${lines})
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    if(NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${line})
      message(FATAL_ERROR "${file}: no program folder '${line}'")
    endif()
    list(APPEND dirs ${line})
  endforeach()
  set(${out} ${dirs} PARENT_SCOPE)
endfunction()

# The library's target of a program folder.
function(scatter2d_program_target dir out)
  get_filename_component(name ${dir} NAME)
  get_filename_component(parent ${dir} DIRECTORY)
  get_filename_component(parent ${parent} NAME)
  if(parent STREQUAL "examples")
    set(${out} scatter2d_example_${name} PARENT_SCOPE)
  else()
    set(${out} scatter2d_${name} PARENT_SCOPE)
  endif()
endfunction()

function(scatter2d_add_program dir default)
  get_filename_component(name ${dir} NAME)
  get_filename_component(parent ${dir} DIRECTORY)
  get_filename_component(kind ${parent} NAME)
  scatter2d_program_target(${dir} library)
  if(TARGET ${library})
    return()  # listed twice, or by the registry test's list too
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  add_library(${library} STATIC ${sources})
  # "NAME/header.h": the folder's parent on the include path.
  target_include_directories(${library} PUBLIC ${CMAKE_SOURCE_DIR}/${parent})
  target_link_libraries(${library} PUBLIC scatter2d_screen scatter2d_physics)
  if(kind STREQUAL "programs" OR kind STREQUAL "examples")
    set_property(GLOBAL APPEND PROPERTY SCATTER2D_PROGRAM_DIRS ${dir})
  endif()

  if(default)
    set(command scatter2d)
    set(others true)
  elseif(kind STREQUAL "examples")
    set(command example_${name})
    set(others false)
  else()
    set(command scatter2d-${name})
    set(others false)
  endif()
  set_property(GLOBAL PROPERTY SCATTER2D_COMMAND_${name} ${command})
  if(TARGET scatter2d_window AND (kind STREQUAL "programs" OR kind STREQUAL "examples"))
    set(FOLDER ${dir})
    set(NAMESPACE ${name})
    set(COMMAND ${command})
    set(OTHERS ${others})
    set(main ${CMAKE_BINARY_DIR}/mains/${name}_main.cpp)
    configure_file(${CMAKE_SOURCE_DIR}/apps/window/main.cpp.in ${main} @ONLY)
    add_executable(${command} ${main})
    target_link_libraries(${command} PRIVATE scatter2d_window ${library})
    if(kind STREQUAL "programs")
      install(TARGETS ${command} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    endif()
  endif()
  # Its pages are its window executable's: their synopsis and options from its table. An
  # example's (for the teacher who copies it) is installed no more than the example is.
  if(kind STREQUAL "programs")
    set(installed INSTALL)
  else()
    set(installed NO_INSTALL)
  endif()
  file(GLOB pages ${CMAKE_SOURCE_DIR}/${dir}/*.1)
  foreach(page ${pages})
    if(others)
      scatter2d_manual_page(${page} ${installed} window ${name} ${command} 1)
    else()
      scatter2d_manual_page(${page} ${installed} window ${name} ${command} 0)
    endif()
  endforeach()
  file(GLOB entries ${CMAKE_SOURCE_DIR}/${dir}/*.desktop)
  if(entries AND TARGET ${command})
    install(FILES ${entries} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  endif()
endfunction()

function(scatter2d_write_program_list out_dir)
  set(text "// The list of programs, made by the build from programs/list.txt.\n")
  foreach(dir ${ARGN})
    get_filename_component(name ${dir} NAME)
    string(APPEND text "SCATTER2D_PROGRAM(${name})\n")
  endforeach()
  file(CONFIGURE OUTPUT ${out_dir}/program_list.inc CONTENT "${text}")
endfunction()
