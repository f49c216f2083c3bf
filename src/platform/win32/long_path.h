// Paths of any length for the wide-character file functions.
//
// Windows takes a path longer than MAX_PATH (260 characters) everywhere only
// in its extended form, "\\?\C:\..." or "\\?\UNC\server\share\...", which it
// hands to the file system without parsing it. So the path is made whole
// here first: backslashes between folders, "." and ".." resolved, a relative
// path made absolute.
#pragma once

#include <string>
#include <string_view>

namespace harimo::platform::win32 {

// `path` in the extended form, relative paths taken against `currentFolder`
// (itself absolute). A device path ("\\.\...") and a path already extended
// stay as they are.
std::wstring ExtendedPath(std::wstring_view path, std::wstring_view currentFolder);

// A UTF-8 path in the extended form, against the process's current folder:
// the form every file function of Harimo's is called with.
std::wstring FilePath(std::string_view utf8);

// A path without the extended form's prefix, as the user knows it.
std::wstring WithoutExtendedPrefix(std::wstring_view path);

}  // namespace harimo::platform::win32
