// What a path names, asked of the file system without opening anything:
// whether something is there and of which kind, a file's size and when it
// was last written. Reading a file whose kind is not known first could wait
// for ever (a named pipe) or read a device; comparing two copies of a file
// asks which was written last.
#pragma once

#include "platform/os_error.h"

#include <cstdint>
#include <string>

namespace harimo::platform {

enum class TPathKind { Nothing, File, Folder, Other };

struct TPathFacts {
    TPathKind kind = TPathKind::Nothing;
    // With Nothing, why: kErrorFileNotFound when nothing is there (nor the
    // folder it would be in), else the system's error in asking.
    TErrorCode error = kErrorSuccess;
    std::uint64_t size = 0;  // a file's, in bytes
    // A file's last write, in the system's own units from its own start
    // (nanoseconds on Linux, 100 ns on Windows): for telling which of two
    // files was written last, never for showing.
    std::int64_t modified = 0;
};

// The facts of `path` (UTF-8; a symbolic link followed to what it names).
TPathFacts FactsOf(const std::string& path);

}  // namespace harimo::platform
