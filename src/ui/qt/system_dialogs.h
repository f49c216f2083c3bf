// The system's dialogs before the window exists, in Qt: the folder chooser,
// the yes/no question, the box that tells several folders found apart or
// asks which backup to put back, and the warning box for a folder Harimo
// cannot write in; each in the window's font.
#pragma once

#include "wizard/dialog.h"
#include "wizard/messages.h"

namespace harimo::ui::qt {

class TQtSystemDialogs : public wizard::TSystemDialogs {
public:
    std::optional<std::string> ChooseFolder(const std::string& title, const std::string& startIn,
                                            const std::vector<std::string>& proposed) override;
    bool AskYesNo(const std::string& question) override;
    wizard::TFolderAction AskWhatToDo(const std::string& instruction, const std::string& detail,
                                      std::span<const wizard::TFolderAction> actions) override;
    std::size_t AskWhich(const std::string& instruction, const std::string& detail,
                         const std::vector<std::string>& choices) override;
    // Linux has no restart as administrator to offer: a folder of another
    // user's is not to be written by starting Harimo as root.
    bool CanRestartAsAdministrator() override { return false; }
    bool RestartAsAdministrator(const std::string&, std::span<const std::string>) override { return false; }
    void Tell(const std::string& text, bool error) override;
};

}  // namespace harimo::ui::qt
