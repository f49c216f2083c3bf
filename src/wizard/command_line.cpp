/*
 * Turns the program's arguments into a TCommandLine, which holds an action, a folder, a
 * VirtualStore, the text to print and a backup name. ParseCommandLine reads the arguments in one
 * pass that only sets flags and collects values. It then checks how they combine, in a fixed
 * order, and returns a refusal with its message at the first problem. Help and version are
 * answered only after every check has passed. OptionsToPassOn and WindowsCommandLine build the
 * arguments and the single quoted line for starting the program again.
 */
#include "wizard/command_line.h"
#include "wizard/messages.h"

#include "form/form1_definition.h"
#include "logic/backup.h"
#include "platform/utf8.h"

#include <optional>
#include <string_view>
#include <vector>

namespace harimo::wizard {
namespace {

// The VirtualStore option is listed only when the caller accepts it, as ParseCommandLine does
// through the same flag.
std::string HelpText(bool withVirtualStore) {
    std::string help = std::string("Usage: harimo [options] [MIVO_FOLDER]\n") + kCommandLineDescription +
                       "\n\nOptions:\n"
                       "  -h, --help     " +
                       kHelpOptionText +
                       "\n"
                       "  -v, --version  " +
                       kVersionOptionText + "\n" + "  " + kRestoreOption + "      " + kRestoreOptionText + "\n" + "  " +
                       kRestoreOption + "=NAME\n                 " + kRestoreNamedOptionText + "\n" + "  " +
                       kRestoreOption + " " + kListOption + "\n                 " + kListOptionText + "\n";
    if (withVirtualStore) {
        help += std::string("  ") + kVirtualStoreOption + " FOLDER\n                 " + kVirtualStoreOptionText + "\n";
    }
    return help +
           "\nArguments:\n"
           "  MIVO_FOLDER    " +
           kFolderArgumentText + "\n";
}

// The message starts with "harimo: " and ends with a newline. The usage hint is left out where the
// syntax was right and only the folder is at fault.
TCommandLine Refuse(const std::string& why, bool hint = true) {
    return {TCommandLine::TAction::Refuse, {}, {}, "harimo: " + why + (hint ? kUsageHint : "") + "\n", {}};
}

// A path in one line that can be read: a very long one loses its middle.
std::string Shortened(const std::string& path) {
    constexpr std::size_t kKept = 60;
    // A path of up to 123 bytes stays whole. A 200-byte path keeps bytes 0 to 59 and 140 to 199,
    // with "…" between them.
    if (path.size() <= 2 * kKept + 3) return path;
    std::size_t head = kKept, tail = path.size() - kKept;
    while (head > 0 && (static_cast<unsigned char>(path[head]) & 0xC0) == 0x80) --head;  // whole UTF-8 characters
    while (tail < path.size() && (static_cast<unsigned char>(path[tail]) & 0xC0) == 0x80) ++tail;
    return path.substr(0, head) + "…" + path.substr(tail);
}

// Why a folder argument cannot be worked on, or nothing. The folder is
// named as a file manager shows it: a Linux path need not be UTF-8.
std::optional<TCommandLine> FolderProblem(const std::string& folder, const TFolderCheck& checkFolder) {
    // An empty name is refused before the check is called.
    if (folder.empty()) return Refuse(kEmptyFolderNameText, false);
    const std::string shown = platform::ShownPath(folder);
    switch (checkFolder(folder)) {
    case platform::kErrorSuccess: return std::nullopt;
    case platform::kErrorFilenameTooLong: return Refuse(kPathTooLongArgumentText + Shortened(shown), false);
    case platform::kErrorDirectory: return Refuse(kNotAFolderText + shown, false);
    // Any error code other than these three is reported as a folder that does not exist.
    default: return Refuse(kNoSuchFolderText + shown, false);
    }
}

// Files are written into the VirtualStore given: it must be one, an existing
// folder of that name, never made up on the way.
// Windows names ignore case.
bool IsVirtualStore(const std::string& folder, const TFolderCheck& checkFolder) {
    constexpr std::string_view kName = "VirtualStore";
    // Trailing separators are stripped, so "…\VirtualStore\\" ends in the name itself. If the
    // argument is made only of separators, the result is empty and is refused below.
    const std::string path = folder.substr(0, folder.find_last_not_of("/\\") + 1);
    // There must be a character before the name, and it must be a separator. So "MyVirtualStore"
    // fails, and so does a bare "VirtualStore".
    if (path.size() <= kName.size()) return false;
    const char before = path[path.size() - kName.size() - 1];
    return platform::EqualIgnoringAsciiCase(std::string_view(path).substr(path.size() - kName.size()), kName) &&
           (before == '\\' || before == '/') && checkFolder(path) == platform::kErrorSuccess;
}

}  // namespace

TCommandLine ParseCommandLine(std::span<const std::string> arguments, const TFolderCheck& checkFolder,
                              bool withVirtualStore) {
    bool help = false, version = false, restore = false, list = false, options = true;
    std::vector<std::string> folders;
    std::optional<std::string> virtualStore, backup;
    const std::string storeOption = kVirtualStoreOption;
    const std::string restoreNamed = std::string(kRestoreOption) + "=";
    // After "--", every argument is taken as a folder, even one that starts with a dash.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (options && argument == "--") {
            options = false;
        } else if (options && (argument == "-h" || argument == "--help" || argument == "/?")) {
            help = true;
        } else if (options && (argument == "-v" || argument == "--version")) {
            version = true;
        } else if (options && argument == kRestoreOption) {
            restore = true;
        } else if (options && argument.starts_with(restoreNamed)) {
            restore = true;
            // Everything after the "=" is the name. It is refused unless logic::ParseFolderName
            // accepts it.
            backup = argument.substr(restoreNamed.size());
            // Named as --restore --list names it: never a path.
            if (!logic::ParseFolderName(*backup)) return Refuse(kNotABackupNameText + platform::ShownPath(*backup));
        } else if (options && argument == kListOption) {
            list = true;
        } else if (options && withVirtualStore &&
                   (argument == storeOption || argument.starts_with(storeOption + "="))) {
            if (argument == storeOption) {
                // In the separate form the next argument is the value, and ++i consumes it so it
                // is not read again as an option or folder.
                if (i + 1 == arguments.size()) return Refuse(kOptionWithoutFolderText + storeOption);
                virtualStore = arguments[++i];
            } else {
                virtualStore = argument.substr(storeOption.size() + 1);
            }
            // An empty value is refused in both forms, whether given as "=" or as an empty next
            // argument.
            if (virtualStore->empty()) return Refuse(kOptionWithoutFolderText + storeOption);
        } else if (options && argument.size() > 1 && argument.front() == '-') {
            return Refuse(kUnknownOptionText + platform::ShownPath(argument));
        } else {
            folders.push_back(argument);  // "-" alone is a folder of that name
        }
    }
    // Every argument is checked as when the program runs, also beside
    // --help and --version: a command line that would be refused is
    // refused, rather than seem right until it is used.
    if (folders.size() > 1) {
        std::string all;
        for (const std::string& folder : folders) {
            if (!all.empty()) all += ' ';
            all += platform::ShownPath(folder);
        }
        // All the folders are named in the message, each shown as a file manager would show it.
        return Refuse(kTooManyFoldersText + all);
    }
    if (list && !restore) return Refuse(kListWithoutRestoreText);
    if (list && backup) return Refuse(kListWithNamedRestoreText);
    // The checks run in this order: too many folders, --list misused, a bad VirtualStore, then the
    // folder itself.
    if (virtualStore && !IsVirtualStore(*virtualStore, checkFolder)) {
        return Refuse(kNoVirtualStoreText + platform::ShownPath(*virtualStore), false);
    }
    if (!folders.empty()) {
        if (auto problem = FolderProblem(folders.front(), checkFolder)) return *problem;
    }
    if (help) return {TCommandLine::TAction::ShowHelp, {}, {}, HelpText(withVirtualStore), {}};
    if (version) {
        return {TCommandLine::TAction::ShowVersion,
                {},
                {},
                std::string(form::kApplicationTitle) + " " HARIMO_VERSION "\n",
                {}};
    }
    using enum TCommandLine::TAction;
    // --restore with --list lists the backups. --restore without it restores. With no --restore
    // the wizard runs, even if a name was given.
    const TCommandLine::TAction action = !restore ? Run : list ? ListBackups : Restore;
    return {
        action, folders.empty() ? std::string() : folders.front(), virtualStore.value_or(""), {}, backup.value_or("")};
}

std::vector<std::string> OptionsToPassOn(const TCommandLine& commandLine) {
    // Only a restore is passed on to a restart. It keeps the backup name in the "=" form when one
    // was given.
    if (commandLine.action != TCommandLine::TAction::Restore) return {};
    if (commandLine.backup.empty()) return {kRestoreOption};
    return {std::string(kRestoreOption) + "=" + commandLine.backup};
}

std::string WindowsCommandLine(std::span<const std::string> arguments) {
    std::string line;
    for (const std::string& argument : arguments) {
        if (!line.empty()) line += ' ';
        // An empty argument is still quoted, as "", so it is not lost from the line.
        if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos) {
            line += argument;
            continue;
        }
        line += '"';
        std::size_t backslashes = 0;
        for (const char c : argument) {
            if (c == '\\') {
                ++backslashes;
                continue;
            }
            // Backslashes count only before a quote: there each is doubled,
            // and the quote escaped.
            line.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
            backslashes = 0;
            line += c;
        }
        line.append(2 * backslashes, '\\');  // before the closing quote
        line += '"';
    }
    return line;
}

}  // namespace harimo::wizard
