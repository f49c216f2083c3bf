#include "folder_choice.h"

#include "error_messages.h"
#include "form1_definition.h"
#include "mivo_folder.h"
#include "mivo_search.h"
#include "platform/file_ops.h"
#include "platform/utf8.h"

#include <algorithm>

namespace harimo::wizard {
namespace {

using form::TFolderAction;

// The box's text below its instruction: the folder (as a file manager
// shows it), why nothing can be created there, and what that means.
std::string Detail(const std::string& folder, platform::TErrorCode error) {
    std::string reason;
    switch (error) {
    case platform::kErrorAccessDenied:
    case platform::kErrorWriteProtect: reason = form::kNoRightToWriteText; break;
    case platform::kErrorFilenameTooLong: reason = form::kPathTooLongText; break;
    case platform::kErrorFileNotFound:
    case platform::kErrorPathNotFound: reason = form::kFolderGoneText; break;
    default: reason = ErrorMessage(error); break;
    }
    return platform::ShownPath(folder) + "\n\n" + reason + "\n" + form::kCannotWriteExplanation;
}

}  // namespace

std::string ParentOf(const std::string& folder) {
    const std::size_t at = folder.find_last_of("/\\", folder.find_last_not_of("/\\"));
    if (at == std::string::npos) return folder;
    return folder.substr(0, at == 0 || (at == 2 && folder[1] == ':') ? at + 1 : at);
}

TFolderServices SystemFolderServices() {
    return {[] { return FindMivoFolders(platform::SearchEnvironment()); }, CheckCanWriteMivoFolder};
}

std::optional<std::string> AskForMivoFolder(TFolderDialogs& dialogs, TPressGuard& guard, std::string startIn,
                                            std::vector<std::string> proposed) {
    for (;;) {
        guard.Appeared();
        const auto chosen = dialogs.ChooseFolder(form::kChooseFolderTitle, startIn, proposed);
        if (!chosen || chosen->empty()) return std::nullopt;
        // A chooser may give back a name typed for a folder that is not
        // there: it is asked again, from where it was.
        if (platform::CheckFolder(*chosen) != platform::kErrorSuccess) {
            startIn = ParentOf(*chosen);
            proposed.clear();
            continue;
        }
        if (IsMivoFolder(*chosen)) return chosen;
        const std::string_view text = form::kNotAMivoFolderText;
        const std::size_t at = text.find("%1");
        const std::string question =
            std::string(text.substr(0, at)) + platform::ShownPath(*chosen) + std::string(text.substr(at + 2));
        guard.Appeared();
        if (dialogs.AskYesNo(question)) return chosen;
        startIn = *chosen;  // asked again, from where the user was
        proposed.clear();
    }
}

std::optional<std::string> FolderToWorkOn(TFolderDialogs& dialogs, TPressGuard& guard, const std::string& given,
                                          const std::string& current, const TFolderServices& services) {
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
        folder = AskForMivoFolder(dialogs, guard, current, foundFolders());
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
        switch (dialogs.AskWhatToDo(form::kCannotWriteInstruction, Detail(*folder, error), actions)) {
        case TFolderAction::RestartAsAdministrator:
            if (dialogs.RestartAsAdministrator(*folder)) return std::nullopt;  // the new Harimo goes on
            refused.pop_back();  // not started: the same folder is asked about again
            break;
        case TFolderAction::ChooseAnother: {
            std::vector<std::string> others = foundFolders();
            std::erase_if(others, [&refused](const std::string& other) {
                return std::find(refused.begin(), refused.end(), other) != refused.end();
            });
            folder = AskForMivoFolder(dialogs, guard, ParentOf(*folder), others);
            break;
        }
        case TFolderAction::End: return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace harimo::wizard
