// Recognising the keyboard program's folder, the one Harimo works on.
#pragma once

#include <string>

namespace harimo {

// Whether `folder` holds anything of the keyboard program that Harimo
// touches: the folder "keys", one of the layout files in use, or the
// settings file. Harimo started anywhere else asks for the folder first,
// rather than write a settings file the keyboard program never reads.
bool IsMivoFolder(const std::string& folder);

}  // namespace harimo
