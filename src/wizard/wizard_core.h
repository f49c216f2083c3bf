// The wizard's core: its behaviour, written once for every window. A
// front-end creates the controls from the window definition, reports its
// toolkit's events here by the control's row and implements the primitives
// of TDialog; it decides nothing itself.
//
// The core is made of parts, each with its own state, composed here: the
// flow (pages, focus, keys, spinners, the key list), the finishing actions
// (the answers and both 決定), the start from what is there (settings.txt
// and the keyboards in use), the switch button's wait and the side
// picture's scan. What a click on a row does is the row's own (its action),
// mapped here to its handler once; TForm1's handlers keep their names.
#pragma once

#include "form/form1_definition.h"
#include "logic/page_navigator.h"
#include "wizard/dialog.h"
#include "wizard/finishing.h"
#include "wizard/flow.h"
#include "wizard/picture.h"
#include "wizard/press_guard.h"
#include "wizard/reaction_test.h"
#include "wizard/roles.h"
#include "wizard/start_from_file.h"
#include "wizard/switch_keys.h"
#include "wizard/switch_wait.h"

#include <optional>
#include <span>
#include <string>

namespace harimo::wizard {

class TWizardCore : private TPageWatcher {
public:
    // `mivoFolder` (UTF-8) is where the settings file is written and the
    // keyboard files are installed, and where the controls start from: its
    // settings.txt is read here. `guard` is the front-end's, which sees
    // every press first; the core tells it what appears. The rows the core
    // needs by their part are found here (TRoles): a table without them
    // stops the program.
    // `random`: the reaction test's waits and rows (nothing: the system's
    // randomness).
    TWizardCore(TDialog& dialog, TPressGuard& guard, std::string mivoFolder,
                std::span<const TControlDef> controls = form::FormControls(), TReactionTest::TRandom random = {});
    ~TWizardCore() override;
    TWizardCore(const TWizardCore&) = delete;
    TWizardCore& operator=(const TWizardCore&) = delete;

    std::span<const TControlDef> Controls() const { return roles_.table; }

    // Once every control exists: the page history. Then Start() when the
    // window is shown: the focus on the start page's first control.
    void FormCreate();
    void Start();
    void FormDestroy();

    // Events. `Click`: a push button was clicked, or a check box or radio
    // button changed by the user. `Key`: a key on the focused control, in
    // the phase the guard took it for (after the guard let it through).
    // `Step`: a spinner's arrow, or Up/Down in its edit (+1 or -1), given
    // by the edit or by the spinner.
    void Click(const TControlDef& control);
    TKeyOutcome Key(const TControlDef& control, TKey key, TKeyPhase phase) { return flow_.Key(control, key, phase); }
    void Step(const TControlDef& control, int delta) { flow_.Step(control, delta); }
    // A spinner's position, given by the spinner or its edit: the number the
    // edit shows, within the range, or where it last stood while the edit
    // holds no number.
    int SpinnerPosition(const TControlDef& control) const { return flow_.SpinnerPosition(control); }
    // The key list opened: it marks the first key name that begins with the
    // typed text (case aside), whose index this returns, -1 for none. Closed
    // without a pick, the edit shows the typed text again.
    int KeyListOpened(const TControlDef& list) { return flow_.KeyListOpened(list); }
    void KeyListClosed(const TControlDef& list, bool picked) { flow_.KeyListClosed(list, picked); }
    // An edit's or the key list's text changed: typed, picked, stepped (the
    // arrows, the page keys, the wheel) or written.
    void TextChanged(const TControlDef& edit);
    void TimerElapsed(TTimer timer);

    // While the switch button waits for a press, the front-end gives every
    // key press and mouse-button press the guard let through here (and a
    // key's release that the guard found alone, LoneRelease), instead of to
    // its toolkit: `key`, the virtual key it stands for (nothing: no key of
    // Windows'); `over`, for a mouse button, the control under it.
    // Meanwhile it drops the mouse wheel, which would change the key list
    // under the pointer while the user waits for the switch's key.
    bool WaitingForSwitch() const { return switchWait_.Waiting(); }
    void SwitchPressed(std::optional<TVirtualKey> key, const TControlDef* over) { switchWait_.Pressed(key, over); }
    // Every key event a window of Harimo's has, before the guard judges it,
    // as the window system gave it (Press, Repeat or Release) with its event
    // time: how the switch's key presses, told after the switch button took
    // it.
    void SwitchKeyEvent(TVirtualKey key, TKeyPhase phase, TEventTime time) { switchWait_.KeyEvent(key, phase, time); }
    // The core takes presses so while the switch button waits or the
    // reaction test runs (TakesPresses), and each is given to Pressed, with
    // `when` it reached the window, on the clock of RowDrawn.
    bool TakesPresses() const { return switchWait_.Waiting() || reaction_.Running(); }
    void Pressed(std::optional<TVirtualKey> key, const TControlDef* over, TEventTime when);
    // The reaction test's lit row (TDialog::LightRow) is on the screen since
    // `when`: after it was drawn, on the clock of the presses' times.
    void RowDrawn(TEventTime when) { reaction_.RowDrawn(when); }
    bool ReactionTestRunning() const { return reaction_.Running(); }

    const logic::TPageNavigator& Navigator() const { return flow_.Navigator(); }
    // The page shown: the navigator's, kept there alone.
    logic::TPage ShownPage() const { return flow_.ShownPage(); }
    TReadAnswers ReadAnswers() const { return finishing_.ReadAnswers(); }

    // TForm1's handlers, by the names the window binds them to.
    void BtnNext1Click() { flow_.Forward(); }
    void Button1Click() { flow_.Forward(); }
    void Button2Click() { flow_.Forward(); }
    void Button3Click() { finishing_.InstallKeyboards(); }
    void Button4Click() { flow_.Forward(); }
    void Button5Click() { flow_.Forward(); }
    void Button6Click() { flow_.Forward(); }
    void Button7Click() { flow_.Forward(); }
    void Button8Click() { flow_.Forward(); }
    void Button9Click() { flow_.Forward(); }
    void Button10Click() { finishing_.WriteSettings(); }
    void Button11Click() { flow_.Forward(); }
    void Button12Click() { flow_.Forward(); }
    void Button13Click() { finishing_.ChooseLayoutFile(); }
    void Button14Click() { switchWait_.Begin(); }
    void Button15Click() { reaction_.Toggle(); }
    void Button16Click() { reaction_.Take(); }
    void btnBackClick() { flow_.Back(); }
    void CheckBox1Click() { GreyCaptionOf(roles_.timerFlag); }
    void CheckBox2Click() { GreyCaptionOf(roles_.fontBold); }
    void TabSheet4Show() { flow_.ShowChoicesMade(); }

private:
    // TPageWatcher
    void Coming(logic::TPage page) override;
    void Shown(logic::TPage page) override;

    void GreyCaptionOf(const TControlDef& checkBox);
    void StartFromWhatIsThere(logic::TPage page);

    TDialog& dialog_;
    const TRoles roles_;
    const TPartContext parts_;
    TFlow flow_;
    TStartFromFile startFrom_;
    TFinishing finishing_;
    TSwitchWait switchWait_;
    TPicture picture_;
    TReactionTest reaction_;
};

}  // namespace harimo::wizard
