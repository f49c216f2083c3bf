// The command line: harimo [MIVO_FOLDER], --help, --version.
#pragma once

#include <QString>
#include <QStringList>

namespace harimo::ui {

struct TCommandLine {
    enum class TAction { Run, ShowHelp, ShowVersion, Refuse };
    TAction action = TAction::Run;
    QString folder;  // Run: the folder given, made absolute; empty when none was
    QString text;    // ShowHelp, ShowVersion: what to print; Refuse: the one-line reason
};

// Reads the arguments (the program's name first). Qt's own options such as
// -platform are not taken: anything but the folder and the two options is
// refused.
TCommandLine ParseCommandLine(const QStringList& arguments);

}  // namespace harimo::ui
