// Date and time conventions from ICU.
#include "platform/user_locale.h"

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

#include <cstdlib>
#include <ctime>
#include <memory>

namespace harimo::platform {
namespace {

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string utf8;
    text.toUTF8String(utf8);
    return utf8;
}

// "ja_JP.UTF-8@calendar=japanese" -> "ja_JP@calendar=japanese". A POSIX
// modifier without "=" (such as "@euro") names no ICU keyword and is dropped.
std::string IcuLocaleFromPosix(std::string posix) {
    // Examples: "de_DE.UTF-8@euro" loses ".UTF-8" and then "@euro", giving "de_DE". "C.UTF-8"
    // becomes "C" and then "en_US_POSIX".
    std::string modifier;
    if (const auto at = posix.find('@'); at != std::string::npos) {
        modifier = posix.substr(at);
        posix.erase(at);
        if (modifier.find('=') == std::string::npos) modifier.clear();
    }
    if (const auto dot = posix.find('.'); dot != std::string::npos) posix.erase(dot);
    // An unset locale, "C" or "POSIX" becomes ICU's en_US_POSIX, while any calendar modifier is
    // still appended.
    if (posix.empty() || posix == "C" || posix == "POSIX") posix = "en_US_POSIX";
    return posix + modifier;
}

// ICU's short date on an era calendar writes the era's narrow form, a single
// letter ("R8/12/16" on the Japanese calendar), where the user's short date
// is to show the era's name ("令和8/12/16"). Turns every narrow era field
// (GGGGG) of the pattern into the abbreviated name (G); quoted text stays.
icu::UnicodeString WithEraNames(const icu::UnicodeString& pattern) {
    icu::UnicodeString result;
    bool quoted = false;
    // Walks the pattern in runs of one repeated character, so that "GGGGG" is replaced only as a
    // whole run of exactly five. "GGGG" or "GGGGGG" is copied unchanged.
    for (int32_t i = 0; i < pattern.length();) {
        const char16_t c = pattern[i];
        // Each quote flips the state on its own, so a doubled quote ('') flips twice and leaves it
        // as it was.
        if (c == u'\'') {
            quoted = !quoted;
            result += c;
            ++i;
            continue;
        }
        int32_t run = 1;
        while (i + run < pattern.length() && pattern[i + run] == c) ++run;
        // For example, "GGGGGy/M/d" becomes "Gy/M/d", while "'GGGGG'" stays literal text.
        if (!quoted && c == u'G' && run == 5) {
            result += u'G';
        } else {
            result.append(pattern, i, run);
        }
        i += run;
    }
    return result;
}

}  // namespace

std::string UserTimeLocale() {
    // The POSIX order of precedence applies: the first variable that is set and not empty decides,
    // and with none set the result is en_US_POSIX.
    for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return IcuLocaleFromPosix(value);
    }
    return IcuLocaleFromPosix("");
}

TTimeConventions TimeConventionsOf(const std::string& locale) {
    const icu::Locale icuLocale(locale.c_str());
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(icuLocale, status));
    // The skeleton "jms" asks for hour, minute and second in the locale's preferred hour cycle
    // (12- or 24-hour). "H:mm:ss" is used when the generator cannot be made or cannot answer.
    icu::UnicodeString pattern =
        U_SUCCESS(status) ? generator->getBestPattern(u"jms", status) : icu::UnicodeString(u"H:mm:ss");
    if (U_FAILURE(status)) pattern = u"H:mm:ss";

    status = U_ZERO_ERROR;
    icu::DateFormatSymbols symbols(icuLocale, status);
    // These stay as they are unless the locale gives at least two AM/PM strings.
    std::string am = "AM", pm = "PM";
    if (U_SUCCESS(status)) {
        int32_t count = 0;
        const icu::UnicodeString* strings = symbols.getAmPmStrings(count);
        if (count >= 2) {
            am = ToUtf8(strings[0]);
            pm = ToUtf8(strings[1]);
        }
    }
    // The view points into pattern's own buffer, which lives until this call returns.
    return TimeConventionsFromPattern(
        std::u16string_view(pattern.getBuffer(), static_cast<std::size_t>(pattern.length())), am, pm);
}

TLocalTime LocalTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // struct tm counts years from 1900 and months from 0, so tm_mon 0 becomes month 1.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

TClockReading ReadClock(const std::string& locale) {
    const icu::Locale icuLocale(locale.c_str());
    const UDate now = icu::Calendar::getNow();  // the one reading of the clock

    TClockReading reading;
    std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, icuLocale));
    // Only a SimpleDateFormat exposes its pattern for rewriting; any other formatter keeps ICU's
    // own short date.
    if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format.get())) {
        icu::UnicodeString pattern;
        simple->applyPattern(WithEraNames(simple->toPattern(pattern)));
    }
    // With no formatter, shortDate keeps TClockReading's default.
    if (format) {
        icu::UnicodeString date;
        format->format(now, date);
        reading.shortDate = ToUtf8(date);
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(icuLocale, status));
    if (U_SUCCESS(status)) {
        // The time is taken from the same `now` as the date, so date and time cannot disagree
        // across midnight. UCAL_HOUR_OF_DAY gives 0 to 23.
        calendar->setTime(now, status);
        reading.hour = calendar->get(UCAL_HOUR_OF_DAY, status);
        reading.minute = calendar->get(UCAL_MINUTE, status);
        reading.second = calendar->get(UCAL_SECOND, status);
    }
    return reading;
}

}  // namespace harimo::platform
