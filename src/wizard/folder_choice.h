// Which folder Harimo works on: the one given on the command line, else the
// current one when it is Mivo's; else the user is asked for it, with the
// folders of Mivo's found on the computer proposed. A folder Harimo cannot
// create its files in is told at once, with the ways out.
#pragma once

#include "logic/mivo_search.h"
#include "platform/os_error.h"
#include "wizard/dialog.h"
#include "wizard/press_guard.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace harimo::wizard {

// What the choice asks of the computer.
struct TFolderServices {
    // The folders of Mivo's found on the computer, searched for only when
    // they are to be proposed.
    std::function<std::vector<std::string>()> findMivoFolders;
    // Whether Harimo may create its files in a folder.
    std::function<platform::TErrorCode(const std::string&)> checkWritable;
    // Where a folder found lies; none: at its path.
    std::function<logic::TMivoPlace(const std::string&)> placeOf;
};
// The real ones: FindMivoFolders, CheckCanWriteMivoFolder and PlaceOf, over
// this computer's places, looked up once.
TFolderServices SystemFolderServices();

// Asks with the folder chooser until the user picks a folder of Mivo's, or
// another one and confirms it; nothing when the user cancels. `proposed`
// are offered the first time. Each box and chooser is told to `guard` as it
// appears.
std::optional<std::string> AskForMivoFolder(TSystemDialogs& dialogs, TPressGuard& guard, std::string startIn,
                                            std::vector<std::string> proposed = {});

// The words that tell where a folder found lies, as the box of several
// names it.
std::string WhereItLies(const logic::TMivoPlace& place);

// `given`: the folder from the command line, made absolute (empty when none
// was given). `current`: the process's current folder. Nothing when the
// user ends it, or when Harimo was started again as administrator (with
// `options`, the command line's options that the new one is to keep).
std::optional<std::string> FolderToWorkOn(TSystemDialogs& dialogs, TPressGuard& guard, const std::string& given,
                                          const std::string& current,
                                          const TFolderServices& services = SystemFolderServices(),
                                          std::span<const std::string> options = {});

}  // namespace harimo::wizard
