#pragma once

#include <QString>

namespace harimo::ui {

// The installed family for a family that the window definition names. The
// definition names the Windows gothic fonts it was laid out with; here they
// are the IPA fonts of the same design, proportional and fixed-pitch.
QString InstalledFamily(const char* family);

}  // namespace harimo::ui
