// DESCRIPTION: the list of programs, and the reset of everything beside it.
#include "programs/programs.h"

#include <algorithm>
#include <vector>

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

std::span<const shell::DataFile* const> DataFiles() {
  static const std::vector<const shell::DataFile*> files = [] {
    std::vector<const shell::DataFile*> all;
    for (const shell::Program* program : kPrograms) {
      for (const shell::DataFile* declared : program->dataFiles) {
        const bool known = std::any_of(all.begin(), all.end(), [&](const shell::DataFile* file) {
          return std::string_view(file->option) == declared->option;
        });
        if (!known) all.push_back(declared);
      }
    }
    return all;
  }();
  return files;
}

const shell::DataFile* DataFileOf(const shell::Program& program, std::string_view option) {
  for (const shell::DataFile* file : program.dataFiles) {
    if (file->option == option) return file;
  }
  return nullptr;
}

std::string DataRefusal(const shell::Program& program, std::string_view option) {
  if (DataFileOf(program, option) != nullptr) return {};
  const std::string name = "--" + std::string(option);
  for (const shell::DataFile* file : DataFiles()) {
    if (file->option == option)
      return name + " writes " + file->what + "; " + program.name + " has none";
  }
  return name + ": " + program.name + " has none";
}

void ResetAll() {
  shell::ResetLayers();
  for (const shell::Program* program : kPrograms) program->reset();
}

}  // namespace programs
