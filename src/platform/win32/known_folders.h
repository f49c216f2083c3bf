// The folders Windows keeps for programs and for each user, from the system
// (SHGetKnownFolderPath) rather than from environment variables, which any
// program can change for its children.
#pragma once

#include <string>

namespace harimo::platform::win32 {

enum class TKnownFolder { ProgramFiles, ProgramFilesX86, Windows, ProgramData, LocalAppData, Desktop, Documents };

// The folder's path, as the user knows it; empty where the system has none.
std::wstring KnownFolder(TKnownFolder folder);

}  // namespace harimo::platform::win32
