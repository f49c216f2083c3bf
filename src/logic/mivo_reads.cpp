/*
 * Chooses between a file of the folder and its VirtualStore copy, by the original's kind and by
 * modification time.
 */
#include "logic/mivo_reads.h"

#include "platform/file_facts.h"
#include "platform/file_ops.h"

namespace harimo::logic {

std::string FileMivoReads(const std::string& path) {
    const std::optional<std::string> copy = platform::VirtualStoreCopyOf(path);
    if (!copy) return path;
    const platform::TPathFacts file = platform::FactsOf(path), copied = platform::FactsOf(*copy);
    // A tie goes to the copy, and so does an original that is missing or is no file.
    if (file.kind != platform::TPathKind::File || copied.modified >= file.modified) return *copy;
    return path;
}

}  // namespace harimo::logic
