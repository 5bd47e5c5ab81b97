// DESCRIPTION: the table of programs that scatter2d-replay can run.
#include "programs.h"

#include "analysis/analysis.h"
#include "oscillator/oscillator.h"
#include "sim/program.h"
#include "sim/reset.h"

namespace replay {
namespace {

// One line a program: its name, its entry, its reset, and for the page its title and its
// menu's letters (both may be left out). The compiler counts the lines.
// clang-format off
// [doc:registry]
constexpr Program kPrograms[] = {
    {kDefaultProgram, sim::RunProgram, sim::ResetSimulation, "2D Scattering Program", "n:New Data,q:QUIT"},
    {"oscillator", oscillator::RunProgram, oscillator::ResetProgram, "Driven Oscillator", "n:New Data,p:Phase plot,t:Time plot,q:QUIT"},
    {analysis::kProgramName, analysis::RunProgram, analysis::ResetProgram, "Scattering Analysis", "n:New Data,c:Cross sect,p:Path,t:Theta vs b,q:QUIT"},
};
// [/doc]
// clang-format on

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
