/*
 * Finds each role of TRoles in the control table in the constructor's initializer list, by what a
 * click does, by the answer a control feeds, or by name. Every lookup that finds nothing calls
 * Missing, which ends the program through platform::Fatal and names what was sought. So a TRoles
 * that was constructed has every reference bound and a non-empty pathChoice. The references point
 * into `rows`, which must outlive the TRoles.
 */
#include "wizard/roles.h"

#include "platform/fatal.h"

#include <string>

namespace harimo::wizard {
namespace {

using form::TAction;
using form::TKind;
using logic::TAnswerField;

// Declared [[noreturn]], so Clicked and Feeding may fall off their end after calling it.
[[noreturn]] void Missing(const std::string& what) { platform::Fatal("the window has no control " + what); }

const TControlDef& Named(std::span<const TControlDef> table, const char* name) {
    const TControlDef* row = form::RowNamed(table, name);
    if (!row) Missing(name);
    return *row;
}

// The first row in table order with this click action wins, and any later duplicates are ignored.
const TControlDef& Clicked(std::span<const TControlDef> table, TAction action, const char* what) {
    for (const TControlDef& row : table) {
        if (row.click == action) return row;
    }
    Missing(what);
}

// The one control, other than a radio button, that feeds `field`.
const TControlDef& Feeding(std::span<const TControlDef> table, TAnswerField field, const char* what) {
    // If several rows qualify, the first in table order is taken. Radio buttons for the field are
    // left to Choices.
    for (const TControlDef& row : table) {
        if (row.answer.field == field && row.kind != TKind::RadioButton) return row;
    }
    Missing(what);
}

// Collects every radio button for the field, in table order. The message names the path, the only
// role built this way.
std::vector<const TControlDef*> Choices(std::span<const TControlDef> table, TAnswerField field) {
    std::vector<const TControlDef*> choices;
    for (const TControlDef& row : table) {
        if (row.answer.field == field && row.kind == TKind::RadioButton) choices.push_back(&row);
    }
    if (choices.empty()) Missing("that chooses the path");
    return choices;
}

}  // namespace

TRoles::TRoles(std::span<const TControlDef> rows)
    : table(rows),
      back(Clicked(rows, TAction::Back, "that goes back")),
      pathChoice(Choices(rows, TAnswerField::KeyboardPath)),
      scanInterval(Feeding(rows, TAnswerField::TimerInterval, "for the scan interval")),
      keyList(Feeding(rows, TAnswerField::PressKey, "for the switch's key")),
      layoutFile(Feeding(rows, TAnswerField::KeyCfgFile, "for the layout file")),
      timerFlag(Feeding(rows, TAnswerField::TimerFlag, "for scanning at start")),
      fontBold(Feeding(rows, TAnswerField::FontBold, "for bold characters")),
      switchButton(Clicked(rows, TAction::LearnSwitch, "that learns the switch")),
      switchTold(Named(rows, "Label64")),
      switchPressTold(Named(rows, "Label79")),
      reactionButton(Clicked(rows, TAction::TryReaction, "that times the switch user's reaction")),
      takeSuggestion(Clicked(rows, TAction::TakeSuggestion, "that takes the suggested interval")),
      reactionTold(Named(rows, "Label78")),
      sourceTold(Named(rows, "Label67")),
      keptTold(Named(rows, "Label77")),
      hiraganaTold(Named(rows, "Label65")),
      letterTold(Named(rows, "Label66")) {}

}  // namespace harimo::wizard
