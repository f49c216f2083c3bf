// The places of a Windows computer where the keyboard program's folder is
// put: the program folders, the user's desktop and documents, removable
// drives. A place on a network drive or share is left out.
#include "platform/search_environment.h"

#include "platform/win32/known_folders.h"
#include "platform/win32/wide.h"

#include <windows.h>

namespace harimo::platform {
namespace {

bool IsOnNetwork(const std::wstring& path) {
    if (path.starts_with(L"\\\\")) return true;  // a share
    if (path.size() < 2 || path[1] != L':') return false;
    return GetDriveTypeW((path.substr(0, 2) + L"\\").c_str()) == DRIVE_REMOTE;
}

void AddKnown(std::vector<std::string>& places, win32::TKnownFolder folder) {
    const std::wstring path = win32::KnownFolder(folder);
    if (path.empty() || IsOnNetwork(path)) return;
    const std::string utf8 = win32::Utf8(path);
    for (const std::string& place : places) {
        if (CompareStringOrdinal(win32::Wide(place).c_str(), -1, path.c_str(), -1, TRUE) == CSTR_EQUAL) return;
    }
    places.push_back(utf8);
}

}  // namespace

TSearchEnvironment SearchEnvironment() {
    TSearchEnvironment environment;
    AddKnown(environment.programFolders, win32::TKnownFolder::ProgramFiles);
    AddKnown(environment.programFolders, win32::TKnownFolder::ProgramFilesX86);
    AddKnown(environment.userFolders, win32::TKnownFolder::Desktop);
    AddKnown(environment.userFolders, win32::TKnownFolder::Documents);
    // A drive with no medium in it is left alone: asking for its folders
    // would make some systems ask the user to insert one.
    // (This thread's error mode only: the process's is left as it is.)
    DWORD oldMode = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &oldMode);
    const DWORD drives = GetLogicalDrives();
    for (wchar_t letter = L'A'; letter <= L'Z'; ++letter) {
        if (!(drives & (1u << (letter - L'A')))) continue;
        const std::wstring root = std::wstring(1, letter) + L":\\";
        if (GetDriveTypeW(root.c_str()) != DRIVE_REMOVABLE) continue;
        if (GetVolumeInformationW(root.c_str(), nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0)) {
            environment.removableDrives.push_back(win32::Utf8(root));
        }
    }
    SetThreadErrorMode(oldMode, nullptr);
    return environment;
}

}  // namespace harimo::platform
