/*
 * Fills TPathFacts for a path from one GetFileAttributesExW call on its extended form. On failure
 * only `error` is set: not-found and path-not-found both become kErrorFileNotFound, and any other
 * code is kept as the system gives it.
 */
#include "platform/file_facts.h"

#include "platform/win32/long_path.h"

#include <windows.h>

namespace harimo::platform {

TPathFacts FactsOf(const std::string& path) {
    TPathFacts facts;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(win32::FilePath(path).c_str(), GetFileExInfoStandard, &data)) {
        const DWORD error = GetLastError();
        facts.error = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? kErrorFileNotFound : error;
        return facts;
    }
    // The directory flag is tested first, then the device flag; everything else is a plain file.
    facts.kind = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? TPathKind::Folder
                 : (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE)  ? TPathKind::Other
                                                                    : TPathKind::File;
    // The two 32-bit halves make one 64-bit size.
    facts.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    // This is the raw FILETIME count of 100-nanosecond ticks since 1601, stored without
    // conversion.
    facts.modified = static_cast<std::int64_t>((static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                                               data.ftLastWriteTime.dwLowDateTime);
    return facts;
}

}  // namespace harimo::platform
