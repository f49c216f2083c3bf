// settings.txt read back, one table of files on every platform: the files
// Harimo writes and what editors and people make of them, each written into
// a real folder and read from there - the answers read, the setting that
// kept its default and why, the lines kept for the next write - and the
// round trip: what Harimo wrote comes back byte for byte.
#include "logic/settings_reader.h"

#include "platform/cp932.h"
#include "platform/file_facts.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace harimo::logic {
namespace {

using platform::Cp932;
using testing::ReadBytes;
using testing::WriteBytes;
namespace fs = std::filesystem;

const TTimeStamp kStamp{"2026/12/15", "9:05:07"};

// What Harimo writes for answers and kept parts changed from the defaults.
std::string Harimo(const std::function<void(TWizardAnswers&)>& answers = {},
                   const std::function<void(TKeptSettings&)>& kept = {}) {
    TWizardAnswers a;
    TKeptSettings k;
    if (answers) answers(a);
    if (kept) kept(k);
    return BuildSettingsText(a, kStamp, k);
}

// The folder the issue tells of: a slower scan, the switch interface's F13,
// bold characters, a colour file of their own and TimerWait activated.
void SetUpAnswers(TWizardAnswers& a) {
    a.TimerInterval = "9";
    a.PressKey = "F13";
    a.FontBold = true;
}
void SetUpKept(TKeptSettings& k) {
    k.colorCfgFile = "own_color.cfg";
    k.samples[0] = Cp932("TimerWait=10            \t  \t#グループ頭で余分に待機する時間（0.1秒単位）");
}

// Answers as people type them, which Harimo writes unchecked.
void TypedAnswers(TWizardAnswers& a) {
    a.TimerInterval = "abc";
    a.MainWindowSize = " 12 ";
    a.MediumFontSize.clear();
    a.PressKey = "a\"b";
    a.KeyCfgFile = Cp932("ひらがな２.cfg");
    a.MetricsMode = 1;
    a.TimerFlag = true;
}

// The answers as a line of text, for a message that shows what differs.
std::string Described(const TWizardAnswers& a) {
    return "TimerInterval=[" + platform::Cp932ToUtf8(a.TimerInterval) + "] TimerFlag=" + std::to_string(a.TimerFlag) +
           " MainWindowSize=[" + platform::Cp932ToUtf8(a.MainWindowSize) + "] PressKey=[" +
           platform::Cp932ToUtf8(a.PressKey) + "] MediumFontSize=[" + platform::Cp932ToUtf8(a.MediumFontSize) +
           "] KeyCfgFile=[" + platform::Cp932ToUtf8(a.KeyCfgFile) + "] MetricsMode=" + std::to_string(a.MetricsMode) +
           " FontBold=" + std::to_string(a.FontBold);
}

std::string Replaced(const std::string& text, std::string_view what, std::string_view with) {
    std::string replaced;
    for (std::size_t start = 0;;) {
        const std::size_t at = text.find(what, start);
        replaced.append(text, start, at == std::string::npos ? std::string::npos : at - start);
        if (at == std::string::npos) return replaced;
        replaced += with;
        start = at + what.size();
    }
}
// Line `number` (1-based, CR LF ends) of a text replaced by `line`.
std::string WithLine(const std::string& text, int number, const std::string& line) {
    std::size_t start = 0;
    for (int i = 1; i < number; ++i) start = text.find("\r\n", start) + 2;
    return text.substr(0, start) + line + text.substr(text.find("\r\n", start));
}
// The text up to `marker` and `keep` bytes of it: a file cut off there.
std::string CutAfter(const std::string& text, std::string_view marker, std::size_t keep) {
    return text.substr(0, text.find(marker) + keep);
}

// The status of each setting of kSettingLines, in its order (TimerInterval,
// TimerFlag, MainWindowSize, PressKey, MediumFontSize, KeyCfgFile,
// MetricsMode, ColorCfgFile, FontBold): r read, - absent, x unreadable.
constexpr const char* kAllRead = "rrrrrrrrr";

struct TFileCase {
    const char* name;
    std::string bytes;
    bool harimos;  // written by Harimo: it must come back byte for byte
    std::function<void(TWizardAnswers&)> answers;
    std::function<void(TKeptSettings&)> kept;
    const char* status = kAllRead;
};
void PrintTo(const TFileCase& row, std::ostream* out) { *out << row.name; }

const std::string kDefaults = Harimo();
const std::string kSetUp = Harimo(SetUpAnswers, SetUpKept);

const TFileCase kFiles[] = {
    // Harimo's own, for several answer sets.
    {"HarimosDefaults", kDefaults, true, {}, {}},
    {"TheFolderSetUpForASwitch", kSetUp, true, SetUpAnswers, SetUpKept},
    {"TypedValuesAsTheyWereTyped", Harimo(TypedAnswers), true, TypedAnswers, {}},
    {"AnEmptyKey",
     Harimo([](TWizardAnswers& a) { a.PressKey.clear(); }),
     true,
     [](TWizardAnswers& a) { a.PressKey.clear(); },
     {}},
    {"ATabAndAnEmptyColourFile",
     Harimo([](TWizardAnswers& a) { a.KeyCfgFile = "my\tkeys.cfg"; }, [](TKeptSettings& k) { k.colorCfgFile.clear(); }),
     true, [](TWizardAnswers& a) { a.KeyCfgFile = "my\tkeys.cfg"; }, [](TKeptSettings& k) { k.colorCfgFile.clear(); }},
    {"EverySampleActivated",
     Harimo({},
            [](TKeptSettings& k) {
                for (std::size_t i = 0; i < kSampleCount; ++i) k.samples[i] = std::string(SampleKey(i)) + "=1";
            }),
     true,
     {},
     [](TKeptSettings& k) {
         for (std::size_t i = 0; i < kSampleCount; ++i) k.samples[i] = std::string(SampleKey(i)) + "=1";
     }},
    {"ForeignSettingsAfterTheSamples",
     Harimo({},
            [](TKeptSettings& k) {
                k.foreign = {"Volume = 3", Cp932("Owner=\"先生\""), "  x=  "};
            }),
     true,
     {},
     [](TKeptSettings& k) {
         k.foreign = {"Volume = 3", Cp932("Owner=\"先生\""), "  x=  "};
     }},

    // Saved again by an editor.
    {"LineEndsLf", Replaced(kSetUp, "\r\n", "\n"), false, SetUpAnswers, SetUpKept},
    {"LineEndsCrAlone", Replaced(kSetUp, "\r\n", "\r"), false, SetUpAnswers, SetUpKept},
    {"NoLineEndAtTheEnd", CutAfter(kSetUp, "FontBold = True", 15), false, SetUpAnswers,
     [](TKeptSettings& k) { k.colorCfgFile = "own_color.cfg"; }},
    // Notepad's UTF-8: what is ASCII is read (ひらがな.cfg is not, and keeps
    // its default); a line kept stays as it stood, the bytes Mivo read.
    {"Utf8WithABom", "\xEF\xBB\xBF" + platform::Cp932ToUtf8(kSetUp), false, SetUpAnswers,
     [](TKeptSettings& k) {
         SetUpKept(k);
         k.samples[0] = platform::Cp932ToUtf8(*k.samples[0]);
     },
     "rrrrrxrrr"},
    // In UTF-8 an editor's Japanese is what Mivo reads as other characters:
    // the file name keeps its default; what is ASCII is read.
    {"Utf8WithANonAsciiKeyCfgFile",
     platform::Cp932ToUtf8(Harimo([](TWizardAnswers& a) { a.KeyCfgFile = Cp932("ひらがな２.cfg"); })),
     false,
     {},
     {},
     "rrrrrxrrr"},
    {"NoBlanksAroundTheEquals",
     WithLine(WithLine(kDefaults, 6, "TimerInterval=9"), 15, "PressKey=\"F13\""),
     false,
     [](TWizardAnswers& a) {
         a.TimerInterval = "9";
         a.PressKey = "F13";
     },
     {}},
    // One blank after the "=" is Harimo's; the rest is the value's.
    {"AlignedByAnEditor",
     WithLine(WithLine(kDefaults, 12, "  MainWindowSize  =  480"), 30, "FontBold\t=\tTrue  "),
     false,
     [](TWizardAnswers& a) {
         a.MainWindowSize = " 480";
         a.FontBold = true;
     },
     {}},
    {"KeysInAnotherCase",
     WithLine(WithLine(WithLine(kDefaults, 6, "timerinterval = 9"), 15, "PRESSKEY = \"F13\""), 37, "timerwait=10"),
     false,
     [](TWizardAnswers& a) {
         a.TimerInterval = "9";
         a.PressKey = "F13";
     },
     [](TKeptSettings& k) { k.samples[0] = "timerwait=10"; }},
    {"BooleansInAnotherCase",
     WithLine(WithLine(kDefaults, 9, "TimerFlag = true"), 30, "FontBold = TRUE"),
     false,
     [](TWizardAnswers& a) { a.TimerFlag = a.FontBold = true; },
     {}},
    // Given twice, the last counts - also when it cannot be read.
    {"ASettingGivenTwice", kDefaults + "TimerInterval = 12\r\nTimerWait=11\r\nTimerWait=12\r\nTimerFlag = maybe\r\n",
     false, [](TWizardAnswers& a) { a.TimerInterval = "12"; }, [](TKeptSettings& k) { k.samples[0] = "TimerWait=12"; },
     "rxrrrrrrr"},
    {"ASampleActivatedAtTheEnd",
     kDefaults + "MouseOnScan=False\r\n",
     false,
     {},
     [](TKeptSettings& k) { k.samples[11] = "MouseOnScan=False"; }},
    {"CommentsAndLinesThatSetNothingAreNotKept",
     "# my notes\r\n[Mivo]\r\njust text\r\n=3\r\n  # TimerWait=1\r\nTimerInterval = 7\r\n",
     false,
     [](TWizardAnswers& a) { a.TimerInterval = "7"; },
     {},
     "r--------"},
    {"AnEmptyFile", "", false, {}, {}, "---------"},

    // Values that cannot be read back keep their defaults.
    {"CutInTheMiddleOfLine15",
     CutAfter(kSetUp, "PressKey = \"F13\"", 14),
     false,
     [](TWizardAnswers& a) { a.TimerInterval = "9"; },
     {},
     "rrrx-----"},
    {"AQuoteLeftOpen", WithLine(kDefaults, 21, Cp932("KeyCfgFile = \"ひら")), false, {}, {}, "rrrrrxrrr"},
    {"SomethingAfterTheClosingQuote", WithLine(kSetUp, 15, "PressKey = \"F13\" # the big switch"), false,
     [](TWizardAnswers& a) {
         a.TimerInterval = "9";
         a.FontBold = true;
     },
     SetUpKept, "rrrxrrrrr"},
    {"NotCodePage932",
     WithLine(WithLine(kDefaults, 21, "KeyCfgFile = \"\x82\""), 27, "ColorCfgFile=\"\x82\x20x\""),
     false,
     {},
     {},
     "rrrrrxrxr"},
    {"NeitherTrueNorFalse",
     WithLine(WithLine(kDefaults, 9, "TimerFlag = 1"), 30, "FontBold = yes"),
     false,
     {},
     {},
     "rxrrrrrrx"},
    {"NoCoordinateSystem", WithLine(kDefaults, 24, "MetricsMode = 3"), false, {}, {}, "rrrrrrxrr"},
    {"ASubInAValue", WithLine(kDefaults, 6, "TimerInterval = 9\x1A"), false, {}, {}, "xrrrrrrrr"},
    {"LongerThanAnEditHolds",
     WithLine(kDefaults, 18, "MediumFontSize = " + std::string(40000, '1')),
     false,
     {},
     {},
     "rrrrxrrrr"},
};

class SettingsFiles : public ::testing::TestWithParam<TFileCase> {
protected:
    testing::TTempFolder folder;
};

TEST_P(SettingsFiles, AreReadAsWrittenAndKeepWhatNoPageAsks) {
    const TFileCase& c = GetParam();
    const std::string path = folder / kSettingsFileName;
    WriteBytes(path, c.bytes);
    const auto before = platform::FactsOf(path).modified;

    const TSettingsRead read = ReadSettingsFile(folder.Utf8());
    ASSERT_EQ(read.file, TSettingsRead::TFile::Read) << read.problem;
    TWizardAnswers answers;
    TKeptSettings kept;
    if (c.answers) c.answers(answers);
    if (c.kept) c.kept(kept);
    EXPECT_EQ(Described(read.answers), Described(answers));
    EXPECT_TRUE(read.Kept == kept);
    EXPECT_EQ(read.Kept.colorCfgFile, kept.colorCfgFile);
    EXPECT_EQ(read.Kept.foreign, kept.foreign);
    std::string status;
    for (const TSettingStatus s : read.status)
        status += s == TSettingStatus::Read ? 'r' : s == TSettingStatus::Absent ? '-' : 'x';
    EXPECT_EQ(status, c.status);

    // Reading changes nothing.
    EXPECT_EQ(ReadBytes(path), c.bytes);
    EXPECT_EQ(platform::FactsOf(path).modified, before);

    // What Harimo wrote comes back byte for byte; and whatever the file, what
    // is written from it reads back as the same.
    const std::string rewritten = BuildSettingsText(read.answers, kStamp, read.Kept);
    if (c.harimos) {
        EXPECT_EQ(rewritten, c.bytes);
    }
    const TSettingsRead again = ReadSettingsText(rewritten);
    EXPECT_TRUE(again.answers == read.answers);
    EXPECT_TRUE(again.Kept == read.Kept);
}

INSTANTIATE_TEST_SUITE_P(SettingsReader, SettingsFiles, ::testing::ValuesIn(kFiles),
                         [](const auto& row) { return std::string(row.param.name); });

// The pages' lines: where the values come from, and why a setting kept its
// default.
TEST(SettingsReader, TellsWhereTheValuesComeFromAndWhichKeptTheirDefault) {
    const TSettingsRead harimos = ReadSettingsText(kSetUp);
    EXPECT_EQ(harimos.updated, "2026/12/15 9:05:07");
    EXPECT_EQ(harimos.SourceText(), "今の settings.txt（更新日 2026/12/15 9:05:07）の値から始めます");
    EXPECT_EQ(harimos.DefaultedText("TimerInterval"), "");

    const TSettingsRead cut = ReadSettingsText(CutAfter(kSetUp, "PressKey = \"F13\"", 14));
    EXPECT_EQ(cut.DefaultedText("PressKey"), "キーの選択は読み取れなかったため標準値にしました");
    EXPECT_EQ(cut.DefaultedText("FontBold"), "文字の太さは settings.txt になかったため標準値にしました");
    EXPECT_EQ(cut.DefaultedText("ColorCfgFile"),
              "カラー属性のファイル名は settings.txt になかったため標準値にしました");

    const TSettingsRead edited = ReadSettingsText("TimerInterval = abc\n");
    EXPECT_EQ(edited.SourceText(), "今の settings.txt の値から始めます");  // no header of Harimo's

    const TSettingsRead none;
    EXPECT_EQ(none.SourceText(), "");
    EXPECT_EQ(none.DefaultedText("TimerInterval"), "") << "no file, nothing to tell";
}

// A file that cannot be read as a settings file is as if there were none,
// with the reason for the page's line: nothing is read from it, and it is
// left as it is.
struct TUnreadableCase {
    const char* name;
    std::function<void(const testing::TTempFolder&)> make;
    const char* problem;
};
void PrintTo(const TUnreadableCase& row, std::ostream* out) { *out << row.name; }

const TUnreadableCase kUnreadable[] = {
    {"TenMegabytes",
     [](const testing::TTempFolder& f) { WriteBytes(f / kSettingsFileName, kSetUp + std::string(10 << 20, '#')); },
     "1 MB を超えています"},
    {"AFolderNamedSettingsTxt",
     [](const testing::TTempFolder& f) { fs::create_directory(f.path() / kSettingsFileName); }, "フォルダーです"},
    {"SavedAsUtf16",
     [](const testing::TTempFolder& f) {
         std::string utf16 = "\xFF\xFE";
         for (const char c : std::string("TimerInterval = 9\r\n")) utf16 += std::string{c, '\0'};
         WriteBytes(f / kSettingsFileName, utf16);
     },
     "テキストファイルではありません"},
};

class UnreadableSettingsFiles : public ::testing::TestWithParam<TUnreadableCase> {
protected:
    testing::TTempFolder folder;
};

TEST_P(UnreadableSettingsFiles, AreAsIfAbsentWithTheReason) {
    GetParam().make(folder);
    const platform::TPathFacts before = platform::FactsOf(folder / kSettingsFileName);
    const TSettingsRead read = ReadSettingsFile(folder.Utf8());
    EXPECT_EQ(read.file, TSettingsRead::TFile::Unreadable);
    EXPECT_EQ(read.problem, GetParam().problem);
    EXPECT_EQ(read.SourceText(), "settings.txt を読み取れませんでした（" + std::string(GetParam().problem) + "）");
    EXPECT_TRUE(read.answers == TWizardAnswers{});
    EXPECT_TRUE(read.Kept == TKeptSettings{});
    EXPECT_EQ(read.DefaultedText("TimerInterval"), "");
    const platform::TPathFacts after = platform::FactsOf(folder / kSettingsFileName);
    EXPECT_EQ(after.modified, before.modified);
    EXPECT_EQ(after.size, before.size);
}

INSTANTIATE_TEST_SUITE_P(SettingsReader, UnreadableSettingsFiles, ::testing::ValuesIn(kUnreadable),
                         [](const auto& row) { return std::string(row.param.name); });

// The scenarios' and the core's tests' folder of a switch user is what
// Harimo writes for it, with a setting of the user's own after the samples.
TEST(SettingsReader, TheSwitchUsersFixtureIsHarimosFileForIt) {
    const std::string fixture = ReadBytes(testing::FixturePath("settings-switch-user.txt"));
    const TSettingsRead read = ReadSettingsText(fixture);
    TWizardAnswers answers;
    SetUpAnswers(answers);
    TKeptSettings kept;
    SetUpKept(kept);
    kept.foreign = {"SoundFile=\"beep.wav\""};
    EXPECT_EQ(Described(read.answers), Described(answers));
    EXPECT_TRUE(read.Kept == kept);
    EXPECT_EQ(BuildSettingsText(answers, kStamp, kept), fixture);
}

// Mivo, or an editor, may hold the file open as it writes it: it is read
// as it is, without waiting for the other program.
TEST(SettingsReader, AFileHeldOpenByAnotherProgramIsReadAsItIs) {
    testing::TTempFolder folder;
    WriteBytes(folder / kSettingsFileName, kSetUp);
    const testing::THeldLock held(folder / kSettingsFileName, testing::THeldLock::TKind::Flock);
    const TSettingsRead read = ReadSettingsFile(folder.Utf8());
    ASSERT_EQ(read.file, TSettingsRead::TFile::Read) << read.problem;
    EXPECT_EQ(read.answers.PressKey, "F13");
}

TEST(SettingsReader, NoFileIsNoFileAndTheDefaultsAreWrittenAsToday) {
    testing::TTempFolder folder;
    const TSettingsRead read = ReadSettingsFile(folder.Utf8());
    EXPECT_EQ(read.file, TSettingsRead::TFile::None);
    EXPECT_EQ(read.SourceText(), "");
    EXPECT_EQ(BuildSettingsText(read.answers, kStamp, read.Kept),
              ReadBytes(testing::FixturePath("settings-defaults.txt")));
}

// Written, read back and written again through real files: the second file
// is the first but for the time of writing on line 2.
TEST(SettingsReader, WhatHarimoWroteIsWrittenAgainTheSameButForLineTwo) {
    testing::TTempFolder folder;
    TWizardAnswers answers;
    SetUpAnswers(answers);
    TKeptSettings kept;
    SetUpKept(kept);
    kept.foreign = {"Volume=3"};
    ASSERT_TRUE(WriteSettingsFile(answers, folder.Utf8(), kept).Ok());
    const std::string first = ReadBytes(folder / kSettingsFileName);
    const TSettingsRead read = ReadSettingsFile(folder.Utf8());
    ASSERT_TRUE(WriteSettingsFile(read.answers, folder.Utf8(), read.Kept).Ok());
    const std::string second = ReadBytes(folder / kSettingsFileName);
    const auto withoutLineTwo = [](const std::string& text) {
        const std::size_t start = text.find("\r\n") + 2;
        return text.substr(0, start) + text.substr(text.find("\r\n", start));
    };
    EXPECT_EQ(withoutLineTwo(second), withoutLineTwo(first));
}

}  // namespace
}  // namespace harimo::logic
