// Which folder Harimo works on: the one given on the command line, else the
// current one when it is Mivo's; else the user is asked for it.
#pragma once

#include "dialog.h"

#include <optional>
#include <string>

namespace harimo::wizard {

// Asks with the folder chooser until the user picks a folder of Mivo's, or
// another one and confirms it; nothing when the user cancels.
std::optional<std::string> AskForMivoFolder(TFolderDialogs& dialogs, std::string startIn);

// `given`: the folder from the command line, made absolute (empty when none
// was given). `current`: the process's current folder.
std::optional<std::string> FolderToWorkOn(TFolderDialogs& dialogs, const std::string& given, const std::string& current);

}  // namespace harimo::wizard
