#include "ui/qt/system_dialogs.h"
#include "wizard/messages.h"

#include "form/form1_definition.h"
#include "platform/file_ops.h"
#include "ui/qt/application_icon.h"
#include "ui/qt/fonts.h"
#include "ui/qt/qt_paths.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace harimo::ui::qt {
namespace {

QString Title() { return QString::fromUtf8(form::kApplicationTitle); }

// A button's caption as its text: a & of a folder's name is no mnemonic.
QString Caption(const std::string& text) {
    return QString::fromStdString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

std::optional<std::string> TQtSystemDialogs::ChooseFolder(const std::string& title, const std::string& startIn,
                                                          const std::vector<std::string>& proposed) {
    GiveApplicationIcon();
    // Paths go to Qt and come back through qt_paths.h: a folder whose name
    // Qt cannot hold is opened on the nearest one above it.
    QFileDialog dialog(nullptr, QString::fromStdString(title), QtPath(NearestQtFolder(startIn)));
    dialog.setFont(WindowFont());
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    if (!proposed.empty()) {
        // The folders found head the side list, and the first is shown
        // selected in its parent, so that Enter takes it. A side list is
        // what Qt's own dialog has; the platform's may lack one.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        QList<QUrl> side;
        for (const std::string& folder : proposed) side << QUrl::fromLocalFile(QtPath(folder));
        dialog.setSidebarUrls(side + dialog.sidebarUrls());
        dialog.setDirectory(QtPath(NearestQtFolder(platform::ParentOf(proposed.front()))));
        dialog.selectFile(QFileInfo(QtPath(proposed.front())).fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return SystemPath(dialog.selectedFiles().front());
}

// A line where Harimo was started from a terminal, or its output goes to a
// pipe or a file; a box where it was started from the desktop, which shows
// no output (nothing there, or /dev/null).
void TQtSystemDialogs::Tell(const std::string& text, bool error) {
    FILE* stream = error ? stderr : stdout;
    struct stat st {};
    const bool read =
        fstat(fileno(stream), &st) == 0 && (isatty(fileno(stream)) || S_ISFIFO(st.st_mode) || S_ISREG(st.st_mode));
    if (read) {
        std::fputs(QString::fromStdString(text).toLocal8Bit().constData(), stream);
        return;
    }
    GiveApplicationIcon();
    QMessageBox box(error ? QMessageBox::Warning : QMessageBox::Information, Title(),
                    QString::fromStdString(text).trimmed(), QMessageBox::Ok);
    box.setFont(WindowFont());
    box.exec();
}

bool TQtSystemDialogs::AskYesNo(const std::string& question) {
    GiveApplicationIcon();
    QMessageBox box(QMessageBox::Question, Title(), QString::fromStdString(question),
                    QMessageBox::Yes | QMessageBox::No);
    box.setFont(WindowFont());
    return box.exec() == QMessageBox::Yes;
}

wizard::TFolderAction TQtSystemDialogs::AskWhatToDo(const std::string& instruction, const std::string& detail,
                                                    std::span<const wizard::TFolderAction> actions) {
    GiveApplicationIcon();
    QMessageBox box(QMessageBox::Warning, Title(), QString::fromStdString(instruction));
    box.setFont(WindowFont());
    box.setInformativeText(QString::fromStdString(detail));
    std::map<QAbstractButton*, wizard::TFolderAction> buttons;
    QPushButton* last = nullptr;
    for (const wizard::TFolderAction action : actions) {
        // The last choice (ending) is the box's reject button: Escape and the
        // close box choose it.
        const bool isLast = action == actions.back();
        last = box.addButton(QString::fromUtf8(wizard::CaptionOf(action)),
                             isLast ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
        buttons[last] = action;
        if (action == actions.front()) box.setDefaultButton(last);
    }
    box.setEscapeButton(last);
    box.exec();
    const auto chosen = buttons.find(box.clickedButton());
    return chosen == buttons.end() ? actions.back() : chosen->second;
}

std::size_t TQtSystemDialogs::AskWhich(const std::string& instruction, const std::string& detail,
                                       const std::vector<std::string>& choices) {
    GiveApplicationIcon();
    QMessageBox box(QMessageBox::Question, Title(), QString::fromStdString(instruction));
    box.setFont(WindowFont());
    box.setInformativeText(QString::fromStdString(detail));
    // All of one role, so that they stay in their order; the last is the
    // one Escape and the close box choose.
    std::vector<QAbstractButton*> buttons;
    for (const std::string& choice : choices)
        buttons.push_back(box.addButton(Caption(choice), QMessageBox::ActionRole));
    box.setDefaultButton(static_cast<QPushButton*>(buttons.front()));
    box.setEscapeButton(buttons.back());
    // One below the other: side by side, the folders' long names would not
    // fit on the screen.
    if (auto* row = box.findChild<QDialogButtonBox*>()) row->setOrientation(Qt::Vertical);
    box.exec();
    const auto chosen = std::find(buttons.begin(), buttons.end(), box.clickedButton());
    return chosen == buttons.end() ? buttons.size() - 1 : static_cast<std::size_t>(chosen - buttons.begin());
}

}  // namespace harimo::ui::qt
