// Folders and whole files beside the replacements of file_ops.h: what a
// backup of the replaced files needs to make, list, read and tidy its
// folders. Paths are UTF-8 (bytes on Linux), as everywhere in Harimo.
#pragma once

#include "platform/os_error.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace harimo::platform {

// The system's "already exists" (ERROR_ALREADY_EXISTS) and "folder not
// empty" (ERROR_DIR_NOT_EMPTY).
inline constexpr TErrorCode kErrorAlreadyExists = 183;
inline constexpr TErrorCode kErrorFolderNotEmpty = 145;

// Makes the folder `path` (its parent must exist) and makes its entry
// durable in the parent. kErrorAlreadyExists when anything is there
// already: the name is never shared with another writer.
TErrorCode MakeFolder(const std::string& path);

// The folders directly inside `folder` (their names), in name order.
// Symbolic links and junctions are left out, so that a search never runs in
// a circle or leaves the place it searches. Empty when it cannot be read.
std::vector<std::string> SubFolders(const std::string& folder);

// The regular files directly in `folder` (their names), in name order;
// folders, links and anything else left out. Empty when it cannot be read.
std::vector<std::string> FilesIn(const std::string& folder);

// Removes the file `path` (never a folder).
TErrorCode RemoveFile(const std::string& path);

// Removes the folder `path` when it is empty; kErrorFolderNotEmpty when it
// is not, so that nothing Harimo did not make is ever removed with it.
TErrorCode RemoveEmptyFolder(const std::string& path);

// Reads the whole regular file `path` into `content`; a file longer than
// `limit` bytes is refused with kErrorFileTooLarge.
TErrorCode ReadWholeFile(const std::string& path, std::string& content, std::size_t limit);

// A file that marks work in progress for as long as its maker runs: made
// with its content and held open, so that another process can tell that it
// is held (IsHeld). The system lets go of it when the maker ends, however
// it ends: the mark of a process that was killed is no longer held, with
// no clock to judge by. (POSIX: an flock on the open file; Windows: the
// file open without write sharing.)
class THeldFile {
public:
    THeldFile() = default;
    ~THeldFile() { LetGo(); }
    THeldFile(const THeldFile&) = delete;
    THeldFile& operator=(const THeldFile&) = delete;

    // Makes `path`, where nothing may be yet, with `content` made durable,
    // and holds it. On failure nothing is held (a file may be left).
    TErrorCode Make(const std::string& path, std::string_view content);
    // Lets go of the file (it stays where it is).
    void LetGo();

private:
    std::intptr_t handle_ = -1;  // the descriptor or HANDLE; -1: none
};

// Whether a THeldFile of a running process holds `path`. False when there
// is no such file or its holder has ended; true also where the system
// cannot tell (a file system without locks), so that what may be another
// process's work is never taken for abandoned.
bool IsHeld(const std::string& path);

}  // namespace harimo::platform
