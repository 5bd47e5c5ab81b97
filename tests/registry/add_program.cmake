# Adds the tally program to a copy of the list of programs as a teacher adds a program: its one
# line in the list, nothing else.
#   cmake -DIN=apps/programs/programs.cpp -DOUT=programs.cpp -P add_program.cmake
file(READ ${IN} source)
set(list_end "\n  /* the list's end */\n")
string(FIND "${source}" "${list_end}" at_end)
if(at_end EQUAL -1)
  message(FATAL_ERROR "${IN}: no list of programs to add a line to")
endif()
string(REPLACE "${list_end}" "\n  PROGRAM(tally)                    \\${list_end}" source "${source}")
file(WRITE ${OUT}.new "${source}")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
