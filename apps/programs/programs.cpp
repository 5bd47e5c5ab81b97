// DESCRIPTION: the list of programs, and the reset of everything beside it.
#include "programs/programs.h"

#include "platform/file_writer.h"
#include "screen/shell/reset_layers.h"

// One line a program: the namespace that exports its descriptor, kProgram (a program's folder
// declares it in its header as `extern const shell::Program kProgram;`). The default first.
// clang-format off
// [doc:registry]
#define SCATTER2D_PROGRAMS(PROGRAM) \
  PROGRAM(sim)                      \
  PROGRAM(oscillator)               \
  PROGRAM(analysis)                 \
  /* the list's end */
// [/doc]
// clang-format on

// Each descriptor declared, so that the list needs no include of a program's header.
#define SCATTER2D_DECLARE(space)        \
  namespace space {                     \
  extern const shell::Program kProgram; \
  }
SCATTER2D_PROGRAMS(SCATTER2D_DECLARE)

namespace programs {
namespace {

#define SCATTER2D_ENTRY(space) &space::kProgram,
constexpr const shell::Program* kPrograms[] = {SCATTER2D_PROGRAMS(SCATTER2D_ENTRY)};

}  // namespace

std::span<const shell::Program* const> Programs() { return kPrograms; }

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
