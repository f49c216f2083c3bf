#include "mivo_folder_dialog.h"

#include "form1_definition.h"

#include <QFileDialog>
#include <QMessageBox>

namespace harimo::ui {

std::optional<std::string> TQtFolderDialogs::ChooseFolder(const std::string& title, const std::string& startIn) {
    const QString folder = QFileDialog::getExistingDirectory(nullptr, QString::fromStdString(title), QString::fromStdString(startIn));
    if (folder.isEmpty()) return std::nullopt;
    return folder.toStdString();
}

bool TQtFolderDialogs::AskYesNo(const std::string& question) {
    return QMessageBox::question(nullptr, QString::fromUtf8(form::kApplicationTitle), QString::fromStdString(question)) ==
           QMessageBox::Yes;
}

}  // namespace harimo::ui
