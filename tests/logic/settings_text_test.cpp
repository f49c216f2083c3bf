/*
 * Checks the bytes BuildSettingsText produces and the clock text behind its time stamp. The
 * default answers must match the settings-defaults.txt fixture exactly, and each single-answer
 * change must alter one named line and leave the other 52 as the defaults have them. A separate
 * table runs FormatClockTime over 24-hour and 12-hour conventions, and a last test shows
 * TimeStampOf turning what code page 932 cannot hold into "?". Each table row carries a name that
 * gtest uses both for the test's name and, through PrintTo, for printing the row.
 */
#include "logic/settings_file.h"

#include "platform/cp932.h"
#include "support/settings_checks.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace harimo::logic {
namespace {

using platform::Cp932;

// A fixed stamp keeps the built text independent of the clock, so whole texts can be compared byte
// for byte.
const TTimeStamp kFixedStamp{"2026/12/15", "9:05:07"};

// CrLfLines sets `complete` to whether the text ends with CR LF; bytes after the last CR LF fail
// the calling test, but the lines found are still returned so the comparison can go on.
std::vector<std::string> SplitCrLf(const std::string& text) {
    bool complete = false;
    auto lines = testing::CrLfLines(text, complete);
    EXPECT_TRUE(complete) << "text after the last CR LF";
    return lines;
}

// Any change in wording, order, blanks or line ends of the default file shows up here as a byte
// difference.
TEST(SettingsText, DefaultsMatchTheExpectedBytes) {
    const std::string expected = testing::ReadBytes(testing::FixturePath("settings-defaults.txt"));
    EXPECT_EQ(BuildSettingsText(TWizardAnswers{}, kFixedStamp), expected);
}

// A row: the change made to default answers, the one line it may alter, and that line's full
// expected bytes.
struct TVariation {
    const char* name;
    void (*change)(TWizardAnswers&);
    int line;           // 1-based
    std::string bytes;  // the whole line, code page 932
};
void PrintTo(const TVariation& row, std::ostream* out) { *out << row.name; }

// Values go in unchecked: an empty, non-numeric or out-of-range interval, untrimmed blanks and a
// bare quote inside quotes are all written as given; " 12 " gives "MainWindowSize =  12 ", the
// separator's blank followed by the value's own.
const TVariation kVariations[] = {
    {"EmptyInterval", [](TWizardAnswers& a) { a.TimerInterval.clear(); }, 6, "TimerInterval = "},
    {"NonNumericInterval", [](TWizardAnswers& a) { a.TimerInterval = "abc"; }, 6, "TimerInterval = abc"},
    {"IntervalAboveSpinnerRange", [](TWizardAnswers& a) { a.TimerInterval = "250"; }, 6, "TimerInterval = 250"},
    {"UntrimmedBlanks", [](TWizardAnswers& a) { a.MainWindowSize = " 12 "; }, 12, "MainWindowSize =  12 "},
    {"TimerFlagTrue", [](TWizardAnswers& a) { a.TimerFlag = true; }, 9, "TimerFlag = True"},
    {"UnlistedKey", [](TWizardAnswers& a) { a.PressKey = "Hyper"; }, 15, "PressKey = \"Hyper\""},
    {"EmptyKey", [](TWizardAnswers& a) { a.PressKey.clear(); }, 15, "PressKey = \"\""},
    {"QuoteInKeyUnescaped", [](TWizardAnswers& a) { a.PressKey = "a\"b"; }, 15, "PressKey = \"a\"b\""},
    {"FontSizeText", [](TWizardAnswers& a) { a.MediumFontSize = "12pt"; }, 18, "MediumFontSize = 12pt"},
    {"EmptyKeyCfgFile", [](TWizardAnswers& a) { a.KeyCfgFile.clear(); }, 21, "KeyCfgFile = \"\""},
    {"KeyCfgFileVariant", [](TWizardAnswers& a) { a.KeyCfgFile = Cp932("ひらがな２.cfg"); }, 21,
     Cp932("KeyCfgFile = \"ひらがな２.cfg\"")},
    {"MetricsModeRelative", [](TWizardAnswers& a) { a.MetricsMode = 1; }, 24, "MetricsMode = 1"},
    {"FontBoldTrue", [](TWizardAnswers& a) { a.FontBold = true; }, 30, "FontBold = True"},
};

class Variations : public ::testing::TestWithParam<TVariation> {};

// Each variation changes its own line and no other.
TEST_P(Variations, ChangeOnlyTheirLine) {
    const TVariation& v = GetParam();
    TWizardAnswers answers;
    v.change(answers);
    const auto lines = SplitCrLf(BuildSettingsText(answers, kFixedStamp));
    const auto defaults = SplitCrLf(BuildSettingsText(TWizardAnswers{}, kFixedStamp));
    // Every built text has 53 lines; a change that added or dropped a line fails here, before the
    // line-by-line comparison could misalign.
    ASSERT_EQ(lines.size(), 53u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (static_cast<int>(i) + 1 == v.line) {
            EXPECT_EQ(lines[i], v.bytes);
        } else {
            EXPECT_EQ(lines[i], defaults[i]) << "line " << i + 1;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SettingsText, Variations, ::testing::ValuesIn(kVariations),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(SettingsText, TimeStampGoesIntoLineTwo) {
    const auto lines = SplitCrLf(BuildSettingsText(TWizardAnswers{}, {"R8/12/15", "23:59:59"}));
    EXPECT_EQ(lines[1], Cp932("#       更新日   R8/12/15   23:59:59"));
}

struct TClockCase {
    const char* name;
    int hour, minute, second;
    platform::TTimeConventions conventions;
    const char* expected;
};
void PrintTo(const TClockCase& row, std::ostream* out) { *out << row.name; }

// Only the 12-hour fields are set; the separator and other fields keep TTimeConventions' defaults.
platform::TTimeConventions TwelveHour(bool leadingZero, bool first, const char* am, const char* pm) {
    platform::TTimeConventions c;
    c.hourLeadingZero = leadingZero;
    c.twelveHour = true;
    c.amDesignator = am;
    c.pmDesignator = pm;
    c.designatorFirst = first;
    return c;
}

// Leaves twelveHour at its default, which the 24-hour rows below expect to mean no designator and
// hours 0 to 23.
platform::TTimeConventions TwentyFourHour(bool leadingZero, const char* separator) {
    platform::TTimeConventions c;
    c.hourLeadingZero = leadingZero;
    c.separator = separator;
    return c;
}

// On the 12-hour clock hour 0 becomes 12 AM, 12 stays 12 PM and 13 becomes 1 PM; the leading-zero
// choice affects only the hour, and the designator is joined with one blank before or after.
const TClockCase kClockCases[] = {
    {"NoLeadingZero", 9, 5, 7, TwentyFourHour(false, ":"), "9:05:07"},
    {"LeadingZero", 9, 5, 7, TwentyFourHour(true, ":"), "09:05:07"},
    {"DotSeparator", 21, 0, 0, TwentyFourHour(true, "."), "21.00.00"},
    {"MidnightOn24HourClock", 0, 0, 0, TwentyFourHour(false, ":"), "0:00:00"},
    {"DesignatorAfter", 13, 45, 9, TwelveHour(false, false, "AM", "PM"), "1:45:09 PM"},
    {"DesignatorBefore", 9, 5, 7, TwelveHour(false, true, "午前", "午後"), "午前 9:05:07"},
    {"MidnightIsTwelveAm", 0, 0, 1, TwelveHour(false, false, "AM", "PM"), "12:00:01 AM"},
    {"NoonIsTwelvePm", 12, 0, 0, TwelveHour(false, false, "AM", "PM"), "12:00:00 PM"},
    {"ElevenPmWithLeadingZero", 23, 59, 59, TwelveHour(true, true, "오전", "오후"), "오후 11:59:59"},
    {"EarlyMorningWithLeadingZero", 1, 2, 3, TwelveHour(true, false, "a.m.", "p.m."), "01:02:03 a.m."},
};

class ClockTimes : public ::testing::TestWithParam<TClockCase> {};

TEST_P(ClockTimes, AreWrittenAsTheConventionsSay) {
    const TClockCase& c = GetParam();
    EXPECT_EQ(FormatClockTime(c.hour, c.minute, c.second, c.conventions), c.expected);
}

INSTANTIATE_TEST_SUITE_P(SettingsText, ClockTimes, ::testing::ValuesIn(kClockCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(SettingsText, TimeStampTextsThatCodePage932CannotHoldBecomeQuestionMarks) {
    platform::TClockReading reading{"15/12/2026", 21, 5, 7};
    // Hour 21 picks the PM designator; "오후" cannot be held in code page 932, so each of its two
    // characters becomes "?", while the date text passes through untouched.
    const TTimeStamp stamp = TimeStampOf(reading, TwelveHour(false, false, "am", "오후"));
    EXPECT_EQ(stamp.date, "15/12/2026");
    EXPECT_EQ(stamp.time, "9:05:07 ??");
}

}  // namespace
}  // namespace harimo::logic
