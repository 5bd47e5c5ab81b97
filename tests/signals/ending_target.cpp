// DESCRIPTION: a program that records as the window does, for the signal harness: the window's
// endings (SIGINT, SIGTERM, SIGHUP: the first asks the program to end, a second ends the
// process at once) over a CSV recorder that fills FILE with whole units of 200 rows, one for
// each byte read from standard input, until the first signal, then cuts a unit short and
// commits, as the window commits its --trajectories CSV when the program ends. On standard
// output: "unit N" after each completed unit, "committing" before the final commit. (The
// harness sends the first signal, then closes standard input: the signal is then seen first.)
//
// usage: ending_target FILE
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/backends/sdl/endings.h"
#include "platform/file_writer.h"
#include "screen/shell/csv_recorder.h"

namespace {

std::string UnitRows(int unit, int rows) {
  std::string text;
  for (int row = 1; row <= rows; ++row)
    text += std::to_string(unit) + "," + std::to_string(row) +
            ",a row of a completed unit of work, as long as a trajectory's row\n";
  return text;
}

void Say(const std::string& line) {
  const std::string text = line + "\n";
  if (::write(STDOUT_FILENO, text.data(), text.size()) < 0) {
    // the harness stopped reading: it has sent its signals
  }
}

}  // namespace

int main(int argc, char** argv) {
  platform::HoldStandardDescriptors();
  if (argc != 2) {
    std::fprintf(stderr, "usage: ending_target FILE\n");
    return 2;
  }
  platform::CatchEndingSignals();
  static const shell::DataFile kUnits{"units", "unit,row,text\n", [](shell::RowSink*) {}, "units",
                                      "units"};
  shell::CsvRecorder csv(argv[1], kUnits);
  if (!csv.Ok()) {
    std::fprintf(stderr, "ending_target: %s\n", csv.Error().c_str());
    return 2;
  }
  char go = 0;
  for (int unit = 1; platform::EndingSignal() == 0 && ::read(STDIN_FILENO, &go, 1) == 1; ++unit) {
    csv.Append(UnitRows(unit, 200));
    csv.Checkpoint();
    Say("unit " + std::to_string(unit));
  }
  csv.Append(UnitRows(0, 50));  // a unit cut short by the end
  Say("committing");
  if (!csv.Commit()) {
    std::fprintf(stderr, "ending_target: %s\n", csv.Error().c_str());
    return 1;
  }
  return 0;
}
