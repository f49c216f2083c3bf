#include "wizard/folder_choice.h"
#include "wizard/messages.h"

#include "form/form1_definition.h"
#include "logic/error_messages.h"
#include "logic/mivo_folder.h"
#include "logic/mivo_search.h"
#include "platform/file_ops.h"
#include "platform/utf8.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string_view>

namespace harimo::wizard {
namespace {

using logic::CheckCanWriteMivoFolder;
using logic::ErrorMessage;
using logic::FindMivoFolders;
using logic::IsMivoFolder;
using logic::PlaceOf;
using logic::TMivoPlace;

// The box's text below its instruction: the folder (as a file manager
// shows it), why nothing can be created there, and what that means.
std::string Detail(const std::string& folder, platform::TErrorCode error) {
    std::string reason;
    switch (error) {
    case platform::kErrorAccessDenied:
    case platform::kErrorWriteProtect: reason = kNoRightToWriteText; break;
    case platform::kErrorFilenameTooLong: reason = kPathTooLongText; break;
    case platform::kErrorFileNotFound:
    case platform::kErrorPathNotFound: reason = kFolderGoneText; break;
    default: reason = ErrorMessage(error); break;
    }
    return platform::ShownPath(folder) + "\n\n" + reason + "\n" + kCannotWriteExplanation;
}

// With several folders of Mivo's found, a box tells them apart first: a
// button for each, named by where it lies, then another folder (the
// chooser, with them in its side list) or the end. One or none: the
// chooser at once.
std::optional<std::string> AskAmongFound(TSystemDialogs& dialogs, TPressGuard& guard, const std::string& startIn,
                                         const std::vector<std::string>& found, const TFolderServices& services) {
    if (found.size() < 2) return AskForMivoFolder(dialogs, guard, startIn, found);
    std::vector<std::string> choices;
    for (const std::string& folder : found) {
        choices.push_back(services.placeOf ? WhereItLies(services.placeOf(folder)) : folder);
    }
    choices.push_back(CaptionOf(TFolderAction::ChooseAnother));
    choices.push_back(CaptionOf(TFolderAction::End));
    guard.Appeared();
    const std::size_t chosen = dialogs.AskWhich(kSeveralMivoInstruction, kSeveralMivoExplanation, choices);
    if (chosen < found.size()) return found[chosen];
    if (chosen == found.size()) return AskForMivoFolder(dialogs, guard, startIn, found);
    return std::nullopt;
}

}  // namespace

std::string WhereItLies(const logic::TMivoPlace& place) {
    const std::string container = platform::ShownPath(place.container), inside = platform::ShownPath(place.inside);
    switch (place.kind) {
    case TMivoPlace::TKind::WinePrefix: return Filled(kInWinePrefixText, {container, inside});
    case TMivoPlace::TKind::Medium:
        if (inside.empty()) return Filled(kMediumItselfText, {container});
        return Filled(kOnMediumText, {container, inside});
    case TMivoPlace::TKind::Path: break;
    }
    return inside;
}

TFolderServices SystemFolderServices() {
    const auto looked = std::make_shared<std::optional<platform::TSearchEnvironment>>();
    const auto places = [looked]() -> const platform::TSearchEnvironment& {
        if (!*looked) *looked = platform::SearchEnvironment();
        return **looked;
    };
    return {[places] { return FindMivoFolders(places()); }, CheckCanWriteMivoFolder,
            [places](const std::string& folder) { return PlaceOf(folder, places()); }};
}

std::optional<std::string> AskForMivoFolder(TSystemDialogs& dialogs, TPressGuard& guard, std::string startIn,
                                            std::vector<std::string> proposed) {
    for (;;) {
        guard.Appeared();
        const auto chosen = dialogs.ChooseFolder(kChooseFolderTitle, startIn, proposed);
        if (!chosen || chosen->empty()) return std::nullopt;
        // A chooser may give back a name typed for a folder that is not
        // there: it is asked again, from where it was.
        if (platform::CheckFolder(*chosen) != platform::kErrorSuccess) {
            startIn = platform::ParentOf(*chosen);
            proposed.clear();
            continue;
        }
        if (IsMivoFolder(*chosen)) return chosen;
        guard.Appeared();
        if (dialogs.AskYesNo(Filled(kNotAMivoFolderText, {platform::ShownPath(*chosen)}))) return chosen;
        startIn = *chosen;  // asked again, from where the user was
        proposed.clear();
    }
}

std::optional<std::string> FolderToWorkOn(TSystemDialogs& dialogs, TPressGuard& guard, const std::string& given,
                                          const std::string& current, const TFolderServices& services,
                                          std::span<const std::string> options) {
    // Searched for once, when first needed.
    std::optional<std::vector<std::string>> found;
    const auto foundFolders = [&] {
        if (!found) found = services.findMivoFolders();
        return *found;
    };
    std::optional<std::string> folder;
    if (!given.empty()) {
        folder = given;
    } else if (IsMivoFolder(current)) {
        folder = current;
    } else {
        folder = AskAmongFound(dialogs, guard, current, foundFolders(), services);
    }
    std::vector<std::string> refused;
    while (folder) {
        const platform::TErrorCode error = services.checkWritable(*folder);
        if (error == platform::kErrorSuccess) return folder;
        refused.push_back(*folder);
        std::vector<TFolderAction> actions;
        // More rights help where rights were missing, and only there.
        if (error == platform::kErrorAccessDenied && dialogs.CanRestartAsAdministrator()) {
            actions.push_back(TFolderAction::RestartAsAdministrator);
        }
        actions.push_back(TFolderAction::ChooseAnother);
        actions.push_back(TFolderAction::End);
        guard.Appeared();
        switch (dialogs.AskWhatToDo(kCannotWriteInstruction, Detail(*folder, error), actions)) {
        case TFolderAction::RestartAsAdministrator:
            if (dialogs.RestartAsAdministrator(*folder, options)) return std::nullopt;  // the new Harimo goes on
            refused.pop_back();  // not started: the same folder is asked about again
            break;
        case TFolderAction::ChooseAnother: {
            std::vector<std::string> others = foundFolders();
            std::erase_if(others, [&refused](const std::string& other) {
                return std::find(refused.begin(), refused.end(), other) != refused.end();
            });
            folder = AskAmongFound(dialogs, guard, platform::ParentOf(*folder), others, services);
            break;
        }
        case TFolderAction::End: return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace harimo::wizard
