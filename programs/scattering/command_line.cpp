// DESCRIPTION: the command line of scatter2d and its --help.
#include "scattering/command_line.h"

#include <getopt.h>

#include <cstring>

#include "platform/file_writer.h"
#include "scattering/trajectory_csv.h"

namespace scattering {

namespace {

// Turns the arguments into one window record and supplies the help text. The scan fills the record
// option by option and leaves at the first refusal, --help or --version, so whatever follows is
// not examined. The codes below tie the option table to the switch; they start at 1 and stay far
// below '?' and ':', which getopt_long returns for errors.
enum OptionCode { kAdapter = 1, kFullScreen, kTrajectories, kShots, kHelp, kVersion };

CommandLine Refuse(std::string reason) {
  CommandLine line;
  line.action = CommandLine::Action::kError;
  line.error = std::move(reason);
  return line;
}

}  // namespace

CommandLine ParseCommandLine(int argc, char* const argv[]) {
  static const option kOptions[] = {
      {"adapter", required_argument, nullptr, kAdapter},
      {"fullscreen", no_argument, nullptr, kFullScreen},
      {"trajectories", required_argument, nullptr, kTrajectories},
      {"shots", required_argument, nullptr, kShots},
      {"help", no_argument, nullptr, kHelp},
      {"version", no_argument, nullptr, kVersion},
      {nullptr, 0, nullptr, 0},
  };
  CommandLine line;
  optind = 0;  // a fresh scan (GNU), so that the parse can run more than once
  opterr = 0;  // the one line of our own instead of getopt's
  int code = 0;
  // The leading ':' makes a missing value come back as ':' instead of '?'; both end in the default
  // branch. No short options are listed, so -x is refused there too.
  while ((code = getopt_long(argc, argv, ":", kOptions, nullptr)) != -1) {
    switch (code) {
      case kAdapter: {
        platform::Adapter adapter{};
        // The record takes the adapter only once the name is known; an unknown one is quoted back
        // escaped, so control bytes cannot reach the terminal raw.
        if (!platform::AdapterByName(optarg, adapter))
          return Refuse(std::string("--adapter takes ") + platform::kAdapterNames + ", not '" +
                        platform::Escaped(optarg) + "'");
        line.adapter = adapter;
        break;
      }
      case kFullScreen:
        line.fullScreen = true;
        break;
      case kTrajectories:
        // getopt_long accepts "--trajectories=" as a value of length zero, so the empty name has
        // to be caught here.
        if (*optarg == '\0') return Refuse("--trajectories takes a file name");
        line.dataPaths[kTrajectoryFile.option] = optarg;
        break;
      case kShots:  // that it is a folder is the window's to check (the page reads no files)
        if (*optarg == '\0') return Refuse("--shots: no folder ''");
        line.shotsFolder = optarg;
        break;
      case kHelp:
      case kVersion:
        line.action = code == kHelp ? CommandLine::Action::kHelp : CommandLine::Action::kVersion;
        return line;
      default:
        return Refuse(OptionError(code, argc, argv));
    }
  }
  // GNU getopt normally moves plain arguments behind the options, so "foo --help" still shows the
  // help, while "foo --fullscreen" sets the option first and is then refused for 'foo'.
  if (optind < argc) return Refuse("unexpected argument '" + platform::Escaped(argv[optind]) + "'");
  return line;
}

// Without program names the --program line is left out entirely.
std::string Usage(std::string_view programs) {
  const std::string program =
      programs.empty()
          ? std::string()
          : "  --program NAME       run another program in the window: " + std::string(programs) +
                "\n";
  return std::string(
             "usage: scatter2d [OPTION]...\n"
             "The 2D Scattering Program in a window; with no options it starts as it always "
             "has.\n"
             "  --adapter NAME       look as on another graphics adapter: ") +
         platform::kAdapterNames +
         "\n"
         "                       (as SCATTER2D_ADAPTER does; the option wins)\n"
         "  --fullscreen         start in full screen (Alt+Enter switches back)\n"
         "  --trajectories FILE  write every beam of the run to FILE as CSV:\n"
         "                       pass,projectile,i,t,x,y,vx,vy,ax,ay\n"
         "  --shots DIR          PrintScreen saves its pictures in DIR (default: the current "
         "folder)\n" +
         program +
         "  --help               show this help and end\n"
         "  --version            show the version, the arithmetic and the adapters, and end\n"
         "In the window: PrintScreen saves the screen as scatter2d-YYYYMMDD-HHMMSS.png;\n"
         "Alt+Enter toggles full screen; closing the window ends the program.\n";
}

}  // namespace scattering
