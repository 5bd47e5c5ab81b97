// DESCRIPTION: the list of programs, and the reset of everything beside it.
#include "programs/programs.h"

#include "platform/file_writer.h"
#include "screen/shell/reset_layers.h"

// The list of programs/list.txt as the build writes it (program_list.inc): one line a
// program, SCATTER2D_PROGRAM(NAME), NAME its folder's name and the namespace that exports its
// descriptor kProgram. The default first.
// Each descriptor declared, so that the list needs no include of a program's header.
#define SCATTER2D_PROGRAM(space)        \
  namespace space {                     \
  extern const shell::Program kProgram; \
  }
#include "program_list.inc"
#undef SCATTER2D_PROGRAM

namespace programs {
namespace {

constexpr const shell::Program* kPrograms[] = {
#define SCATTER2D_PROGRAM(space) &space::kProgram,
#include "program_list.inc"
#undef SCATTER2D_PROGRAM
};

}  // namespace

std::span<const shell::Program* const> Programs() { return kPrograms; }

const char* DefaultProgram() { return kPrograms[0]->name; }

const shell::Program* FindProgram(std::string_view name) {
  for (const shell::Program* program : kPrograms) {
    if (name == program->name) return program;
  }
  return nullptr;
}

const std::string& ProgramNames() {
  static const std::string names = [] {
    std::string joined;
    for (const shell::Program* program : kPrograms) {
      if (!joined.empty()) joined += ", ";
      joined += program->name;
    }
    return joined;
  }();
  return names;
}

std::string UnknownProgram(std::string_view name) {
  return "no program '" + platform::Escaped(name) + "' (there are: " + ProgramNames() + ")";
}

void ResetAll() {
  shell::ResetLayers();
  for (const shell::Program* program : kPrograms) program->reset();
}

}  // namespace programs
