#include "command_line.h"

#include "form1_definition.h"

#include <vector>

namespace harimo::wizard {
namespace {

std::string HelpText() {
    return std::string("Usage: harimo [options] [MIVO_FOLDER]\n") + form::kCommandLineDescription +
           "\n\nOptions:\n"
           "  -h, --help     " + form::kHelpOptionText + "\n"
           "  -v, --version  " + form::kVersionOptionText + "\n\n"
           "Arguments:\n"
           "  MIVO_FOLDER    " + form::kFolderArgumentText + "\n";
}

TCommandLine Refuse(const std::string& why, bool hint = true) {
    return {TCommandLine::TAction::Refuse, {}, "harimo: " + why + (hint ? form::kUsageHint : "") + "\n"};
}

}  // namespace

TCommandLine ParseCommandLine(std::span<const std::string> arguments,
                              const std::function<bool(const std::string&)>& isFolder) {
    bool help = false, version = false, options = true;
    std::vector<std::string> folders;
    for (const std::string& argument : arguments) {
        if (options && argument == "--") {
            options = false;
        } else if (options && (argument == "-h" || argument == "--help" || argument == "/?")) {
            help = true;
        } else if (options && (argument == "-v" || argument == "--version")) {
            version = true;
        } else if (options && argument.size() > 1 && argument.front() == '-') {
            return Refuse(form::kUnknownOptionText + argument);
        } else {
            folders.push_back(argument);  // "-" alone is a folder of that name
        }
    }
    if (help) return {TCommandLine::TAction::ShowHelp, {}, HelpText()};
    if (version) {
        return {TCommandLine::TAction::ShowVersion, {}, std::string(form::kApplicationTitle) + " " HARIMO_VERSION "\n"};
    }
    if (folders.size() > 1) {
        std::string all;
        for (const std::string& folder : folders) all += (all.empty() ? "" : " ") + folder;
        return Refuse(form::kTooManyFoldersText + all);
    }
    if (folders.empty()) return {};
    if (folders.front().empty() || !isFolder(folders.front())) return Refuse(form::kNoSuchFolderText + folders.front(), false);
    return {TCommandLine::TAction::Run, folders.front(), {}};
}

}  // namespace harimo::wizard
