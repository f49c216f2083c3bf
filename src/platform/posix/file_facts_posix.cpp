/*
 * Reads a path's kind, size and modification time through stat, which follows links; on failure
 * only the error is set.
 */
#include "platform/file_facts.h"

#include <sys/stat.h>

#include <cerrno>

namespace harimo::platform {

TPathFacts FactsOf(const std::string& path) {
    TPathFacts facts;
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        // ENOTDIR, which ErrorCodeFromErrno maps to path not found, counts as file not found here.
        facts.error = errno == ENOENT || errno == ENOTDIR ? kErrorFileNotFound : ErrorCodeFromErrno(errno);
        return facts;
    }
    facts.kind = S_ISREG(st.st_mode) ? TPathKind::File : S_ISDIR(st.st_mode) ? TPathKind::Folder : TPathKind::Other;
    facts.size = static_cast<std::uint64_t>(st.st_size);
    facts.modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    return facts;
}

}  // namespace harimo::platform
