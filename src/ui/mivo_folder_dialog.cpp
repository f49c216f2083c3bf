/*
 * Keeps asking for a folder until the chosen one holds Mivo's files or the user agrees to go on
 * without them. A cancelled dialog returns an empty string.
 */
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
        // Each new round opens in the folder chosen last.
        folder = QFileDialog::getExistingDirectory(nullptr, QStringLiteral("Mivoのフォルダーを選んでください"), folder);
        if (folder.isEmpty()) return {};
        if (IsMivoFolder(folder.toStdString())) return folder;
        const auto answer = QMessageBox::question(
            nullptr, QString::fromUtf8(form::kApplicationTitle),
            QStringLiteral("このフォルダーにはMivoのファイル（keys フォルダー、キーボードファイル、settings.txt）が"
                           "ありません。\n%1\n\nこのフォルダーで設定を続けますか？")
                .arg(QDir::toNativeSeparators(folder)));
        // Any other answer opens the dialog again.
        if (answer == QMessageBox::Yes) return folder;
    }
}

}  // namespace harimo::ui
