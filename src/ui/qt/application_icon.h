// The program's icon for its windows, given once, when the first of them is
// to be drawn or has been: reading it costs the start-up the scan of Qt's
// image plugins, and the task bar can take it a moment after the window.
#pragma once

namespace harimo::ui::qt {

void GiveApplicationIcon();

}  // namespace harimo::ui::qt
