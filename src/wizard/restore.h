// Putting back what Harimo replaced, without the wizard (harimo --restore):
// the newest backup of Mivo's folder, after the user's yes in the system's
// box; and the list of backups (--restore --list).
#pragma once

#include "wizard/dialog.h"
#include "wizard/press_guard.h"

#include <string>

namespace harimo::wizard {

// Asks whether to put the newest backup of `mivoFolder` back, names its
// time and files, and puts it back on yes, telling how it went. The exit
// status: 0 when put back or declined, 1 when there was nothing to put
// back or something could not be.
int RestoreNewest(TFolderDialogs& dialogs, TPressGuard& guard, const std::string& mivoFolder);

// The backups of `mivoFolder` for the terminal, newest first, one line
// each: its folder's name, its time and its files; or the line that there
// is none. With the exit status, 0 or 1.
struct TListing {
    std::string text;
    int status = 0;
};
TListing ListingOf(const std::string& mivoFolder);

}  // namespace harimo::wizard
