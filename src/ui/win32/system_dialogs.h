// Windows' own dialogs before the window exists: the folder chooser, the
// message box, the task dialogs that tell several folders found apart, ask
// which backup to put back and tell of a folder Harimo cannot write in, and
// the restart as administrator.
#pragma once

#include "wizard/dialog.h"
#include "wizard/messages.h"

#include <string>

namespace harimo::ui::win32 {

class TWin32SystemDialogs : public wizard::TSystemDialogs {
public:
    std::optional<std::string> ChooseFolder(const std::string& title, const std::string& startIn,
                                            const std::vector<std::string>& proposed) override;
    bool AskYesNo(const std::string& question) override;
    wizard::TFolderAction AskWhatToDo(const std::string& instruction, const std::string& detail,
                                      std::span<const wizard::TFolderAction> actions) override;
    std::size_t AskWhich(const std::string& instruction, const std::string& detail,
                         const std::vector<std::string>& choices) override;
    bool CanRestartAsAdministrator() override;
    bool RestartAsAdministrator(const std::string& folder, std::span<const std::string> options) override;
    void Tell(const std::string& text, bool error) override;
};

// The arguments that start Harimo again on `folder`, keeping `virtualStore`
// (the VirtualStore of the user who started it first) and `options`.
std::vector<std::string> RestartArguments(const std::string& folder, const std::string& virtualStore,
                                          std::span<const std::string> options = {});

// Starts `program` with `arguments` as administrator ("runas": Windows asks
// the user first); false when it was not started, the user having declined.
bool StartAsAdministrator(const std::wstring& program, const std::vector<std::string>& arguments);

}  // namespace harimo::ui::win32
