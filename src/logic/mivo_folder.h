// Recognising the keyboard program's folder, the one Harimo works on.
#pragma once

#include "platform/os_error.h"

#include <string>

namespace harimo::logic {

// Whether `folder` holds anything of the keyboard program that Harimo
// touches: the folder "keys", one of the layout files in use, or the
// settings file. Harimo started anywhere else asks for the folder first,
// rather than write a settings file the keyboard program never reads.
bool IsMivoFolder(const std::string& folder);

// Whether Harimo may create its files in `folder`, tried the way it writes
// them: the temporary file for the longest name it writes there is created
// and removed again. Told before the first page, so that nobody answers
// eight questions to learn at the end that nothing can be written.
platform::TErrorCode CheckCanWriteMivoFolder(const std::string& folder);

}  // namespace harimo::logic
