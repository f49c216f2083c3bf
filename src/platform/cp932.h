// Code page 932 (Windows Shift_JIS) conversion.
//
// Everything Harimo writes to disk - settings text, layout file names - is
// code page 932. Everything it shows or receives from the window is UTF-8.
// These functions are the only bridge between the two.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace harimo::platform {

struct TCp932Conversion {
    std::string bytes;                      // the converted text, complete only when ok()
    std::optional<char32_t> unconvertible;  // first character that has no code page 932 form
    bool invalidInput = false;              // the UTF-8 input itself was malformed

    bool ok() const { return !unconvertible && !invalidInput; }
};

// Converts UTF-8 to code page 932 without substitution: on the first character
// that code page 932 cannot hold, reports it and returns no bytes.
TCp932Conversion Utf8ToCp932(std::string_view utf8);

// Like Utf8ToCp932, but every character without a code page 932 form becomes
// "?". Used only for text whose exactness does not matter (a comment line).
std::string Utf8ToCp932Lossy(std::string_view utf8);

// Converts code page 932 to UTF-8; an invalid byte sequence becomes U+FFFD.
std::string Cp932ToUtf8(std::string_view cp932);

// For the program's own literals, which are known to be convertible: aborts
// if one is not, since that is a mistake in the source.
std::string Cp932(std::string_view utf8);

}  // namespace harimo::platform
