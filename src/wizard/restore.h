// Putting back what Harimo replaced, without the wizard (harimo --restore):
// a backup of Mivo's folder, after the user's yes in the system's box; and
// the list of backups (--restore --list).
#pragma once

#include "wizard/dialog.h"
#include "wizard/press_guard.h"

#include <string>

namespace harimo::wizard {

// Asks whether to put a backup of `mivoFolder` back, names its time and its
// files, and puts it back on yes, telling how it went. The backup is the
// one whose folder is named `named` (--restore=NAME); without a name, the
// one made last whose putting back would change anything (a put-back that
// was undone left a backup of the files as they still are). The box also
// offers the backup made before it, and so on to the oldest. The exit
// status: 0 when put back or declined, 1 when there was nothing to put
// back or something could not be.
int RestoreBackup(TSystemDialogs& dialogs, TPressGuard& guard, const std::string& mivoFolder,
                  const std::string& named = {});

// The backups of `mivoFolder` for the terminal, newest first, one line
// each: its folder's name, its time and its files; or the line that there
// is none. With the exit status, 0 or 1.
struct TListing {
    std::string text;
    int status = 0;
};
TListing ListingOf(const std::string& mivoFolder);

// --restore where no box can be shown (no display): the backup named, or
// the backups there are, and that nothing was changed; status 1. A name of
// no backup is told as RestoreBackup tells it.
TListing WithoutDisplay(const std::string& mivoFolder, const std::string& named);

}  // namespace harimo::wizard
