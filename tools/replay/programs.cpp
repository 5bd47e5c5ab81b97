// DESCRIPTION: the table of programs that scatter2d-replay can run.
#include "programs.h"

#include "analysis/analysis.h"
#include "oscillator/oscillator.h"
#include "sim/program.h"
#include "sim/reset.h"

namespace replay {
namespace {

// One line a program: its name, its entry and its reset. The compiler counts the lines.
// [doc:registry]
constexpr Program kPrograms[] = {
    {kDefaultProgram, sim::RunProgram, sim::ResetSimulation},
    {"oscillator", oscillator::RunProgram, oscillator::ResetProgram},
    {analysis::kProgramName, analysis::RunProgram, analysis::ResetProgram},
};
// [/doc]

}  // namespace

std::span<const Program> Programs() { return kPrograms; }

const Program* FindProgram(std::string_view name) {
  for (const Program& program : kPrograms) {
    if (name == program.name) return &program;
  }
  return nullptr;
}

const std::string& ProgramNames() {
  static const std::string names = [] {
    std::string joined;
    for (const Program& program : kPrograms) {
      if (!joined.empty()) joined += ", ";
      joined += program.name;
    }
    return joined;
  }();
  return names;
}

}  // namespace replay
