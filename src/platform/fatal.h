// Stops the program at once for a fault of its own making - a control asked
// for that its window does not have, a window table that contradicts itself
// -, which no user could mend and no code may go on past.
#pragma once

#include <string>

namespace harimo::platform {

// Tells `what` where a developer sees it (standard error; on Windows
// without one, a box) and ends the process abnormally.
[[noreturn]] void Fatal(const std::string& what);

}  // namespace harimo::platform
