// Code page 932 through the system's own tables (WideCharToMultiByte and
// MultiByteToWideChar with code page 932), which are the ones every other
// Windows program - the keyboard program among them - reads the file with.
// Best fit is off: a character without its own code page 932 form (U+301C
// WAVE DASH, U+2212 MINUS SIGN, ...) is refused, not written as a look-alike.
#include "platform/cp932.h"
#include "platform/utf8.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace harimo::platform {
namespace {

constexpr UINT kCodePage = 932;

std::wstring Utf16Of(char32_t c) {
    if (c < 0x10000) return std::wstring(1, static_cast<wchar_t>(c));
    c -= 0x10000;
    return {static_cast<wchar_t>(0xD800 + (c >> 10)), static_cast<wchar_t>(0xDC00 + (c & 0x3FF))};
}

// The code page 932 bytes of one character, or nothing when it has none.
std::optional<std::string> Cp932Of(char32_t c) {
    const std::wstring wide = Utf16Of(c);
    char bytes[8];
    BOOL usedDefault = FALSE;
    const int n = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                                      bytes, sizeof bytes, nullptr, &usedDefault);
    if (n <= 0 || usedDefault) return std::nullopt;
    return std::string(bytes, static_cast<std::size_t>(n));
}

}  // namespace

TCp932Conversion Utf8ToCp932(std::string_view utf8) {
    TCp932Conversion result;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t length = 0;
        const auto c = DecodeUtf8(utf8.substr(i), length);
        if (!c) {
            result.invalidInput = true;
            break;
        }
        const auto bytes = Cp932Of(*c);
        if (!bytes) {
            result.unconvertible = *c;
            break;
        }
        result.bytes += *bytes;
        i += length;
    }
    if (!result.ok()) result.bytes.clear();
    return result;
}

std::string Utf8ToCp932Lossy(std::string_view utf8) {
    std::string bytes;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t length = 1;
        const auto c = DecodeUtf8(utf8.substr(i), length);
        const auto converted = c ? Cp932Of(*c) : std::nullopt;
        bytes += converted ? *converted : std::string("?");
        i += c ? length : 1;
    }
    return bytes;
}

std::string Cp932ToUtf8(std::string_view cp932) {
    std::string text;
    for (std::size_t i = 0; i < cp932.size();) {
        const auto lead = static_cast<BYTE>(cp932[i]);
        const std::size_t length = IsDBCSLeadByteEx(kCodePage, lead) && i + 1 < cp932.size() ? 2 : 1;
        wchar_t wide[2];
        const int n =
            MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, cp932.data() + i, static_cast<int>(length), wide, 2);
        if (n <= 0) {
            // As on Linux: an invalid sequence is U+FFFD, and only its first
            // byte is passed over, so a valid trail byte is read again.
            text += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        char utf8[8];
        const int m = WideCharToMultiByte(CP_UTF8, 0, wide, n, utf8, sizeof utf8, nullptr, nullptr);
        text.append(utf8, static_cast<std::size_t>(m));
        i += length;
    }
    return text;
}

}  // namespace harimo::platform
