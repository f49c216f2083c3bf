// Which copy of a file of Mivo's folder holds what Mivo uses now.
#pragma once

#include <string>

namespace harimo::logic {

// `path` (a file of Mivo's folder, UTF-8), or its VirtualStore copy on
// Windows where that is the newer. A Mivo that Windows virtualizes (an old
// program in Program Files, run without administrator rights) reads the
// copy whenever there is one, and one that is not virtualized reads the
// file; Harimo cannot tell which Mivo it is, and takes the one written last:
// the copy when it is at least as new as the file, or when the file itself
// is missing.
std::string FileMivoReads(const std::string& path);

}  // namespace harimo::logic
