#pragma once

#include <QFont>
#include <QString>

namespace harimo::ui::qt {

// The installed family for a family that the window definition names. The
// definition names the Windows gothic fonts it was laid out with; here they
// are the IPA fonts of the same design, proportional and fixed-pitch.
QString InstalledFamily(const char* family);

// The window's own font, the layout's proportional gothic at its size. Qt
// gives a window of its own (a message box, a chooser) the application's
// font, not its parent's: each of Harimo's is given this one.
QFont WindowFont();

}  // namespace harimo::ui::qt
