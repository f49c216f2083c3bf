// The user's conventions for writing a date and a time.
//
// On Linux the locale is the one POSIX names for time formatting (LC_ALL,
// else LC_TIME, else LANG) and its data comes from ICU; on Windows it is the
// user's own regional settings, with whatever the user changed in them.
#pragma once

#include <string>
#include <string_view>

namespace harimo::platform {

// How a time of day is written, as read off the locale's time pattern.
struct TTimeConventions {
    std::string separator = ":";   // between hour, minutes and seconds
    bool hourLeadingZero = false;  // "09" rather than "9"
    bool twelveHour = false;       // hours 13-23 shown as 1-11, 0 as 12
    std::string amDesignator;      // shown for hours 0-11 on a 12-hour clock
    std::string pmDesignator;      // shown for hours 12-23 on a 12-hour clock
    bool designatorFirst = false;  // designator before the time, not after

    bool operator==(const TTimeConventions&) const = default;
};

// One reading of the system clock in local time: the date already formatted
// in the user's short date format (UTF-8), and the fields of the time.
struct TClockReading {
    std::string shortDate;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The local date and time of day, in the Gregorian calendar whatever the
// locale: what a backup folder is named by, so that names sort by time.
struct TLocalTime {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool operator==(const TLocalTime&) const = default;
};
TLocalTime LocalTimeNow();

// The locale for the user's time formatting. Linux: the ICU identifier taken
// from the environment ("ja_JP.UTF-8@calendar=japanese" becomes
// "ja_JP@calendar=japanese"). Windows: empty, which stands for the user's
// own settings.
std::string UserTimeLocale();

// Reads the conventions out of a time pattern, ICU's ("h:mm:ss a") or
// Windows' ("tt h:mm:ss").
TTimeConventions TimeConventionsFromPattern(std::u16string_view pattern, std::string_view am, std::string_view pm);

// The conventions of a locale (an ICU identifier on Linux, a locale name
// such as "en-US" on Windows; empty there for the user's own settings).
TTimeConventions TimeConventionsOf(const std::string& locale);

// Reads the clock once, for the given locale (as above).
TClockReading ReadClock(const std::string& locale);

}  // namespace harimo::platform
