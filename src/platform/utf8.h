// UTF-8, one character at a time. Pure code, the same on every platform.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace harimo::platform {

// Decodes the character at the start of `s` and sets `length` to its bytes;
// nullopt when the bytes there are not well-formed UTF-8 (overlong forms,
// surrogates and values past U+10FFFF included).
std::optional<char32_t> DecodeUtf8(std::string_view s, std::size_t& length);

std::string EncodeUtf8(char32_t c);

// A path (or any name) as a file manager shows it: its valid UTF-8 as it
// is, each byte that is no part of valid UTF-8 as U+FFFD. A Linux path is
// bytes, and a folder unpacked from an archive made on Windows may carry
// its name in code page 932; the text shown must still be one line of
// UTF-8, while the path itself stays as it is.
std::string ShownPath(std::string_view path);

// Whether two texts are the same but for the case of their ASCII letters,
// as Windows compares the names of its folders ("users", "Users").
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace harimo::platform
