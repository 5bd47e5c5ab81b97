// The data files of the programs as options of a host's table: every data file the list
// declares is an option of every host (--trajectories FILE, --data FILE, ...), an output given
// once, its help and manual paragraph made from its descriptor; the names go into `paths`,
// by the file's option.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "command_line/command_line.h"
#include "screen/shell/program.h"

namespace programs {

// In a window (`program` the one it runs): the program's own files listed, the others known
// only to be refused by name. In the replay tool (`program` nullptr: any of the list): all
// listed, each said to be of the programs that have it.
void AddDataOptions(std::vector<command_line::Option>& options, const shell::Program* program,
                    std::map<std::string, std::string>& paths);

}  // namespace programs
