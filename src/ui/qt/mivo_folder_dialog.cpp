#include "mivo_folder_dialog.h"

#include "form1_definition.h"
#include "mivo_folder.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace harimo::ui {

QString AskForMivoFolder(const QString& startIn) {
    QString folder = startIn;
    for (;;) {
        folder = QFileDialog::getExistingDirectory(nullptr, QString::fromUtf8(form::kChooseFolderTitle), folder);
        if (folder.isEmpty()) return {};
        if (IsMivoFolder(folder.toStdString())) return folder;
        const auto answer = QMessageBox::question(
            nullptr, QString::fromUtf8(form::kApplicationTitle),
            QString::fromUtf8(form::kNotAMivoFolderText).arg(QDir::toNativeSeparators(folder)));
        if (answer == QMessageBox::Yes) return folder;
    }
}

}  // namespace harimo::ui
