// The program's icon for its windows, given once, when the first of them is
// to be drawn or has been: the task bar can take it a moment after the
// window, and the start-up need not wait for it.
#pragma once

namespace harimo::ui::qt {

void GiveApplicationIcon();

}  // namespace harimo::ui::qt
