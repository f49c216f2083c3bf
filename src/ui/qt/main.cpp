// Harimo: start-up. The command line names the folder to work on (by
// default the current one); started anywhere else than in a folder of the
// keyboard program, Harimo asks for it first. Then the window is created,
// shown and run until it is closed.
#include "form/form1_definition.h"
#include "platform/file_ops.h"
#include "platform/utf8.h"
#include "ui/qt/form1.h"
#include "ui/qt/input_filter.h"
#include "ui/qt/system_dialogs.h"
#include "wizard/command_line.h"
#include "wizard/folder_choice.h"
#include "wizard/messages.h"
#include "wizard/restore.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QSettings>
#include <QStyleHints>
#include <QTranslator>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The arguments after the program's name, as they are: a Linux path is
// bytes, and a folder whose name is no UTF-8 (code page 932, unpacked from
// an archive made on Windows) must reach the file system unchanged. No path
// goes through QString, which would lose such bytes.
std::vector<std::string> Arguments(int argc, char* argv[]) { return {argv + 1, argv + argc}; }

// Qt's file dialogs keep what they last showed (the folder, the side list,
// the view) in the user's QtProject.conf, which every Qt program of the
// user's shares; Harimo touches nothing of the user's. Its settings go to
// where no file can be made, so that they are kept by nobody.
void KeepQtSettingsOutOfHome() {
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
    }
}

// With only a Wayland display, Qt would still try X first and stop there.
void ChooseWaylandWithoutX() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "wayland");
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    using harimo::wizard::TCommandLine;
    // Read before the application exists, so that --help and --version work
    // without a display.
    const TCommandLine commandLine =
        harimo::wizard::ParseCommandLine(Arguments(argc, argv), harimo::platform::CheckFolder);
    switch (commandLine.action) {
    case TCommandLine::TAction::Refuse:
        std::fputs(QString::fromStdString(commandLine.text).toLocal8Bit().constData(), stderr);
        return 2;
    case TCommandLine::TAction::ShowHelp:
    case TCommandLine::TAction::ShowVersion:
        std::fputs(QString::fromStdString(commandLine.text).toLocal8Bit().constData(), stdout);
        return 0;
    case TCommandLine::TAction::ListBackups: {
        const auto listing = harimo::wizard::ListingOf(
            commandLine.folder.empty() ? std::string(".") : harimo::platform::AbsolutePath(commandLine.folder));
        std::fputs(QString::fromStdString(listing.text).toLocal8Bit().constData(),
                   listing.status == 0 ? stdout : stderr);
        return listing.status;
    }
    case TCommandLine::TAction::Run:
    case TCommandLine::TAction::Restore: break;
    }
    const bool restore = commandLine.action == TCommandLine::TAction::Restore;

    // A current folder deeper than Linux can name (over 4096 bytes) has no
    // full path to work with: said in one line, rather than work elsewhere.
    const std::string current = harimo::platform::AbsolutePath(".");
    const std::string given =
        commandLine.folder.empty() ? std::string() : harimo::platform::AbsolutePath(commandLine.folder);
    if (commandLine.folder.empty() ? current.empty() : given.empty()) {
        const std::string folder = commandLine.folder.empty() ? "." : harimo::platform::ShownPath(commandLine.folder);
        std::fputs(
            QString::fromStdString(std::string("harimo: ") + harimo::wizard::kPathTooLongArgumentText + folder + "\n")
                .toLocal8Bit()
                .constData(),
            stderr);
        return 2;
    }

    // Without a display no window can open (Qt would abort, in English):
    // --restore still tells whether there is anything to put back, the
    // wizard says why it does not start.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        const std::string text =
            restore
                ? harimo::wizard::WithoutDisplay(commandLine.folder.empty() ? current : given, commandLine.backup).text
                : std::string("harimo: ") + harimo::wizard::kNoDisplayText + "\n";
        std::fputs(QString::fromStdString(text).toLocal8Bit().constData(), stderr);
        return 1;
    }

    ChooseWaylandWithoutX();
    int qtArgc = 1;  // Qt reads no option of ours
    QApplication app(qtArgc, argv);
    // The name, not the display name: Qt would append a display name to the
    // window caption.
    QApplication::setApplicationName(QString::fromUtf8(harimo::form::kApplicationTitle));
    QApplication::setApplicationVersion(QStringLiteral(HARIMO_FILE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("jp.harimo.Harimo"));
    KeepQtSettingsOutOfHome();
    // The standard dialogs and buttons in Japanese, as the rest of the window.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtTexts);
    }
    // One press, one action, from the first box on.
    harimo::wizard::TPressGuard guard(
        static_cast<std::uint32_t>(std::max(0, QGuiApplication::styleHints()->mouseDoubleClickInterval())));
    harimo::ui::qt::TInputFilter input(guard);

    harimo::ui::qt::TQtSystemDialogs dialogs;
    const std::vector<std::string> options = harimo::wizard::OptionsToPassOn(commandLine);
    const auto folder =
        harimo::wizard::FolderToWorkOn(dialogs, guard, given, current, harimo::wizard::SystemFolderServices(), options);
    if (!folder) return 0;  // cancelled: nothing was touched
    if (restore) return harimo::wizard::RestoreBackup(dialogs, guard, *folder, commandLine.backup);

    harimo::ui::qt::TForm1 form(*folder, input);
    form.show();
    return app.exec();
}
