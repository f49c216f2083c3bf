/*
 * Checks how the user's time conventions are found. A table of time patterns runs through
 * TimeConventionsFromPattern with fixed "AM"/"PM" designators. A fixture clears the locale
 * variables so that UserTimeLocale's choice among them can be traced one variable at a time. The
 * last tests check TimeConventionsOf and ReadClock against the locale data ICU itself holds.
 */
#include "platform/user_locale.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <regex>

namespace harimo::platform {
namespace {

struct TPatternCase {
    const char* name;
    std::u16string pattern;
    TTimeConventions expected;
};
void PrintTo(const TPatternCase& row, std::ostream* out) { *out << row.name; }

// Designators are filled only for twelve-hour rows and otherwise left at the type's default. This
// matches a pattern without "a", which yields no designators. For example, Conventions(":", false,
// true, true) is the Korean row: twelve hours, no leading zero, designator before the hour.
TTimeConventions Conventions(const char* separator, bool zero, bool twelve, bool first) {
    TTimeConventions c;
    c.separator = separator;
    c.hourLeadingZero = zero;
    c.twelveHour = twelve;
    if (twelve) {
        c.amDesignator = "AM";
        c.pmDesignator = "PM";
    }
    c.designatorFirst = first;
    return c;
}

// "HH'h'mm'm'ss" takes its separator from the first quoted literal, so the separator is "h" rather
// than a punctuation mark. "hh" counts as a leading zero even on a twelve-hour clock, and the
// narrow no-break space before "a" is not the separator.
const TPatternCase kPatterns[] = {
    {"Japanese", u"H:mm:ss", Conventions(":", false, false, false)},
    {"German", u"HH:mm:ss", Conventions(":", true, false, false)},
    {"Finnish", u"H.mm.ss", Conventions(".", false, false, false)},
    {"English", u"h:mm:ss a", Conventions(":", false, true, false)},
    {"Korean", u"a h:mm:ss", Conventions(":", false, true, true)},
    {"QuotedSeparator", u"HH'h'mm'm'ss", Conventions("h", true, false, false)},
    {"TwelveHourLeadingZero", u"hh:mm:ss\u202fa", Conventions(":", true, true, false)},
};

class TimePatterns : public ::testing::TestWithParam<TPatternCase> {};

TEST_P(TimePatterns, GiveTheirConventions) {
    // The designators passed here are the ones the expected rows hold, so these rows test the
    // pattern alone and no locale data.
    EXPECT_EQ(TimeConventionsFromPattern(GetParam().pattern, "AM", "PM"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(UserLocale, TimePatterns, ::testing::ValuesIn(kPatterns),
                         [](const auto& row) { return std::string(row.param.name); });

class LocaleEnvironment : public ::testing::Test {
protected:
    // Clearing all three variables lets each test start from the same state. TearDown repeats this
    // so that no variable set here leaks into later tests.
    void SetUp() override {
        for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) unsetenv(name);
    }
    void TearDown() override { SetUp(); }
};

// LC_ALL overrides LC_TIME, which overrides LANG, and with none set the answer is "en_US_POSIX".
// The encoding suffix is dropped, "@calendar=" is kept, and any other modifier such as "@euro" is
// dropped.
TEST_F(LocaleEnvironment, FollowsThePosixOrder) {
    EXPECT_EQ(UserTimeLocale(), "en_US_POSIX");
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(UserTimeLocale(), "de_DE");
    setenv("LC_TIME", "th_TH.UTF-8", 1);
    EXPECT_EQ(UserTimeLocale(), "th_TH");
    setenv("LC_ALL", "ja_JP.UTF-8@calendar=japanese", 1);
    EXPECT_EQ(UserTimeLocale(), "ja_JP@calendar=japanese");
    setenv("LC_ALL", "fr_FR@euro", 1);
    EXPECT_EQ(UserTimeLocale(), "fr_FR");
    // Set but empty, LC_ALL gives way to LC_TIME, which still holds th_TH.
    setenv("LC_ALL", "", 1);  // empty counts as unset
    EXPECT_EQ(UserTimeLocale(), "th_TH");
}

// Real locale data from ICU: the conventions and calendars that matter.
TEST(UserLocale, IcuConventionsOfRealLocales) {
    EXPECT_EQ(TimeConventionsOf("ja_JP"), Conventions(":", false, false, false));
    EXPECT_EQ(TimeConventionsOf("de_DE"), Conventions(":", true, false, false));
    const TTimeConventions english = TimeConventionsOf("en_US");
    EXPECT_TRUE(english.twelveHour);
    EXPECT_FALSE(english.designatorFirst);
    EXPECT_EQ(english.amDesignator, "AM");
    const TTimeConventions korean = TimeConventionsOf("ko_KR");
    EXPECT_TRUE(korean.twelveHour);
    EXPECT_TRUE(korean.designatorFirst);
    // This designator comes from ICU's Korean data, not from the "AM"/"PM" passed in the pattern
    // tests.
    EXPECT_EQ(korean.pmDesignator, "오후");
}

TEST(UserLocale, ShortDateUsesTheLocalesCalendar) {
    const std::string gregorian = ReadClock("ja_JP").shortDate;
    std::smatch m;
    ASSERT_TRUE(std::regex_match(gregorian, m, std::regex("(20\\d\\d)/\\d\\d/\\d\\d"))) << gregorian;
    const int year = std::stoi(m[1]);

    // The Buddhist era counts 543 years more; Thai short dates show two digits.
    const std::string buddhist = ReadClock("th_TH").shortDate;
    char suffix[8];
    // Only the last two digits are compared; a year of 2030 gives 2573 and so the suffix "/73".
    std::snprintf(suffix, sizeof suffix, "/%02d", (year + 543) % 100);
    EXPECT_TRUE(buddhist.ends_with(suffix)) << buddhist;

    // Era calendars show the era's name before the year of the era:
    // Reiwa 1 is 2019, Minguo 1 is 1912.
    const std::pair<const char*, std::string> eras[] = {
        {"ja_JP@calendar=japanese", "令和" + std::to_string(year - 2018) + "/"},
        {"zh_TW@calendar=roc", "民國" + std::to_string(year - 1911) + "/"},
    };
    for (const auto& [locale, start] : eras) {
        const std::string date = ReadClock(locale).shortDate;
        EXPECT_TRUE(date.starts_with(start)) << locale << ": " << date;
    }
    // The Gregorian calendar shows no era in Chinese, Japanese and Korean.
    for (const char* locale : {"ja_JP", "zh_TW", "ko_KR"}) {
        const std::string date = ReadClock(locale).shortDate;
        // The Gregorian year shows as its last two digits somewhere in the date, with no era name
        // before it.
        EXPECT_NE(date.find(std::to_string(year % 100)), std::string::npos) << locale << ": " << date;
        EXPECT_EQ(date.find("令和"), std::string::npos) << locale << ": " << date;
        EXPECT_EQ(date.find("民國"), std::string::npos) << locale << ": " << date;
    }
}

TEST(UserLocale, ClockReadingIsInRange) {
    const TClockReading reading = ReadClock("en_US");
    EXPECT_GE(reading.hour, 0);
    EXPECT_LT(reading.hour, 24);
    EXPECT_GE(reading.minute, 0);
    EXPECT_LT(reading.minute, 60);
    EXPECT_FALSE(reading.shortDate.empty());
}

}  // namespace
}  // namespace harimo::platform
