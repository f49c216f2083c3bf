/*
 * Maps each TKnownFolder to its KNOWNFOLDERID and asks shell32's SHGetKnownFolderPath for the
 * path. That function is looked up once, on the first call, and kept in a function-local static.
 * When the lookup or the call fails, the result is empty.
 */
#include "platform/win32/known_folders.h"

#include "platform/win32/on_demand.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

namespace harimo::platform::win32 {

std::wstring KnownFolder(TKnownFolder folder) {
    const KNOWNFOLDERID* id = nullptr;
    switch (folder) {
    case TKnownFolder::ProgramFiles: id = &FOLDERID_ProgramFiles; break;
    case TKnownFolder::ProgramFilesX86: id = &FOLDERID_ProgramFilesX86; break;
    case TKnownFolder::Windows: id = &FOLDERID_Windows; break;
    case TKnownFolder::ProgramData: id = &FOLDERID_ProgramData; break;
    case TKnownFolder::LocalAppData: id = &FOLDERID_LocalAppData; break;
    case TKnownFolder::Desktop: id = &FOLDERID_Desktop; break;
    case TKnownFolder::Documents: id = &FOLDERID_Documents; break;
    }
    // Asked only on the way to a file or a search: shell32 is not loaded at start.
    static const auto known = OnDemand<decltype(SHGetKnownFolderPath)>(L"shell32.dll", "SHGetKnownFolderPath");
    PWSTR path = nullptr;
    std::wstring result;
    // KF_FLAG_DONT_VERIFY returns the path without checking that the folder exists.
    if (known && SUCCEEDED(known(*id, KF_FLAG_DONT_VERIFY, nullptr, &path))) result = path;
    // The buffer is released only after its text has been copied into `result`.
    FreeTaskMemory(path);
    return result;
}

}  // namespace harimo::platform::win32
