// Replacing files without ever leaving a damaged one behind.
//
// Both operations write into a temporary file beside the destination, make it
// durable, and rename it over the destination. Until that rename the
// destination is untouched; after it, the destination is complete. A failure
// at any step removes the temporary file and reports an error code.
#pragma once

#include "platform/os_error.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace harimo::platform {

// Turns a path of the program's own form - code page 932, backslash between
// folders, relative to the current folder - into a path for this system.
// The separator is replaced after decoding, because in code page 932 the
// byte 0x5C is also the second byte of many double-byte characters.
std::string NativePath(std::string_view cp932Path);

// The separator this system puts between folders, for paths that are shown
// to the user or handed to the system's dialogs.
#ifdef _WIN32
inline constexpr char kFolderSeparator = '\\';
#else
inline constexpr char kFolderSeparator = '/';
#endif

// Whether anything (a file, a folder, a link) exists at `path`.
bool PathExists(const std::string& path);

// Whether `path` names a folder: kErrorSuccess; kErrorDirectory when it
// names something else (a file); kErrorFilenameTooLong when the path is
// longer than this system takes; kErrorPathNotFound otherwise.
TErrorCode CheckFolder(const std::string& path);

// The folder that holds `path`: what comes before its last separator
// (separators at its end aside), a root kept whole ("/", "C:\\"); "." for
// a name without a folder. On Windows either separator counts.
std::string ParentOf(const std::string& path);

// `path` made absolute from the current folder, with "." and ".." resolved
// by name and no separator at its end. On Linux the path is bytes and stays
// so: a name that is no UTF-8 (code page 932, as an archive made on
// Windows unpacks) is kept as it is. Empty for a relative path when the
// current folder has no name the system can give (deeper than Linux's 4096
// bytes).
std::string AbsolutePath(const std::string& path);

// Whether a replacement of `path` could begin: creates the temporary file it
// would create beside `path` and removes it again; `path` itself is not
// touched. This is how Harimo learns that a folder refuses new files: by
// trying, since permission bits and attributes do not tell it on every file
// system (FUSE, NTFS through ntfs-3g, network shares, Windows' access lists).
TErrorCode CheckCanReplace(const std::string& path);

// Whether `path` could be replaced now without writing anything: a
// destination that does not exist yet, or one that is neither read-only
// nor locked (on Windows its VirtualStore copy too). Nothing is created:
// CheckCanReplace tells whether the folder takes new files.
TErrorCode CheckReplaceable(const std::string& path);

// Whether `source` is a regular file that can be opened for reading: what
// a copy needs of its source before anything is replaced.
TErrorCode CheckReadable(const std::string& source);

// Where Windows keeps its VirtualStore copy of `path` for the keyboard
// program, when such a copy exists (virtual_store.h); never on POSIX.
std::optional<std::string> VirtualStoreCopyOf(const std::string& path);

// A replaced file keeps what it was given: on POSIX its permission bits
// (set-user-ID and set-group-ID dropped), its group where the user may give
// it that group (else its group's bits fall to those of others, so that
// the new group gets no more than anyone), and for root its owner too; on
// Windows its hidden, system and not-indexed attributes. A file made new
// gets what the folder gives new files: the permission bits the umask
// allows and the group the folder gives; on Windows normal attributes.

// Replaces (or creates) `path` with `content`. A destination that is
// read-only or locked by another process is refused before anything is
// written. A symbolic link is followed: the file it points to is replaced.
TErrorCode WriteFileReplacing(const std::string& path, std::string_view content);

// Copies `source` over `destination`, taking along the source's content and
// modification time, never its permissions or attributes: a read-only
// variant does not make the file in use read-only. Refuses a read-only or
// locked destination, and a source that is not a regular file (a folder, a
// named pipe, a device), which could not be copied or would make the copy
// wait for ever.
TErrorCode CopyFileReplacing(const std::string& source, const std::string& destination);

// The prefix of the temporary files these functions create beside their
// destination; exposed so that tests can check none is left behind.
inline constexpr std::string_view kTemporaryPrefix = ".harimo-tmp-";

}  // namespace harimo::platform
