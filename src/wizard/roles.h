// The rows the wizard's core works with by their part in it, found once in
// the window's table: by what a click on them does or which answer they
// feed, else by name. A table without one of them stops the program when
// the core is made, naming it.
#pragma once

#include "form/form1_definition.h"

#include <span>
#include <vector>

namespace harimo::wizard {

using form::TControlDef;

struct TRoles {
    explicit TRoles(std::span<const TControlDef> table);

    std::span<const TControlDef> table;
    const TControlDef& back;                     // btnBack
    std::vector<const TControlDef*> pathChoice;  // TabSheet1's radio buttons, the path the forward rule takes
    const TControlDef& scanInterval;             // Edit1
    const TControlDef& keyList;                  // ComboBox1
    const TControlDef& layoutFile;               // Edit4
    const TControlDef& timerFlag;                // CheckBox1
    const TControlDef& fontBold;                 // CheckBox2
    const TControlDef& switchButton;             // Button14
    const TControlDef& switchTold;               // Label64: what the switch button waits for and took
    const TControlDef& switchPressTold;          // Label79: how the key taken pressed
    const TControlDef& reactionButton;           // Button15: 「スイッチで試す」
    const TControlDef& takeSuggestion;           // Button16: the reaction test's suggestion into Edit1
    const TControlDef& reactionTold;             // Label78: what the reaction test tells
    const TControlDef& sourceTold;               // Label67: where the settings start from
    const TControlDef& keptTold;                 // Label77: what the new settings file keeps
    const TControlDef& hiraganaTold;             // Label65: the hiragana keyboard in use
    const TControlDef& letterTold;               // Label66: the letter keyboards in use

    // The row's index in the table, by which the parts keep what they hold
    // of it; a row from elsewhere, or of another kind, stops the program.
    std::size_t IndexOf(const TControlDef& row, std::initializer_list<form::TKind> kinds = {}) const {
        return form::IndexOf(table, row, kinds);
    }
};

}  // namespace harimo::wizard
