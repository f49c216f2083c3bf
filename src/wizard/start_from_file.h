// Where the wizard's controls start: from what is there. A folder already
// set up opens with its own settings - the settings pages' controls from
// settings.txt as Mivo reads it, the keyboard pages' choices from the
// variants in use - and the pages say where each starts from: the first
// settings page where the values come from, a question's page a setting
// that kept its default, a keyboard page the variant in use.
#pragma once

#include "form/form1_definition.h"
#include "logic/settings_reader.h"
#include "wizard/dialog.h"

#include <span>
#include <string>

namespace harimo::wizard {

class TStartFromFile {
public:
    // Reads settings.txt in `mivoFolder` (UTF-8) now; the rows named here
    // are looked up now, and a table without them stops the program.
    TStartFromFile(TDialog& dialog, std::span<const TControlDef> controls, std::string mivoFolder);

    // Gives the controls their start and the pages their lines, once: before
    // the first page after the start page is shown, so that nothing of the
    // other pages is made before the window is first drawn. The keyboard
    // files are compared then. The core applies its rules to the states
    // given afterwards (greyed captions, radio groups' tab stops, spinners).
    void Fill();
    bool Filled() const { return filled_; }

    // What the settings write keeps of the file read: what no page asks for.
    const logic::TKeptSettings& Kept() const { return read_.Kept; }
    const logic::TSettingsRead& Read() const { return read_; }

private:
    void FillSettings();
    void FillKeyboard(logic::TAnswerField choice, const TControlDef& told);
    const TControlDef& Row(const char* name) const;

    TDialog& dialog_;
    std::span<const TControlDef> controls_;
    std::string mivoFolder_;
    logic::TSettingsRead read_;
    bool filled_ = false;
    const TControlDef& sourceTold_;    // Label67: where the values come from
    const TControlDef& keptTold_;      // Label77: what the new file keeps
    const TControlDef& hiraganaTold_;  // Label65: the hiragana keyboard in use
    const TControlDef& letterTold_;    // Label66: the letter keyboards in use
};

}  // namespace harimo::wizard
