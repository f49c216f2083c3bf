// The texts shown for an operating-system error code.
#pragma once

#include "platform/os_error.h"

#include <string>

namespace harimo::logic {

// The message for `code`, in UTF-8, ready for the error box: the named text
// of the code, or "I/O エラー (code)". A period is appended when the text's
// last character sorts after "." - so after the named texts, which end in a
// full-width character, and not after the numbered one, which ends in ")".
std::string ErrorMessage(platform::TErrorCode code);

}  // namespace harimo::logic
