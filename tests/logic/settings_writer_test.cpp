// WriteSettingsFile on real files in a temporary folder.
#include "logic/settings_file.h"

#include "logic/error_messages.h"
#include "platform/cp932.h"
#include "platform/file_ops.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <regex>

namespace harimo::logic {
namespace {

using platform::Cp932;
using testing::ReadBytes;
using testing::TTempFolder;
using testing::WriteBytes;
namespace fs = std::filesystem;

// Each test gets a fresh temporary folder; the locale is pinned for each test and cleared again
// after it.
class SettingsWriter : public ::testing::Test {
protected:
    // Overwrite 1 replaces any LC_ALL the test run was started with.
    void SetUp() override {
        // Pin the locale so that the time stamp has a known shape.
        setenv("LC_ALL", "ja_JP.UTF-8", 1);
    }
    void TearDown() override { unsetenv("LC_ALL"); }

    std::string SettingsPath() const { return folder / kSettingsFileName; }

    // Any entry starting with the temporary prefix means a write left its temporary file behind,
    // which no test here allows, whether the write succeeded or failed.
    void ExpectNoTemporaryFile() const {
        for (const std::string& name : folder.Entries()) {
            EXPECT_FALSE(name.starts_with(platform::kTemporaryPrefix)) << "left behind: " << name;
        }
    }

    TTempFolder folder;
};

TEST_F(SettingsWriter, NewFileTakesTheModeTheUmaskAllows) {
    // 0640 is what a requested 0666 leaves under umask 027; the old umask is restored before any
    // assertion, since a failing ASSERT returns early and would leave 027 set for later tests.
    const mode_t saved = umask(027);
    const TSettingsWriteResult result = WriteSettingsFile(TWizardAnswers{}, folder.path());
    umask(saved);
    ASSERT_TRUE(result.Ok()) << result.Message();
    struct stat st {};
    ASSERT_EQ(stat(SettingsPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    ExpectNoTemporaryFile();
}

TEST_F(SettingsWriter, ReplacesALongerFileAndKeepsItsPermissions) {
    // The old file is far longer than the new text, so leftover '@' bytes would show a tail not
    // cut off; the 0640 set here must still be the mode afterwards.
    WriteBytes(SettingsPath(), std::string(10000, '@'));
    chmod(SettingsPath().c_str(), 0640);
    ASSERT_TRUE(WriteSettingsFile(TWizardAnswers{}, folder.path()).Ok());

    const std::string written = ReadBytes(SettingsPath());
    EXPECT_EQ(written.find("@@@"), std::string::npos) << "old content left over";
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 53);
    EXPECT_TRUE(written.ends_with("\r\n\r\n"));
    struct stat st {};
    stat(SettingsPath().c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    ExpectNoTemporaryFile();
}

TEST_F(SettingsWriter, ReplacesTheFileALinkPointsToAndKeepsTheLink) {
    fs::create_directory(folder.path() / "real");
    WriteBytes(folder / "real/settings.txt", "old");
    // The link target is relative and resolved from the link's folder; the write must land in
    // real/settings.txt and leave settings.txt a link.
    fs::create_symlink("real/settings.txt", SettingsPath());
    ASSERT_TRUE(WriteSettingsFile(TWizardAnswers{}, folder.path()).Ok());
    EXPECT_TRUE(fs::is_symlink(SettingsPath()));
    const std::string written = ReadBytes(folder / "real/settings.txt");
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 53);
}

// A POSIX record lock stops the write as a flock does (the table of
// blocked files in real_files_test.cpp has the others).
TEST_F(SettingsWriter, FileWithARecordLockIsRefusedAndLeftAsItWas) {
    const std::string old = "TimerInterval = 9\r\n";
    WriteBytes(SettingsPath(), old);
    // The lock is held for the lifetime of `lock`, across the whole write.
    const testing::THeldLock lock(SettingsPath(), testing::THeldLock::TKind::RecordLock);
    const TSettingsWriteResult result = WriteSettingsFile(TWizardAnswers{}, folder.path());
    EXPECT_EQ(result.error, platform::kErrorSharingViolation);
    // Code 32 has no text of its own, so its message shows the number.
    EXPECT_EQ(result.Message(), "I/O エラー (32)");
    EXPECT_EQ(ReadBytes(SettingsPath()), old);
    ExpectNoTemporaryFile();
}

// A real short write: the file size limit lets the first kilobyte through and
// then fails with EFBIG, part-way through the new content.
TEST_F(SettingsWriter, FailurePartWayLeavesTheOldFileAndNoTemporaryFile) {
    const std::string old = "MainWindowSize = 300\r\n";
    WriteBytes(SettingsPath(), old);
    // Forking confines the size limit and the ignored SIGXFSZ to the child; ignoring the signal
    // makes the over-limit write fail with EFBIG instead of killing the process.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        // 1000 bytes lets part of the 53-line default text through, so the failure comes part-way.
        const rlimit limit{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limit);
        const TSettingsWriteResult result = WriteSettingsFile(TWizardAnswers{}, folder.path());
        // The child reports only through its exit status; _exit skips the exit handlers the forked
        // copy of the test process would otherwise run.
        _exit(result.error == platform::kErrorFileTooLarge && result.Message() == "I/O エラー (223)" ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write did not fail with code 223";
    EXPECT_EQ(ReadBytes(SettingsPath()), old);
    ExpectNoTemporaryFile();
}

struct TControlCase {
    const char* name;
    TAnswerField field;
    std::string value;
    char32_t character;
};
void PrintTo(const TControlCase& row, std::ostream* out) { *out << row.name; }

// The NUL row's value is built with an explicit length of 2, because a plain literal would end at
// the '\0'.
const TControlCase kControlCases[] = {
    {"LineFeedInKey", TAnswerField::PressKey, "Space\nX", U'\n'},
    {"CarriageReturnInInterval", TAnswerField::TimerInterval, "6\r", U'\r'},
    {"NulInFontSize", TAnswerField::MediumFontSize, std::string("1\0", 2), U'\0'},
    {"CtrlZInKeyCfgFile", TAnswerField::KeyCfgFile, "a\x1a.cfg", U'\x1a'},
};

class ControlCharacters : public SettingsWriter, public ::testing::WithParamInterface<TControlCase> {};

TEST_P(ControlCharacters, AreRefusedBeforeAnythingIsWritten) {
    const TControlCase& c = GetParam();
    WriteBytes(SettingsPath(), "old");
    TWizardAnswers answers;
    // TextAnswer gives a reference to the field's stored text, so this puts the raw bytes in
    // without SetTextAnswer's conversion.
    TextAnswer(answers, c.field) = c.value;
    const TSettingsWriteResult result = WriteSettingsFile(answers, folder.path());
    EXPECT_EQ(result.status, TSettingsWriteResult::TStatus::Refused);
    ASSERT_TRUE(result.refusal);
    EXPECT_EQ(*result.refusal, (TAnswerRefusal{c.field, c.character}));
    EXPECT_EQ(ReadBytes(SettingsPath()), "old");
    ExpectNoTemporaryFile();
}

INSTANTIATE_TEST_SUITE_P(SettingsWriter, ControlCharacters, ::testing::ValuesIn(kControlCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Characters that end neither a line nor the file go in as typed.
TEST_F(SettingsWriter, TabAndOtherControlCharactersAreWrittenAsTyped) {
    TWizardAnswers answers;
    // Tab, ESC and DEL go in unchanged; the count of 53 line feeds shows that none of them split a
    // line.
    answers.KeyCfgFile = "a\tb.cfg";
    answers.PressKey = "\x1b\x7f";
    answers.TimerInterval = "\t6";
    ASSERT_TRUE(WriteSettingsFile(answers, folder.path()).Ok());
    const std::string written = ReadBytes(SettingsPath());
    EXPECT_NE(written.find("\r\nKeyCfgFile = \"a\tb.cfg\"\r\n"), std::string::npos);
    EXPECT_NE(written.find("\r\nPressKey = \"\x1b\x7f\"\r\n"), std::string::npos);
    EXPECT_NE(written.find("\r\nTimerInterval = \t6\r\n"), std::string::npos);
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 53);
}

TEST(AnswerRefusal, NamesTheQuestionAndTheCharacter) {
    // A line feed is named by its code point alone; a visible character is also shown in 「」.
    EXPECT_EQ((TAnswerRefusal{TAnswerField::PressKey, U'\n'}).Message(),
              "「キーの選択」に設定ファイルに書き込めない文字（U+000A）が含まれています。");
    EXPECT_EQ((TAnswerRefusal{TAnswerField::KeyCfgFile, U'한'}).Message(),
              "「キーボードファイル名」に設定ファイルに書き込めない文字「한」（U+D55C）が含まれています。");
}

struct TConversionCase {
    const char* name;
    TAnswerField field;
    const char* utf8;
    std::optional<char32_t> refused;
    const char* cp932;  // the stored bytes when accepted
};
void PrintTo(const TConversionCase& row, std::ostream* out) { *out << row.name; }

// In "表ソ" both characters have 0x5C, the ASCII backslash, as their second byte, and it must be
// stored unchanged; malformed, overlong and surrogate-encoding UTF-8 are refused naming U+FFFD.
const TConversionCase kConversionCases[] = {
    {"Ascii", TAnswerField::PressKey, "Space", std::nullopt, "Space"},
    {"FullWidthAndKana", TAnswerField::KeyCfgFile, "ひらがな２.cfg", std::nullopt,
     "\x82\xd0\x82\xe7\x82\xaa\x82\xc8\x82\x51.cfg"},
    {"TrailByteBackslash", TAnswerField::KeyCfgFile, "表ソ", std::nullopt, "\x95\x5c\x83\x5c"},
    {"Emoji", TAnswerField::PressKey, "key😀", U'😀', nullptr},
    {"Hangul", TAnswerField::KeyCfgFile, "한글.cfg", U'한', nullptr},
    {"MalformedUtf8", TAnswerField::TimerInterval, "6\xff", U'\uFFFD', nullptr},
    {"OverlongUtf8IsMalformedNotACharacter", TAnswerField::PressKey, "\xc1\x96", U'\uFFFD', nullptr},
    {"EncodedSurrogateIsMalformed", TAnswerField::PressKey, "\xed\xa0\x80", U'\uFFFD', nullptr},
};

class TextConversion : public ::testing::TestWithParam<TConversionCase> {};

TEST_P(TextConversion, StoresCodePage932OrRefusesNamingTheCharacter) {
    const TConversionCase& c = GetParam();
    TWizardAnswers answers;
    // Kept so a refused answer can be shown to leave the field's value as it was.
    const std::string before = TextAnswer(answers, c.field);
    const auto refusal = SetTextAnswer(answers, c.field, c.utf8);
    if (c.refused) {
        ASSERT_TRUE(refusal);
        EXPECT_EQ(*refusal, (TAnswerRefusal{c.field, *c.refused}));
        EXPECT_EQ(TextAnswer(answers, c.field), before) << "a refused answer must keep its value";
    } else {
        EXPECT_FALSE(refusal);
        EXPECT_EQ(TextAnswer(answers, c.field), c.cp932);
    }
}

INSTANTIATE_TEST_SUITE_P(SettingsWriter, TextConversion, ::testing::ValuesIn(kConversionCases),
                         [](const auto& row) { return std::string(row.param.name); });

struct TMessageCase {
    platform::TErrorCode code;
    const char* text;
};
void PrintTo(const TMessageCase& row, std::ostream* out) { *out << row.code; }

class ErrorMessages : public ::testing::TestWithParam<TMessageCase> {};

// The codes with a text of their own end it with "."; 32 and 112 fall back to "I/O エラー (n)" with
// no period after the closing parenthesis.
TEST_P(ErrorMessages, EndWithAPeriodOnlyAfterAFullWidthCharacter) {
    EXPECT_EQ(ErrorMessage(GetParam().code), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(SettingsWriter, ErrorMessages,
                         ::testing::Values(TMessageCase{2, "ファイルが見つかりません."},
                                           TMessageCase{3, "不正なファイル名です."},
                                           TMessageCase{4, "オープンしたファイルが多すぎます."},
                                           TMessageCase{5, "ファイルへのアクセスが拒否されました."},
                                           TMessageCase{100, "ファイルの末尾以降を読み込みました."},
                                           TMessageCase{101, "ディスクがいっぱいです."},
                                           TMessageCase{106, "入力値が数値ではありません."},
                                           TMessageCase{32, "I/O エラー (32)"}, TMessageCase{112, "I/O エラー (112)"}),
                         [](const auto& row) { return "Code" + std::to_string(row.param.code); });

}  // namespace
}  // namespace harimo::logic
