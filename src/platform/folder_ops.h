// Folders and whole files beside the replacements of file_ops.h: what a
// backup of the replaced files needs to make, list, read and tidy its
// folders. Paths are UTF-8 (bytes on Linux), as everywhere in Harimo.
#pragma once

#include "platform/os_error.h"

#include <cstddef>
#include <string>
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

}  // namespace harimo::platform
