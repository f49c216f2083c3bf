// What the path of a file or folder says of itself, the same on every system
// but for its separators.
#include "platform/file_ops.h"

namespace harimo::platform {

std::string ParentOf(const std::string& path) {
    const char* separators = kFolderSeparator == '\\' ? "/\\" : "/";
    const std::size_t last = path.find_last_not_of(separators);
    if (last == std::string::npos) return path.empty() ? "." : path.substr(0, 1);  // the root alone
    const std::size_t at = path.find_last_of(separators, last);
    if (at == std::string::npos) return ".";
    if (at == 0) return path.substr(0, 1);
    if (kFolderSeparator == '\\' && at == 2 && path[1] == ':') return path.substr(0, 3);  // "C:\\"
    return path.substr(0, at);
}

}  // namespace harimo::platform
