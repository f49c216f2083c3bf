// Where the wizard's controls start: from what is there. A folder already
// set up opens with its own settings - the settings pages' controls from
// settings.txt as Mivo reads it, the keyboard pages' choices from the
// variants in use - and the pages say where each starts from: the first
// settings page where the values come from, a question's page a setting
// that kept its default, a keyboard page the variant in use.
#pragma once

#include "form/form1_definition.h"
#include "logic/settings_reader.h"
#include "wizard/part.h"

#include <array>
#include <span>
#include <string>

namespace harimo::wizard {

class TStartFromFile : private TPart {
public:
    // Reads settings.txt in `mivoFolder` (UTF-8) now.
    TStartFromFile(const TPartContext& context, std::string mivoFolder);

    // Gives the controls of `page` their start and the page its lines,
    // once, before the page is first shown: a page never shown is never
    // made (a window may make each page when it is first needed). The
    // keyboard files are compared then. The core applies its rules to the
    // states given afterwards (greyed captions, radio groups' tab stops,
    // spinners).
    void FillPage(logic::TPage page);
    bool Filled(logic::TPage page) const { return filled_[static_cast<std::size_t>(page)]; }

    // What the settings write keeps of the file read: what no page asks for.
    const logic::TKeptSettings& Kept() const { return read_.Kept; }
    const logic::TSettingsRead& Read() const { return read_; }

private:
    void FillSettings(logic::TPage page);
    void FillKeyboard(logic::TAnswerField choice, const TControlDef& told);

    std::string mivoFolder_;
    logic::TSettingsRead read_;
    std::array<bool, logic::kContainerOrder.size()> filled_{};  // by page
};

}  // namespace harimo::wizard
