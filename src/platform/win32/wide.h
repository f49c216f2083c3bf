// UTF-8 and the UTF-16 of the wide-character Windows API.
#pragma once

#include <string>
#include <string_view>

namespace harimo::platform::win32 {

// Paths and texts are UTF-8 inside Harimo; the W functions take UTF-16.
std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

}  // namespace harimo::platform::win32
