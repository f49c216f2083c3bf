#pragma once

namespace harimo::ui {

// Maps the window's font families, which exist only on Windows, to the IPA
// fonts with the same metrics idea: proportional and fixed-pitch gothic.
void RegisterFontSubstitutes();

}  // namespace harimo::ui
