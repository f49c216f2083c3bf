// The command line, the same for every build of Harimo:
//   harimo [-h|--help|/?] [-v|--version] [--restore[=NAME] | --restore --list] [--] [MIVO_FOLDER]
// and on Windows also --virtual-store FOLDER, which Harimo itself passes on
// when it starts again as administrator.
#pragma once

#include "platform/os_error.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace harimo::wizard {

struct TCommandLine {
    // Restore: a backup put back, no wizard; ListBackups: the backups
    // printed.
    enum class TAction { Run, ShowHelp, ShowVersion, Refuse, Restore, ListBackups };
    TAction action = TAction::Run;
    std::string folder;  // Run, Restore, ListBackups: the folder given, as given (bytes on Linux); empty when none was
    std::string virtualStore;  // Run, Restore: the VirtualStore given, as given; empty when none was
    std::string text;          // what to print, whole lines of UTF-8: the help, the version, or why it is refused
    std::string backup;        // Restore: the backup named (its folder's name); empty: the way back
};

// What the system can tell of a path given as a folder: kErrorSuccess for
// a folder, kErrorDirectory for something else (a file),
// kErrorFilenameTooLong for a path longer than the system takes, anything
// else for nothing there.
using TFolderCheck = std::function<platform::TErrorCode(const std::string&)>;

// Reads the arguments (without the program's name: UTF-8 on Windows, the
// bytes as given on Linux). The first option that is not one of ours is
// refused, named as typed; after "--" every argument is a folder. Every
// argument is checked, also with --help or --version. A path in a text is
// shown as a file manager shows it (platform::ShownPath).
// `withVirtualStore`: the Windows option is known.
TCommandLine ParseCommandLine(std::span<const std::string> arguments, const TFolderCheck& checkFolder,
                              bool withVirtualStore = false);

// The options of `commandLine` that Harimo passes on when it starts itself
// again as administrator: what it was asked to do, without the folder.
std::vector<std::string> OptionsToPassOn(const TCommandLine& commandLine);

// The command line that gives a program `arguments` as the Windows C
// runtime splits a command line (CommandLineToArgvW's rules): blanks and
// quotes quoted, backslashes doubled only before a quote.
std::string WindowsCommandLine(std::span<const std::string> arguments);

}  // namespace harimo::wizard
