// File replacement on Windows: a temporary file beside the target, written
// and flushed to the disk (FlushFileBuffers), then moved over the target in
// one step (MoveFileExW with replace and write-through). The error codes are
// the system's own, as GetLastError gives them. Every path goes to the
// system in its extended form (long_path.h), so that a folder deeper than
// MAX_PATH works as any other; a file that Windows' virtualization keeps a
// copy of for the user (virtual_store.h) is replaced together with it.
//
// ReplaceFileW is not used: it leaves the destination missing for a moment
// on some systems and mishandles relative names on others.
#include "platform/file_ops.h"

#include "platform/cp932.h"
#include "platform/win32/long_path.h"
#include "platform/win32/virtual_store.h"
#include "platform/win32/wide.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace harimo::platform {
namespace {

using win32::FilePath;
using win32::Utf8;
using win32::Wide;

// Owns one handle and closes it.
class THandle {
public:
    explicit THandle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    THandle(const THandle&) = delete;
    THandle& operator=(const THandle&) = delete;
    ~THandle() { Close(); }
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    void reset(HANDLE handle) {
        Close();
        handle_ = handle;
    }
    bool Close() {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return handle == INVALID_HANDLE_VALUE || CloseHandle(handle);
    }

private:
    HANDLE handle_;
};

TErrorCode LastError() { return static_cast<TErrorCode>(GetLastError()); }

std::wstring::size_type LastSeparator(const std::wstring& path) { return path.find_last_of(L"\\/"); }

std::wstring DirectoryOf(const std::wstring& path) {
    const auto at = LastSeparator(path);
    return at == std::wstring::npos ? L"." : path.substr(0, at);
}

std::wstring BaseNameOf(const std::wstring& path) {
    const auto at = LastSeparator(path);
    return at == std::wstring::npos ? path : path.substr(at + 1);
}

// The attributes a replaced file keeps of its own. The read-only one is
// refused before anything is written; the archive one is given to every
// file written, as Windows gives it to any file whose content changes, so
// that a backup takes the new content.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// What an existing destination allows; `kept` receives the attributes its
// replacement is to keep (none when there is no file yet). The read-only
// attribute is checked here rather than left to the rename: Windows
// refuses to replace such a file, but not every system that runs Windows
// programs does.
TErrorCode CheckTarget(const std::wstring& target, DWORD& kept) {
    kept = 0;
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND ? kErrorSuccess : error;
    }
    if (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) return kErrorAccessDenied;
    kept = attributes & kKeptAttributes;
    // Opening it for writing fails with a sharing violation (32) while
    // another program holds it open without write sharing: then creating
    // the file anew would fail too.
    THandle probe(CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!probe.valid()) return LastError();
    return kErrorSuccess;
}

// Removes temporary files for `target` that a writer which no longer runs
// left behind (it was killed, or the machine lost power). A running writer
// holds its file open without sharing, so deleting that one fails and it
// stays; failures only mean that a stale file stays.
void RemoveStaleTemporaries(const std::wstring& target) {
    const std::wstring directory = DirectoryOf(target);
    const std::wstring pattern = directory + L"\\" + Wide(kTemporaryPrefix) + BaseNameOf(target) + L"-*";
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        DeleteFileW((directory + L"\\" + found.cFileName).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

// A temporary file beside `target`, open for writing without sharing,
// removed again unless Commit() moves it over the target.
class TTemporaryFile {
public:
    explicit TTemporaryFile(std::wstring target) : target_(std::move(target)) {}
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;
    ~TTemporaryFile() {
        handle_.Close();
        if (!path_.empty()) DeleteFileW(path_.c_str());
    }

    TErrorCode Create() {
        RemoveStaleTemporaries(target_);
        static unsigned counter = 0;
        const std::wstring stem = DirectoryOf(target_) + L"\\" + Wide(kTemporaryPrefix) + BaseNameOf(target_) + L"-" +
                                  std::to_wstring(GetCurrentProcessId()) + L"-";
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::wstring candidate = stem + std::to_wstring(GetTickCount64()) + L"-" + std::to_wstring(++counter);
            handle_.reset(
                CreateFileW(candidate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
            if (handle_.valid()) {
                path_ = candidate;
                return kErrorSuccess;
            }
            if (GetLastError() != ERROR_FILE_EXISTS) return LastError();
        }
        return ERROR_FILE_EXISTS;
    }

    HANDLE handle() const { return handle_.get(); }

    TErrorCode WriteAll(const char* data, std::size_t size) {
        while (size > 0) {
            const DWORD chunk = size > (DWORD{1} << 30) ? (DWORD{1} << 30) : static_cast<DWORD>(size);
            DWORD written = 0;
            if (!WriteFile(handle_.get(), data, chunk, &written, nullptr)) return LastError();
            if (written == 0) return ERROR_DISK_FULL;
            data += written;
            size -= written;
        }
        return kErrorSuccess;
    }

    // Flushes the content to the disk, closes the file, gives it the `kept`
    // attributes of the file it replaces (a new file keeps the normal ones
    // it was created with) and moves it over the target.
    TErrorCode Commit(DWORD kept) {
        if (!FlushFileBuffers(handle_.get())) return LastError();
        if (!handle_.Close()) return LastError();
        if (kept != 0 && !SetFileAttributesW(path_.c_str(), kept | FILE_ATTRIBUTE_ARCHIVE)) return LastError();
        if (!MoveFileExW(path_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return LastError();
        }
        path_.clear();
        return kErrorSuccess;
    }

private:
    std::wstring target_;
    std::wstring path_;
    THandle handle_;
};

// Opens the source of a copy: a file on a disk, never a folder or a device.
TErrorCode OpenSource(const std::wstring& source, THandle& in, BY_HANDLE_FILE_INFORMATION& info) {
    in.reset(CreateFileW(source.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!in.valid()) return LastError();
    if (!GetFileInformationByHandle(in.get(), &info)) return LastError();
    if (GetFileType(in.get()) != FILE_TYPE_DISK || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return kErrorAccessDenied;
    }
    return kErrorSuccess;
}

TErrorCode WriteReplacing(const std::wstring& target, std::string_view content) {
    DWORD kept = 0;
    if (TErrorCode rc = CheckTarget(target, kept)) return rc;
    TTemporaryFile temporary(target);
    if (TErrorCode rc = temporary.Create()) return rc;
    if (TErrorCode rc = temporary.WriteAll(content.data(), content.size())) return rc;
    return temporary.Commit(kept);
}

// Content and last write time go along, as CopyFile takes them; the
// attributes are the destination's own, never the source's: a read-only
// variant would make the file in use read-only, and every later
// installation over it fail.
TErrorCode CopyReplacing(const std::wstring& source, const std::wstring& target) {
    THandle in;
    BY_HANDLE_FILE_INFORMATION info;
    if (TErrorCode rc = OpenSource(source, in, info)) return rc;

    DWORD kept = 0;
    if (TErrorCode rc = CheckTarget(target, kept)) return rc;
    TTemporaryFile temporary(target);
    if (TErrorCode rc = temporary.Create()) return rc;
    std::vector<char> buffer(std::size_t{1} << 20);
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(in.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) return LastError();
        if (got == 0) break;
        if (TErrorCode rc = temporary.WriteAll(buffer.data(), got)) return rc;
    }
    if (!SetFileTime(temporary.handle(), nullptr, nullptr, &info.ftLastWriteTime)) return LastError();
    return temporary.Commit(kept);
}

}  // namespace

bool PathExists(const std::string& path) {
    return GetFileAttributesW(FilePath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

TErrorCode CheckFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(FilePath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return GetLastError() == ERROR_FILENAME_EXCED_RANGE ? kErrorFilenameTooLong : kErrorPathNotFound;
    }
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? kErrorSuccess : kErrorDirectory;
}

std::string AbsolutePath(const std::string& path) { return Utf8(win32::WithoutExtendedPrefix(FilePath(path))); }

TErrorCode CheckCanReplace(const std::string& path) {
    TTemporaryFile temporary(FilePath(path));  // removed again as it goes
    return temporary.Create();
}

// The backslash is this system's separator already; the path only changes
// its encoding, from code page 932 to the UTF-8 that Harimo keeps paths in.
std::string NativePath(std::string_view cp932Path) { return Cp932ToUtf8(cp932Path); }

TErrorCode CheckReplaceable(const std::string& path) {
    const std::wstring target = FilePath(path);
    DWORD unused = 0;
    if (TErrorCode rc = CheckTarget(target, unused)) return rc;
    const auto copy = win32::ExistingVirtualStoreCopy(target);
    return copy ? CheckTarget(*copy, unused) : kErrorSuccess;
}

TErrorCode CheckReadable(const std::string& source) {
    THandle in;
    BY_HANDLE_FILE_INFORMATION info;
    return OpenSource(FilePath(source), in, info);
}

std::optional<std::string> VirtualStoreCopyOf(const std::string& path) {
    const auto copy = win32::ExistingVirtualStoreCopy(FilePath(path));
    if (!copy) return std::nullopt;
    return Utf8(win32::WithoutExtendedPrefix(*copy));
}

// The VirtualStore's copy, when there is one, goes with its file: a copy
// that could not be replaced (read-only, held by a program) stops both
// before anything is written, so that the two never part; it is replaced
// once the file is, and a failure then is told all the same.
TErrorCode WriteFileReplacing(const std::string& path, std::string_view content) {
    const std::wstring target = FilePath(path);
    const auto copy = win32::ExistingVirtualStoreCopy(target);
    DWORD unused = 0;
    if (copy) {
        if (TErrorCode rc = CheckTarget(*copy, unused)) return rc;
    }
    if (TErrorCode rc = WriteReplacing(target, content)) return rc;
    return copy ? WriteReplacing(*copy, content) : kErrorSuccess;
}

TErrorCode CopyFileReplacing(const std::string& source, const std::string& destination) {
    const std::wstring from = FilePath(source), target = FilePath(destination);
    const auto copy = win32::ExistingVirtualStoreCopy(target);
    DWORD unused = 0;
    if (copy) {
        if (TErrorCode rc = CheckTarget(*copy, unused)) return rc;
    }
    if (TErrorCode rc = CopyReplacing(from, target)) return rc;
    return copy ? CopyReplacing(from, *copy) : kErrorSuccess;
}

}  // namespace harimo::platform
