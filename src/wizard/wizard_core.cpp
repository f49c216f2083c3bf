#include "wizard/wizard_core.h"

namespace harimo::wizard {
namespace {

using form::TAction;
using form::TKind;
using logic::TPage;

}  // namespace

TWizardCore::TWizardCore(TDialog& dialog, TPressGuard& guard, std::string mivoFolder,
                         std::span<const TControlDef> controls, TReactionTest::TRandom random)
    : dialog_(dialog),
      roles_(controls),
      parts_{dialog, guard, roles_},
      flow_(parts_, *this),
      startFrom_(parts_, mivoFolder),
      finishing_(parts_, mivoFolder, startFrom_.Kept()),
      switchWait_(parts_),
      picture_(parts_),
      reaction_(parts_, picture_, std::move(random)) {}

TWizardCore::~TWizardCore() = default;

void TWizardCore::FormCreate() { flow_.Create(); }
void TWizardCore::Start() { flow_.Start(); }

void TWizardCore::FormDestroy() {
    switchWait_.End();
    reaction_.End();
    picture_.Stop();
    flow_.Destroy();
}

// What a click does is the row's: its action's handler.
void TWizardCore::Click(const TControlDef& control) {
    roles_.IndexOf(control);
    if (control.kind == TKind::RadioButton) flow_.Chosen(control);
    switch (control.click) {
    case TAction::None: break;
    case TAction::Forward: flow_.Forward(); break;
    case TAction::Back: btnBackClick(); break;
    case TAction::InstallKeyboards: Button3Click(); break;
    case TAction::WriteSettings: Button10Click(); break;
    case TAction::ChooseLayoutFile: Button13Click(); break;
    case TAction::LearnSwitch: Button14Click(); break;
    case TAction::TryReaction: Button15Click(); break;
    case TAction::TakeSuggestion: Button16Click(); break;
    case TAction::GreyCaption: GreyCaptionOf(control); break;
    }
}

void TWizardCore::TimerElapsed(TTimer timer) {
    switch (timer) {
    case TTimer::SwitchWait: switchWait_.TimedOut(); break;
    case TTimer::Scan: picture_.StepElapsed(); break;
    case TTimer::Reaction: reaction_.TimerElapsed(); break;
    }
}

void TWizardCore::Pressed(std::optional<TVirtualKey> key, const TControlDef* over, TEventTime when) {
    if (over) roles_.IndexOf(*over);
    if (switchWait_.Waiting()) {
        switchWait_.Pressed(key, over);
    } else {
        reaction_.Pressed(key == VirtualKeyOf(TMouseButton::Left), over, when);
    }
}

void TWizardCore::TextChanged(const TControlDef& edit) {
    roles_.IndexOf(edit);
    // The reaction test holds the picture while it runs.
    if (&edit == &roles_.scanInterval && flow_.Created() && ShownPage() == edit.page && !reaction_.Running())
        picture_.Scan();
    if (&edit == &roles_.keyList) switchWait_.KeysChanged();
}

// A check box's caption is the label that names it: enabled exactly while
// the box is checked.
void TWizardCore::GreyCaptionOf(const TControlDef& checkBox) {
    roles_.IndexOf(checkBox, {TKind::CheckBox});
    if (checkBox.label) dialog_.SetEnabled(*checkBox.label, dialog_.Checked(checkBox));
}

// A page's controls start from what is there, given before the page is
// first seen; then the rules on what they became: a check box's caption
// greyed or not, a radio group's tab stop on its choice, a spinner where its
// edit's number stands.
void TWizardCore::StartFromWhatIsThere(TPage page) {
    if (startFrom_.Filled(page)) return;
    startFrom_.FillPage(page);
    for (const TControlDef& row : roles_.table) {
        if (row.page != page) continue;
        if (row.kind == TKind::CheckBox) GreyCaptionOf(row);
        if (row.kind == TKind::RadioButton && dialog_.Checked(row)) flow_.Chosen(row);
        if (row.kind == TKind::UpDown) flow_.PlaceSpinner(row);
    }
}

void TWizardCore::Coming(TPage page) {
    StartFromWhatIsThere(page);
    if (page == TPage::TabSheet4) TabSheet4Show();
}

// The scan interval's page shows the speed chosen on its picture; every
// other page the picture at rest.
void TWizardCore::Shown(TPage page) {
    if (page != roles_.reactionButton.page) reaction_.Finish();
    if (page == roles_.scanInterval.page) {
        picture_.Scan();
    } else if (picture_.Scanning()) {
        picture_.Rest();
    }
}

}  // namespace harimo::wizard
