// Date and time conventions from the user's regional settings. One reading
// of the clock (GetLocalTime); the short date as the user's own format and
// calendar write it (GetDateFormatEx), era names included where the user's
// calendar has eras; the time from the user's time format, by the same pure
// formatter as on every platform.
#include "platform/user_locale.h"

#include "platform/win32/wide.h"

#include <windows.h>

namespace harimo::platform {
namespace {

using win32::Utf8;
using win32::Wide;

// The locale name for the W functions: the user's own settings for an
// empty name.
struct TLocaleName {
    explicit TLocaleName(const std::string& locale) : wide(Wide(locale)) {}
    LPCWSTR get() const { return wide.empty() ? LOCALE_NAME_USER_DEFAULT : wide.c_str(); }
    std::wstring wide;
};

std::wstring LocaleText(const TLocaleName& locale, LCTYPE type) {
    wchar_t buffer[128];
    const int n = GetLocaleInfoEx(locale.get(), type, buffer, static_cast<int>(std::size(buffer)));
    return n > 0 ? std::wstring(buffer, static_cast<std::size_t>(n - 1)) : std::wstring();
}

}  // namespace

std::string UserTimeLocale() { return {}; }

TTimeConventions TimeConventionsOf(const std::string& locale) {
    const TLocaleName name(locale);
    std::wstring pattern = LocaleText(name, LOCALE_STIMEFORMAT);
    if (pattern.empty()) pattern = L"H:mm:ss";
    const std::u16string pattern16(pattern.begin(), pattern.end());
    return TimeConventionsFromPattern(pattern16, Utf8(LocaleText(name, LOCALE_S1159)),
                                      Utf8(LocaleText(name, LOCALE_S2359)));
}

TLocalTime LocalTimeNow() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

TClockReading ReadClock(const std::string& locale) {
    SYSTEMTIME now;
    GetLocalTime(&now);  // the one reading of the clock
    const TLocaleName name(locale);
    TClockReading reading;
    wchar_t date[128];
    const int n =
        GetDateFormatEx(name.get(), DATE_SHORTDATE, &now, nullptr, date, static_cast<int>(std::size(date)), nullptr);
    if (n > 0) reading.shortDate = Utf8(std::wstring_view(date, static_cast<std::size_t>(n - 1)));
    reading.hour = now.wHour;
    reading.minute = now.wMinute;
    reading.second = now.wSecond;
    return reading;
}

}  // namespace harimo::platform
