#include "wizard/restore.h"

#include "logic/backup.h"
#include "platform/utf8.h"
#include "wizard/messages.h"

namespace harimo::wizard {

int RestoreNewest(TFolderDialogs& dialogs, TPressGuard& guard, const std::string& mivoFolder) {
    const std::string shownFolder = platform::ShownPath(mivoFolder);
    const std::vector<logic::TBackup> backups = logic::ListBackups(mivoFolder);
    // Each box is told to the guard as it appears: the press that started
    // Harimo, held or bounced, answers none of them.
    guard.Appeared();
    if (backups.empty()) {
        dialogs.Tell(kNothingToRestoreText + shownFolder + "\n", true);
        return 1;
    }
    const logic::TBackup& newest = backups.front();
    if (!dialogs.AskYesNo(
            Filled(kRestoreQuestion, {logic::ShownTime(newest.name.time), logic::FileList(newest), shownFolder}))) {
        return 0;
    }
    const logic::TRestoreResult result = logic::Restore(mivoFolder, newest);
    guard.Appeared();
    if (!result.kept.Ok()) {
        dialogs.Tell(logic::BackupFailureMessage(mivoFolder, result.kept) + "\n", true);
        return 1;
    }
    if (!result.failures.empty()) {
        dialogs.Tell(kNotRestoredText + logic::PutBackFailureLines(result.failures) +
                         (result.putBackBegun ? "" : std::string("\n\n") + kNothingChangedText) + "\n",
                     true);
        return 1;
    }
    dialogs.Tell((result.kept.backup ? Filled(kRestoredText, {logic::FolderNameOf(result.kept.backup->name)})
                                     : std::string(kRestoredNothingKeptText)) +
                     "\n",
                 false);
    return 0;
}

TListing ListingOf(const std::string& mivoFolder) {
    const std::string shownFolder = platform::ShownPath(mivoFolder);
    const std::vector<logic::TBackup> backups = logic::ListBackups(mivoFolder);
    if (backups.empty()) return {kNothingToRestoreText + shownFolder + "\n", 1};
    std::string text = Filled(kBackupListHeading, {shownFolder}) + "\n";
    for (const logic::TBackup& backup : backups) {
        text += logic::FolderNameOf(backup.name) + "  " + logic::ShownTime(backup.name.time) + "  " +
                logic::FileList(backup) + "\n";
    }
    return {text, 0};
}

}  // namespace harimo::wizard
