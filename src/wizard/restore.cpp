/*
 * Runs the restore flow outside the wizard. RestoreBackup reads the backup list, picks a starting
 * backup (the one named, or the newest whose put-back would change something), then walks toward
 * older ones, asking in the system box at each step whether to put it back, go to the next older
 * one, or end. A yes goes to PutBackTelling, which calls logic::Restore and reports the outcome in
 * one more box. ListingOf builds the terminal text for all backups, and WithoutDisplay checks the
 * name and then reuses that text. The guard is told after every box appears, so one press answers
 * one box.
 */
#include "wizard/restore.h"

#include "logic/backup.h"
#include "platform/utf8.h"
#include "wizard/messages.h"

#include <algorithm>

namespace harimo::wizard {
namespace {

// Joins the names with ", " and marks VirtualStore copies. An empty list gives an empty string.
std::string NamesOf(const std::vector<logic::TKeptFile>& files) {
    std::string names;
    for (const logic::TKeptFile& file : files) {
        names += (names.empty() ? "" : ", ") + file.name + (file.virtualStore ? "（VirtualStoreのコピー）" : "");
    }
    return names;
}

// What the question box says below its instruction.
std::string DetailOf(const logic::TBackup& backup, const std::string& shownFolder) {
    // The files line and the removals line each appear only when their list is non-empty, with a
    // line break between them when both do. The folder line always follows after a blank line.
    std::string detail;
    if (!backup.files.empty()) detail = Filled(kRestoreFilesText, {logic::FileList(backup)});
    if (!backup.madeNew.empty()) {
        if (!detail.empty()) detail += '\n';
        detail += Filled(kRestoreRemovesText, {logic::MadeNewList(backup)});
    }
    return detail + "\n\n" + Filled(kRestoreFolderText, {shownFolder});
}

// Puts `backup` back and tells how it went. The box that asked was told to
// the guard as it closed; no event reaches the guard while the files go
// back, so nothing more is to be told before the box that tells.
int PutBackTelling(TSystemDialogs& dialogs, const std::string& mivoFolder, const logic::TBackup& backup) {
    const logic::TRestoreResult result = logic::Restore(mivoFolder, backup);
    // When result.kept reports failure, its message is shown and nothing else in the result is
    // read.
    if (!result.kept.Ok()) {
        dialogs.Tell(logic::BackupFailureMessage(mivoFolder, result.kept) + "\n", true);
        return 1;
    }
    // Three endings. Nothing was begun, so nothing changed. Or all the changes were undone. Or
    // some could not be undone, and the text then names the kept backup's folder and lists what is
    // still changed.
    if (!result.failures.empty()) {
        std::string text = kNotRestoredText + logic::PutBackFailureLines(result.failures) + "\n\n";
        if (!result.putBackBegun) {
            text += kNothingChangedText;
        } else if (result.notUndone.empty()) {
            text += kRestoreUndoneText;
        } else {
            text += Filled(kRestoreNotUndoneText,
                           {logic::kBackupFolderName, logic::FolderNameOf(result.kept.backup->name)}) +
                    logic::PutBackFailureLines(result.notUndone);
        }
        dialogs.Tell(text + "\n", true);
        return 1;
    }
    // On success, status 0 and the folder that now holds the files as they were before.
    dialogs.Tell(Filled(kRestoredText, {logic::FolderNameOf(result.kept.backup->name)}) + "\n", false);
    return 0;
}

}  // namespace

int RestoreBackup(TSystemDialogs& dialogs, TPressGuard& guard, const std::string& mivoFolder,
                  const std::string& named) {
    const std::string shownFolder = platform::ShownPath(mivoFolder);
    const std::vector<logic::TBackup> backups = logic::ListBackups(mivoFolder);
    // Each box is told to the guard as it appears: the press that started
    // Harimo, held or bounced, answers none of them.
    guard.Appeared();
    if (backups.empty()) {
        dialogs.Tell(kNothingToRestoreText + shownFolder + "\n", true);
        return 1;
    }
    std::size_t at = 0;
    // A name that matches no backup's folder ends with status 1 before any question is asked.
    if (!named.empty()) {
        const auto found = std::find_if(backups.begin(), backups.end(), [&named](const logic::TBackup& backup) {
            return logic::FolderNameOf(backup.name) == named;
        });
        if (found == backups.end()) {
            dialogs.Tell(Filled(kNoSuchBackupText, {named, shownFolder}) + "\n", true);
            return 1;
        }
        at = static_cast<std::size_t>(found - backups.begin());
    } else {
        // A backup of the files as they are (made by a put-back that was
        // undone) would change nothing: the way back is the one before it.
        while (at + 1 < backups.size() && logic::IsInPlace(mivoFolder, backups[at])) ++at;
    }
    // The loop only advances when the older choice was taken, and that choice is offered only when
    // backups[at + 1] exists. So `at` never runs past the end.
    for (;; ++at) {
        const logic::TBackup& backup = backups[at];
        const bool older = at + 1 < backups.size();
        std::vector<std::string> choices;
        const std::vector<logic::TKeptFile> missing = logic::MissingFiles(backup);
        const std::string time = logic::ShownTime(backup.name.time);
        std::string instruction, detail;
        // An incomplete backup offers no restore choice, only an older backup or the end. When it
        // is also the oldest, the user is told and the status is 1.
        if (missing.empty()) {
            instruction = Filled(kRestoreInstruction, {time});
            detail = DetailOf(backup, shownFolder);
            choices.push_back(kRestoreChoice);
        } else {
            instruction = Filled(kBackupIncompleteText, {time, NamesOf(missing)});
            if (!older) {
                dialogs.Tell(instruction + "\n" + kNothingChangedText + "\n", true);
                return 1;
            }
        }
        if (older) choices.push_back(Filled(kOlderBackupChoice, {logic::ShownTime(backups[at + 1].name.time)}));
        choices.push_back(kEndChoice);
        const std::size_t choice = dialogs.AskWhich(instruction, detail, choices);
        guard.Appeared();
        // Choices are told apart by their text. The last choice is always kEndChoice, and anything
        // else is the older choice.
        if (choices[choice] == kRestoreChoice) return PutBackTelling(dialogs, mivoFolder, backup);
        if (choice + 1 == choices.size()) return 0;
    }
}

TListing ListingOf(const std::string& mivoFolder) {
    const std::string shownFolder = platform::ShownPath(mivoFolder);
    const std::vector<logic::TBackup> backups = logic::ListBackups(mivoFolder);
    // Uses the same text and status 1 as RestoreBackup when there is no backup.
    if (backups.empty()) return {kNothingToRestoreText + shownFolder + "\n", 1};
    std::string text = Filled(kBackupListHeading, {shownFolder}) + "\n";
    for (const logic::TBackup& backup : backups) {
        text += logic::FolderNameOf(backup.name) + "  " + logic::ShownTime(backup.name.time) + "  " +
                logic::FileList(backup);
        if (!backup.madeNew.empty()) {
            // The two-space separator is added only when a files list came before the removals.
            if (!backup.files.empty()) text += "  ";
            text += Filled(kListRemovesText, {logic::MadeNewList(backup)});
        }
        if (logic::IsInPlace(mivoFolder, backup)) text += std::string("  ") + kListInPlaceText;
        text += "\n";
    }
    return {text, 0};
}

// The status is 1 even when the listing succeeded. The note that nothing was asked is appended
// only when backups were listed.
TListing WithoutDisplay(const std::string& mivoFolder, const std::string& named) {
    if (!named.empty()) {
        const std::vector<logic::TBackup> backups = logic::ListBackups(mivoFolder);
        const bool found = std::any_of(backups.begin(), backups.end(), [&named](const logic::TBackup& backup) {
            return logic::FolderNameOf(backup.name) == named;
        });
        if (!found) return {Filled(kNoSuchBackupText, {named, platform::ShownPath(mivoFolder)}) + "\n", 1};
    }
    TListing listing = ListingOf(mivoFolder);
    if (listing.status == 0) listing.text += std::string(kNoDisplayToAskText) + "\n";
    return {listing.text, 1};
}

}  // namespace harimo::wizard
