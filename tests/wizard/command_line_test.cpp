// The command line as both programs read it: one parser, one table.
#include "command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace harimo::wizard {
namespace {

using TAction = TCommandLine::TAction;

struct TCase {
    const char* name;
    std::vector<std::string> arguments;
    TAction action;
    const char* folder;    // Run
    const char* contains;  // in the text
};

const TCase kCases[] = {
    {"Nothing", {}, TAction::Run, "", ""},
    {"AFolder", {"mivo"}, TAction::Run, "mivo", ""},
    {"AFolderAfterTheEndOfOptions", {"--", "-mivo"}, TAction::Run, "-mivo", ""},
    {"EndOfOptionsAlone", {"--"}, TAction::Run, "", ""},
    {"ADashAloneIsAFolder", {"-"}, TAction::Run, "-", ""},
    {"Help", {"--help"}, TAction::ShowHelp, "", "Usage: harimo [options] [MIVO_FOLDER]\n"},
    {"HelpShort", {"-h"}, TAction::ShowHelp, "", "  -v, --version  "},
    {"HelpTheWindowsWay", {"/?"}, TAction::ShowHelp, "", "MIVO_FOLDER    Mivoのフォルダー\n"},
    {"HelpBeforeVersion", {"-v", "-h"}, TAction::ShowHelp, "", "Usage:"},
    {"Version", {"--version"}, TAction::ShowVersion, "", "Harimo 0.2\n"},
    {"VersionShort", {"-v", "mivo"}, TAction::ShowVersion, "", "Harimo 0.2\n"},
    {"UnknownNamedAsTyped", {"---"}, TAction::Refuse, "", "harimo: 不明なオプションです: ---（"},
    {"UnknownLong", {"--bogus"}, TAction::Refuse, "", "不明なオプションです: --bogus"},
    {"QtsOwnOptionIsNotOurs", {"-platform", "offscreen"}, TAction::Refuse, "", "不明なオプションです: -platform"},
    {"UnknownWinsOverHelp", {"--help", "--bogus"}, TAction::Refuse, "", "--bogus"},
    {"HelpAfterTheEndOfOptionsIsAFolder", {"--", "--help"}, TAction::Refuse, "", "フォルダーが見つかりません: --help\n"},
    {"TwoFolders", {"mivo", "mivo"}, TAction::Refuse, "", "フォルダーは一つだけ指定できます: mivo mivo"},
    {"NoSuchFolder", {"missing"}, TAction::Refuse, "", "harimo: フォルダーが見つかりません: missing\n"},
    {"EmptyFolder", {""}, TAction::Refuse, "", "フォルダーが見つかりません: \n"},
};

// Printed by name: gtest would otherwise print the row's bytes, padding included.
void PrintTo(const TCase& c, std::ostream* out) { *out << c.name; }

class CommandLine : public ::testing::TestWithParam<TCase> {};

TEST_P(CommandLine, Reads) {
    const TCase& c = GetParam();
    const auto isFolder = [](const std::string& path) { return path == "mivo" || path == "-mivo" || path == "-"; };
    const TCommandLine line = ParseCommandLine(c.arguments, isFolder);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.folder, c.folder);
    EXPECT_NE(line.text.find(c.contains), std::string::npos) << line.text;
    if (c.action != TAction::Run) {
        EXPECT_EQ(line.text.back(), '\n');
    }
    if (c.action == TAction::Refuse) {
        EXPECT_EQ(line.text.find('\n'), line.text.size() - 1) << "one line";
    }
}

INSTANTIATE_TEST_SUITE_P(Wizard, CommandLine, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace harimo::wizard
