# Adds the tally program to a copy of the replay tool's table of programs as a teacher adds a
# program: the include of its header and its one line in the table, nothing else.
#   cmake -DIN=tools/replay/programs.cpp -DOUT=programs.cpp -P add_program.cmake
file(READ ${IN} source)
set(table_end "\n};\n// [/doc]")
set(namespace_start "\nnamespace replay {")
string(FIND "${source}" "${table_end}" at_end)
string(FIND "${source}" "${namespace_start}" at_namespace)
if(at_end EQUAL -1 OR at_namespace EQUAL -1)
  message(FATAL_ERROR "${IN}: no table of programs to add a line to")
endif()
string(REPLACE "${table_end}"
               "\n    {\"tally\", tally::RunProgram, tally::ResetProgram},${table_end}" source
               "${source}")
string(REPLACE "${namespace_start}" "#include \"registry/tally.h\"\n${namespace_start}" source
               "${source}")
file(WRITE ${OUT}.new "${source}")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
