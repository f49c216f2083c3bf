#include "mivo_folder_dialog.h"

#include "folder_choice.h"
#include "form1_definition.h"
#include "qt_paths.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include <map>

namespace harimo::ui {

std::optional<std::string> TQtFolderDialogs::ChooseFolder(const std::string& title, const std::string& startIn,
                                                          const std::vector<std::string>& proposed) {
    // Paths go to Qt and come back through qt_paths.h: a folder whose name
    // Qt cannot hold is opened on the nearest one above it.
    if (proposed.empty()) {
        const QString folder =
            QFileDialog::getExistingDirectory(nullptr, QString::fromStdString(title), QtPath(NearestQtFolder(startIn)));
        if (folder.isEmpty()) return std::nullopt;
        return SystemPath(folder);
    }
    // The folders found head the side list, and the first is shown selected
    // in its parent, so that Enter takes it. A side list is what Qt's own
    // dialog has; the platform's may lack one.
    QFileDialog dialog(nullptr, QString::fromStdString(title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    const QList<QUrl> own = dialog.sidebarUrls();
    QList<QUrl> side;
    for (const std::string& folder : proposed) side << QUrl::fromLocalFile(QtPath(folder));
    dialog.setSidebarUrls(side + own);
    dialog.setDirectory(QtPath(NearestQtFolder(wizard::ParentOf(proposed.front()))));
    dialog.selectFile(QFileInfo(QtPath(proposed.front())).fileName());
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    // Qt keeps a dialog's side list for the user's next file dialog, in any
    // program: the folders found this time are not to stay in it.
    dialog.setSidebarUrls(own);
    if (!chosen) return std::nullopt;
    return SystemPath(dialog.selectedFiles().front());
}

bool TQtFolderDialogs::AskYesNo(const std::string& question) {
    return QMessageBox::question(nullptr, QString::fromUtf8(form::kApplicationTitle), QString::fromStdString(question)) ==
           QMessageBox::Yes;
}

form::TFolderAction TQtFolderDialogs::AskWhatToDo(const std::string& instruction, const std::string& detail,
                                                  std::span<const form::TFolderAction> actions) {
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(form::kApplicationTitle), QString::fromStdString(instruction));
    box.setInformativeText(QString::fromStdString(detail));
    std::map<QAbstractButton*, form::TFolderAction> buttons;
    QPushButton* last = nullptr;
    for (const form::TFolderAction action : actions) {
        // The last choice (ending) is the box's reject button: Escape and the
        // close box choose it.
        const bool isLast = action == actions.back();
        last = box.addButton(QString::fromUtf8(form::CaptionOf(action)), isLast ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
        buttons[last] = action;
        if (action == actions.front()) box.setDefaultButton(last);
    }
    box.setEscapeButton(last);
    box.exec();
    const auto chosen = buttons.find(box.clickedButton());
    return chosen == buttons.end() ? actions.back() : chosen->second;
}

}  // namespace harimo::ui
