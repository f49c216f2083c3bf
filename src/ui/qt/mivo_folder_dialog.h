// Asking for the keyboard program's folder, when Harimo was started outside it.
#pragma once

#include <QString>

namespace harimo::ui {

// Shows a folder chooser until the user picks a folder of the keyboard
// program, or another one on purpose (after a question). Returns the
// folder, or an empty text when the user cancelled.
QString AskForMivoFolder(const QString& startIn);

}  // namespace harimo::ui
