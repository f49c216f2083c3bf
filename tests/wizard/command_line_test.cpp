// The command line as both programs read it: one parser, one table.
#include "wizard/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#include "platform/win32/wide.h"
#endif

namespace harimo::wizard {
namespace {

using TAction = TCommandLine::TAction;

// One row of the parser's table: the arguments given, the action expected, the folder and
// VirtualStore folder expected, and a piece of the text expected. The last two fields have
// defaults, so most rows give five values and only rows that use `--virtual-store` give `windows`.
struct TCase {
    const char* name;
    std::vector<std::string> arguments;
    TAction action;
    const char* folder;    // Run, Restore, ListBackups
    const char* contains;  // in the text
    bool windows = false;  // with the Windows option --virtual-store
    // Compared exactly, so what the row gives is what the parser must keep, a trailing backslash
    // included (as in VirtualStoreWithEquals). Empty when the option is not given or the row is
    // refused.
    const char* virtualStore = "";
};

// A path longer than any system takes.
const std::string kTooLong = "/" + std::string(5000, 'a') + "/mivo";
// 「ミーボ」 in code page 932, a folder's name on Linux, and as it is shown.
const std::string kCp932 = "\x83\x7e\x81\x5b\x83\x7b";

// Each row runs as its own test, named after its `name` field. Names must therefore be unique and
// made of letters, digits or underscores only. A row with empty `contains` passes the text search
// trivially, and relies on the empty-text check instead.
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
    // Beside --help and --version every argument is checked as when it runs.
    {"VersionWithAMissingFolder",
     {"--version", "extra"},
     TAction::Refuse,
     "",
     "harimo: フォルダーが見つかりません: extra\n"},
    {"VersionWithAFile", {"-v", "file"}, TAction::Refuse, "", "フォルダーではありません: file\n"},
    {"HelpWithAMissingFolder", {"extra", "--help"}, TAction::Refuse, "", "フォルダーが見つかりません: extra\n"},
    {"HelpWithTwoFolders", {"-h", "mivo", "mivo"}, TAction::Refuse, "", "フォルダーは一つだけ指定できます: mivo mivo"},
    {"VersionWithAnEmptyFolder", {"--version", ""}, TAction::Refuse, "", "フォルダーの名前が空です\n"},
    {"UnknownNamedAsTyped", {"---"}, TAction::Refuse, "", "harimo: 不明なオプションです: ---（"},
    {"UnknownLong", {"--bogus"}, TAction::Refuse, "", "不明なオプションです: --bogus"},
    {"QtsOwnOptionIsNotOurs", {"-platform", "offscreen"}, TAction::Refuse, "", "不明なオプションです: -platform"},
    {"UnknownWinsOverHelp", {"--help", "--bogus"}, TAction::Refuse, "", "--bogus"},
    {"HelpAfterTheEndOfOptionsIsAFolder",
     {"--", "--help"},
     TAction::Refuse,
     "",
     "フォルダーが見つかりません: --help\n"},
    {"TwoFolders", {"mivo", "mivo"}, TAction::Refuse, "", "フォルダーは一つだけ指定できます: mivo mivo"},
    {"NoSuchFolder", {"missing"}, TAction::Refuse, "", "harimo: フォルダーが見つかりません: missing\n"},
    {"AFileIsNotAFolder", {"file"}, TAction::Refuse, "", "harimo: フォルダーではありません: file\n"},
    {"EmptyFolder", {""}, TAction::Refuse, "", "harimo: フォルダーの名前が空です\n"},
    {"EmptyFolderAfterTheEndOfOptions", {"--", ""}, TAction::Refuse, "", "harimo: フォルダーの名前が空です\n"},
    // Putting a backup back, without the wizard.
    {"Restore", {"--restore"}, TAction::Restore, "", ""},
    {"RestoreAFolder", {"--restore", "mivo"}, TAction::Restore, "mivo", ""},
    {"RestoreList", {"mivo", "--list", "--restore"}, TAction::ListBackups, "mivo", ""},
    {"ListWithoutRestore", {"--list"}, TAction::Refuse, "", "harimo: --list は --restore と共に指定してください（"},
    {"RestoreAMissingFolder", {"--restore", "missing"}, TAction::Refuse, "", "フォルダーが見つかりません: missing\n"},
    {"HelpTellsOfRestore", {"--help"}, TAction::ShowHelp, "", "  --restore      ウィザードを開かずに"},
    {"HelpTellsOfANamedRestore", {"--help"}, TAction::ShowHelp, "", "  --restore=NAME\n"},
    {"RestoreNamed", {"--restore=2026-12-17_093005_02", "mivo"}, TAction::Restore, "mivo", ""},
    {"RestoreNamedWithAPath",
     {"--restore=../2026-12-17_093005"},
     TAction::Refuse,
     "",
     "harimo: バックアップの名前ではありません: ../2026-12-17_093005（"},
    {"RestoreNamedEmpty", {"--restore="}, TAction::Refuse, "", "バックアップの名前ではありません: （"},
    {"RestoreNamedWithList",
     {"--restore=2026-12-17_093005", "--list"},
     TAction::Refuse,
     "",
     "harimo: --list と --restore=NAME は同時に指定できません（"},
    {"RestoreWithTheVirtualStore",
     {"--restore", "--virtual-store", "C:\\Users\\u\\AppData\\Local\\VirtualStore", "--", "mivo"},
     TAction::Restore,
     "mivo",
     "",
     true,
     "C:\\Users\\u\\AppData\\Local\\VirtualStore"},
    // A Linux folder's name is bytes: kept as they are, shown as a file
    // manager shows them.
    {"AFolderNamedInCodePage932", {kCp932}, TAction::Run, kCp932.c_str(), ""},
    {"AMissingFolderNamedInCodePage932",
     {kCp932 + "/missing"},
     TAction::Refuse,
     "",
     "harimo: フォルダーが見つかりません: \uFFFD~\uFFFD[\uFFFD{/missing\n"},
    {"TwoFoldersNamedInCodePage932", {kCp932, kCp932}, TAction::Refuse, "", "できます: \uFFFD~\uFFFD[\uFFFD{ \uFFFD~"},
    {"AnOptionWithBytesOfCodePage932",
     {"--" + kCp932},
     TAction::Refuse,
     "",
     "不明なオプションです: --\uFFFD~\uFFFD[\uFFFD{（"},
    // One line, its middle left out: the path itself is thousands of bytes.
    {"TooLongAPath", {kTooLong}, TAction::Refuse, "", "harimo: パスが長すぎて、このシステムでは扱えません: /aaaa"},
    {"TooLongAPathIsShortened", {kTooLong}, TAction::Refuse, "", "a…a"},
    // Harimo started again as administrator: the starting user's VirtualStore.
    {"VirtualStore",
     {"--virtual-store", "C:\\Users\\u\\AppData\\Local\\VirtualStore", "--", "mivo"},
     TAction::Run,
     "mivo",
     "",
     true,
     "C:\\Users\\u\\AppData\\Local\\VirtualStore"},
    {"VirtualStoreWithEquals",
     {"--virtual-store=C:\\Users\\u\\AppData\\Local\\VirtualStore\\"},
     TAction::Run,
     "",
     "",
     true,
     "C:\\Users\\u\\AppData\\Local\\VirtualStore\\"},
    {"VirtualStoreInAnotherCase",
     {"--virtual-store", "C:\\Users\\u\\AppData\\Local\\virtualSTORE"},
     TAction::Run,
     "",
     "",
     true,
     "C:\\Users\\u\\AppData\\Local\\virtualSTORE"},
    {"VirtualStoreOnLinuxIsNoOption",
     {"--virtual-store", "VirtualStore"},
     TAction::Refuse,
     "",
     "不明なオプションです: --virtual-store"},
    {"VirtualStoreWithoutItsFolder",
     {"--virtual-store"},
     TAction::Refuse,
     "",
     "harimo: フォルダーが指定されていません: --virtual-store（harimo --help",
     true},
    {"VirtualStoreWithAnEmptyFolder",
     {"--virtual-store="},
     TAction::Refuse,
     "",
     "フォルダーが指定されていません: --virtual-store（",
     true},
    {"HelpWithAVirtualStoreThatIsAnotherFolder",
     {"--help", "--virtual-store", "mivo"},
     TAction::Refuse,
     "",
     "VirtualStoreのフォルダーではありません: mivo\n",
     true},
    // Files are written there: only an existing folder named so is taken.
    {"VirtualStoreThatIsAnotherFolder",
     {"--virtual-store", "mivo"},
     TAction::Refuse,
     "",
     "VirtualStoreのフォルダーではありません: mivo\n",
     true},
    {"VirtualStoreThatIsMissing",
     {"--virtual-store", "D:\\VirtualStore"},
     TAction::Refuse,
     "",
     "ではありません: D:\\VirtualStore\n",
     true},
    {"HelpNamesTheWindowsOption", {"--help"}, TAction::ShowHelp, "", "  --virtual-store FOLDER\n", true},
};

// Printed by name: gtest would otherwise print the row's bytes, padding included.
void PrintTo(const TCase& c, std::ostream* out) { *out << c.name; }

// No state of its own: every row of `kCases` goes through the one test below.
class CommandLine : public ::testing::TestWithParam<TCase> {};

TEST_P(CommandLine, Reads) {
    const TCase& c = GetParam();
    // Answers the parser's folder check from the path string alone. Over 4096 bytes is too long,
    // "file" is not a folder, a fixed set of names exist, and any other name is missing.
    const auto checkFolder = [](const std::string& path) {
        // `kTooLong` is 1 + 5000 + 5 = 5006 bytes, so both TooLong rows take this branch before
        // any name is compared.
        if (path.size() > 4096) return platform::kErrorFilenameTooLong;
        // The error the rows read as "not a folder" (フォルダーではありません).
        if (path == "file") return platform::kErrorDirectory;
        // Both spellings of the VirtualStore path exist, so VirtualStoreInAnotherCase is accepted.
        // "mivo" also exists, yet the rows expect it refused as a VirtualStore folder, so an
        // existing folder alone is not enough there.
        const bool folder = path == "mivo" || path == "-mivo" || path == "-" ||
                            path == "C:\\Users\\u\\AppData\\Local\\VirtualStore" ||
                            path == "C:\\Users\\u\\AppData\\Local\\virtualSTORE" || path == kCp932;
        // "missing", "extra" and "--help" (after `--`) fall here. So does "D:\VirtualStore", which
        // is why that row expects a refusal even though its name fits.
        return folder ? platform::kErrorSuccess : platform::kErrorPathNotFound;
    };
    // `c.windows` turns `--virtual-store` on. Without it the same arguments are an unknown option,
    // as VirtualStoreOnLinuxIsNoOption expects.
    const TCommandLine line = ParseCommandLine(c.arguments, checkFolder, c.windows);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.folder, c.folder);
    EXPECT_EQ(line.virtualStore, c.virtualStore);
    // Searching for an empty `contains` finds position 0, so rows without text pass here whatever
    // the text is.
    EXPECT_NE(line.text.find(c.contains), std::string::npos) << line.text;
    // Run, Restore and ListBackups must say nothing. The other three actions must say something,
    // and end it with a newline.
    const bool saysSomething =
        c.action == TAction::ShowHelp || c.action == TAction::ShowVersion || c.action == TAction::Refuse;
    EXPECT_EQ(line.text.empty(), !saysSomething);
    if (saysSomething) {
        EXPECT_EQ(line.text.back(), '\n');
    }
    // The first newline being the last character means a refusal is exactly one line. This holds
    // for the 5006-byte path too, which the text shortens rather than wraps.
    if (c.action == TAction::Refuse) {
        EXPECT_EQ(line.text.find('\n'), line.text.size() - 1) << "one line";
    }
}

INSTANTIATE_TEST_SUITE_P(Wizard, CommandLine, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Started again as administrator, Harimo is asked to do what it was asked:
// the backup named stays named.
TEST(CommandLineOptions, ArePassedOnAsGiven) {
    // Every path exists here, so only the options decide what is passed on.
    const auto folder = [](const std::string&) { return platform::kErrorSuccess; };
    // Parsed without the Windows flag (the two-argument call), then reduced to the options that go
    // to the restarted program.
    const auto passedOn = [&](std::vector<std::string> arguments) {
        return OptionsToPassOn(ParseCommandLine(arguments, folder));
    };
    // The folder is not among the options passed on: only the options come back.
    EXPECT_EQ(passedOn({"mivo"}), std::vector<std::string>{});
    // `--restore` and `--restore=NAME` come back exactly as typed, the name included.
    EXPECT_EQ(passedOn({"--restore", "mivo"}), std::vector<std::string>{"--restore"});
    EXPECT_EQ(passedOn({"mivo", "--restore=2026-12-17_093005_02"}),
              std::vector<std::string>{"--restore=2026-12-17_093005_02"});
    // `backup` holds the text after '=', without the option's own name.
    EXPECT_EQ(ParseCommandLine(std::vector<std::string>{"--restore=2026-12-17_093005"}, folder).backup,
              "2026-12-17_093005");
}

// What Harimo passes on when it starts itself again: each argument comes back
// as it was, however blanks, quotes and backslashes fall.
struct TArgumentsCase {
    const char* name;
    std::vector<std::string> arguments;
    // The single command line `WindowsCommandLine` is expected to build from `arguments`, written
    // as a C++ literal, so each `\\` is one backslash.
    const char* line;
};

// Only backslashes that end up before a quote are doubled, and each quote gets one more backslash.
// A quoted argument's closing quote counts too. For `D:\My Drive\`, the blank forces quotes, so
// the last backslash doubles: "D:\My Drive\\". For a\\"b c, two backslashes become four, plus one
// for the quote. Backslashes elsewhere (a UNC path) stay single, and an empty argument becomes "".
const TArgumentsCase kArgumentCases[] = {
    {"Plain", {"--", "C:\\Mivo"}, "-- C:\\Mivo"},
    {"Blanks", {"--", "C:\\Program Files (x86)\\Mivo"}, "-- \"C:\\Program Files (x86)\\Mivo\""},
    {"ADriveWithBlanksEndsInABackslash", {"D:\\My Drive\\"}, "\"D:\\My Drive\\\\\""},
    {"AQuote", {"a\"b"}, "\"a\\\"b\""},
    {"BackslashesBeforeAQuote", {"a\\\\\"b c"}, "\"a\\\\\\\\\\\"b c\""},
    {"BackslashesElsewhereStay", {"\\\\server\\share\\Mivo"}, "\\\\server\\share\\Mivo"},
    {"Empty", {""}, "\"\""},
    {"Japanese", {"C:\\Users\\先生\\デスクトップ\\Mivo 2"}, "\"C:\\Users\\先生\\デスクトップ\\Mivo 2\""},
};

void PrintTo(const TArgumentsCase& c, std::ostream* out) { *out << c.name; }

class WindowsArguments : public ::testing::TestWithParam<TArgumentsCase> {};

// The string is compared first. On Windows it is then split back by the system's own splitter,
// which must return the arguments unchanged.
TEST_P(WindowsArguments, ComeBackAsTheyWere) {
    const TArgumentsCase& c = GetParam();
    const std::string line = WindowsCommandLine(c.arguments);
    EXPECT_EQ(line, c.line);
#ifdef _WIN32
    // Split by the system itself (after a program name, as it expects one).
    int count = 0;
    // The first token is read by program-name rules, not argument rules, so a fixed name is put
    // before the line and skipped below.
    wchar_t** split = CommandLineToArgvW(platform::win32::Wide("Harimo.exe " + line).c_str(), &count);
    // `CommandLineToArgvW` returns null when it fails; nothing would be there to read.
    ASSERT_NE(split, nullptr);
    std::vector<std::string> back;
    // Starts at 1 to skip "Harimo.exe". Each part is turned back into UTF-8 so it compares with
    // the row's strings, the Japanese row included.
    for (int i = 1; i < count; ++i) back.push_back(platform::win32::Utf8(split[i]));
    // The array comes back as one block released with `LocalFree`. It is released here, before the
    // comparison; nothing after this line reads it.
    LocalFree(split);
    EXPECT_EQ(back, c.arguments);
#endif
}

// Named by the row's `name` field, as the parser table is.
INSTANTIATE_TEST_SUITE_P(Wizard, WindowsArguments, ::testing::ValuesIn(kArgumentCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace harimo::wizard
