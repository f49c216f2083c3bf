#include "folder_choice.h"

#include "form1_definition.h"
#include "mivo_folder.h"

namespace harimo::wizard {

std::optional<std::string> AskForMivoFolder(TFolderDialogs& dialogs, std::string startIn) {
    for (;;) {
        const auto chosen = dialogs.ChooseFolder(form::kChooseFolderTitle, startIn);
        if (!chosen || chosen->empty()) return std::nullopt;
        if (IsMivoFolder(*chosen)) return chosen;
        const std::string_view text = form::kNotAMivoFolderText;
        const std::size_t at = text.find("%1");
        const std::string question = std::string(text.substr(0, at)) + *chosen + std::string(text.substr(at + 2));
        if (dialogs.AskYesNo(question)) return chosen;
        startIn = *chosen;  // asked again, from where the user was
    }
}

std::optional<std::string> FolderToWorkOn(TFolderDialogs& dialogs, const std::string& given, const std::string& current) {
    if (!given.empty()) return given;
    if (IsMivoFolder(current)) return current;
    return AskForMivoFolder(dialogs, current);
}

}  // namespace harimo::wizard
