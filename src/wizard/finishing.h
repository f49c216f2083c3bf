// The answers as the controls hold them, and the two finishing actions that
// use them: 決定 of the keyboard path and of the settings path, with 開く
// for the layout file the settings name.
#pragma once

#include "logic/settings_file.h"
#include "logic/wizard_answers.h"
#include "wizard/part.h"

#include <optional>
#include <string>

namespace harimo::wizard {

// The answers as the controls hold them, and the first text among them that
// the settings file cannot hold (its field then keeps its default).
struct TReadAnswers {
    logic::TWizardAnswers answers;
    std::optional<logic::TAnswerRefusal> refusal;
};

class TFinishing : private TPart {
public:
    // `mivoFolder` (UTF-8) is where the keyboard files are installed and the
    // settings file is written; `kept` what the new file keeps of the one
    // there (its reader's, read when the window was made).
    TFinishing(const TPartContext& context, std::string mivoFolder, const logic::TKeptSettings& kept);

    // Every answer, in one pass over the rows, each by its binding.
    TReadAnswers ReadAnswers() const;

    // The chosen keyboards installed, all or nothing, the files they replace
    // kept first; the window closes, or the error box tells what was not
    // installed.
    void InstallKeyboards();
    // settings.txt written from every answer and what the one there held
    // that no page asks for, that file kept first; the window closes, or the
    // error box tells why nothing was written.
    void WriteSettings();
    // The file-open dialog; the file chosen goes into the layout file's edit
    // by its name alone.
    void ChooseLayoutFile();

private:
    void ShowError(const std::string& message);

    std::string mivoFolder_;
    const logic::TKeptSettings& kept_;
};

}  // namespace harimo::wizard
