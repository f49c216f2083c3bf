// Folders and whole files on Windows, through the extended paths of
// long_path.h as every other file call of Harimo's.
#include "platform/folder_ops.h"

#include "platform/win32/long_path.h"
#include "platform/win32/wide.h"

#include <windows.h>

#include <algorithm>

namespace harimo::platform {
namespace {

using win32::FilePath;

TErrorCode LastError() { return static_cast<TErrorCode>(GetLastError()); }

// The folders (or the files) directly in `folder`, in name order. A
// junction or a symbolic link is a reparse point, and neither.
std::vector<std::string> NamesIn(const std::string& folder, bool folders) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileExW((FilePath(folder) + L"\\*").c_str(), FindExInfoBasic, &found,
                                           folders ? FindExSearchLimitToDirectories : FindExSearchNameMatch, nullptr,
                                           FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring_view name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        const DWORD attributes = found.dwFileAttributes;
        if (attributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)) continue;
        if (((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) == folders) names.push_back(win32::Utf8(name));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// A folder's new entry is written through by NTFS's own journal; Windows
// has no call that flushes a folder's entries for a program.
TErrorCode MakeFolder(const std::string& path) {
    if (!CreateDirectoryW(FilePath(path).c_str(), nullptr)) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_EXISTS ? kErrorAlreadyExists : error;
    }
    return kErrorSuccess;
}

std::vector<std::string> SubFolders(const std::string& folder) { return NamesIn(folder, true); }

std::vector<std::string> FilesIn(const std::string& folder) { return NamesIn(folder, false); }

TErrorCode RemoveFile(const std::string& path) {
    return DeleteFileW(FilePath(path).c_str()) ? kErrorSuccess : LastError();
}

TErrorCode RemoveEmptyFolder(const std::string& path) {
    if (!RemoveDirectoryW(FilePath(path).c_str())) {
        const DWORD error = GetLastError();
        return error == ERROR_DIR_NOT_EMPTY ? kErrorFolderNotEmpty : error;
    }
    return kErrorSuccess;
}

TErrorCode ReadWholeFile(const std::string& path, std::string& content, std::size_t limit) {
    content.clear();
    const HANDLE file = CreateFileW(FilePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return LastError();
    TErrorCode result = kErrorSuccess;
    if (GetFileType(file) != FILE_TYPE_DISK) {
        result = kErrorAccessDenied;
    } else {
        char buffer[65536];
        for (;;) {
            DWORD got = 0;
            if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
                result = LastError();
                break;
            }
            if (got == 0) break;
            if (content.size() + got > limit) {
                result = kErrorFileTooLarge;
                break;
            }
            content.append(buffer, got);
        }
    }
    CloseHandle(file);
    if (result != kErrorSuccess) content.clear();
    return result;
}

// Held open for reading and writing, shared for reading alone: another
// process's open for writing then fails with a sharing violation until the
// handle is closed, which Windows does when the process ends.
TErrorCode THeldFile::Make(const std::string& path, std::string_view content) {
    LetGo();
    const HANDLE file = CreateFileW(FilePath(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_EXISTS ? kErrorAlreadyExists : error;
    }
    DWORD written = 0;
    TErrorCode error = kErrorSuccess;
    if (!WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr)) {
        error = LastError();
    } else if (written != content.size()) {
        error = kErrorDiskFull;
    } else if (!FlushFileBuffers(file)) {
        error = LastError();
    }
    if (error != kErrorSuccess) {
        CloseHandle(file);
        return error;
    }
    handle_ = reinterpret_cast<std::intptr_t>(file);
    return kErrorSuccess;
}

void THeldFile::LetGo() {
    if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
    handle_ = -1;
}

bool IsHeld(const std::string& path) {
    const HANDLE file =
        CreateFileW(FilePath(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_SHARING_VIOLATION;
    CloseHandle(file);
    return false;
}

}  // namespace harimo::platform
