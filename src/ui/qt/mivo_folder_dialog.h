// The system's dialogs for finding Mivo's folder, in Qt, before the window
// exists: the folder chooser and the yes/no question.
#pragma once

#include "dialog.h"

namespace harimo::ui {

class TQtFolderDialogs : public wizard::TFolderDialogs {
public:
    std::optional<std::string> ChooseFolder(const std::string& title, const std::string& startIn) override;
    bool AskYesNo(const std::string& question) override;
};

}  // namespace harimo::ui
