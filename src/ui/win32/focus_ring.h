// The keyboard focus of a check box without a caption of its own. Windows
// draws a check box's focus rectangle around its caption, so such a box
// shows no focus at all; this one is drawn around the box and the labels
// beside it that name it, on the page that holds them, while the box has
// the focus and the window shows focus cues (a window used only with the
// mouse may hide them, as its other controls do).
#pragma once

#include <windows.h>

#include <vector>

namespace harimo::ui::win32 {

// From now until the box is destroyed. The box and its labels lie on one
// page, with room of a few pixels around them.
void ShowFocusAround(HWND box, std::vector<HWND> labels);

}  // namespace harimo::ui::win32
