// The command line, the same for every build of Harimo:
//   harimo [-h|--help|/?] [-v|--version] [--] [MIVO_FOLDER]
#pragma once

#include <functional>
#include <span>
#include <string>

namespace harimo::wizard {

struct TCommandLine {
    enum class TAction { Run, ShowHelp, ShowVersion, Refuse };
    TAction action = TAction::Run;
    std::string folder;  // Run: the folder given, as given; empty when none was
    std::string text;    // what to print, whole lines (UTF-8): the help, the version, or why it is refused
};

// Reads the arguments (UTF-8, without the program's name). `isFolder` tells
// whether a folder exists. The first option that is not one of ours is
// refused, named as typed; after "--" every argument is a folder.
TCommandLine ParseCommandLine(std::span<const std::string> arguments,
                              const std::function<bool(const std::string&)>& isFolder);

}  // namespace harimo::wizard
