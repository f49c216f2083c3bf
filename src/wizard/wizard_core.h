// The wizard's core: its behaviour, written once for every window - TForm1's
// handlers (what each button, check box and page change does), where the
// keyboard focus goes, what a key press means, how a spinner steps and which
// control feeds which answer. A front-end creates the controls from the
// window definition, reports its toolkit's events here by the control's row
// and implements the primitives of TDialog; it decides nothing itself.
#pragma once

#include "form/form1_definition.h"
#include "logic/page_navigator.h"
#include "logic/wizard_answers.h"
#include "wizard/dialog.h"
#include "wizard/press_guard.h"
#include "wizard/start_from_file.h"
#include "wizard/switch_keys.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace harimo::wizard {

// The keys that press a control, as a front-end reports them.
enum class TKey { Enter, Space, Other };
// What the front-end does with the key: let its toolkit have it, drop it,
// or click the focused control (and drop the key).
enum class TKeyOutcome { PassOn, Swallow, Click };

// The answers as the controls hold them, and the first text among them that
// the settings file cannot hold (its field then keeps its default).
struct TReadAnswers {
    logic::TWizardAnswers answers;
    std::optional<logic::TAnswerRefusal> refusal;
};

class TWizardCore : private logic::TNavigatorView {
public:
    // `mivoFolder` (UTF-8) is where the settings file is written and the
    // keyboard files are installed, and where the controls start from: its
    // settings.txt is read here (TStartFromFile). `guard` is the
    // front-end's, which sees every press first; the core tells it what
    // appears. The rows the core needs by name are looked up here: a table
    // without them stops the program.
    TWizardCore(TDialog& dialog, TPressGuard& guard, std::string mivoFolder,
                std::span<const TControlDef> controls = form::FormControls());
    ~TWizardCore() override;
    TWizardCore(const TWizardCore&) = delete;
    TWizardCore& operator=(const TWizardCore&) = delete;

    std::span<const TControlDef> Controls() const { return controls_; }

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
    TKeyOutcome Key(const TControlDef& control, TKey key, TKeyPhase phase);
    void Step(const TControlDef& control, int delta);
    // A spinner's position, given by the spinner or its edit: the number the
    // edit shows, within the range, or where it last stood while the edit
    // holds no number.
    int SpinnerPosition(const TControlDef& control) const;
    // The key list opened: it marks the first key name that begins with the
    // typed text (case aside), whose index this returns, -1 for none. Closed
    // without a pick, the edit shows the typed text again.
    int KeyListOpened(const TControlDef& list);
    void KeyListClosed(const TControlDef& list, bool picked);
    // An edit's or the key list's text changed: typed, picked, stepped (the
    // arrows, the page keys, the wheel) or written.
    void TextChanged(const TControlDef& edit);
    void TimerElapsed(TTimer timer);

    // While the switch button waits for a press, the front-end gives every
    // key press and mouse-button press the guard let through here (and a
    // key's release that the guard found alone, LoneRelease), instead of to
    // its toolkit: `key`, the virtual key it stands for (nothing: no
    // key of Windows'); `over`, for a mouse button, the control under it.
    // Meanwhile it drops the mouse wheel, which would change the key list
    // under the pointer while the user waits for the switch's key.
    bool WaitingForSwitch() const { return waitingForSwitch_; }
    void SwitchPressed(std::optional<TVirtualKey> key, const TControlDef* over);

    const logic::TPageNavigator& Navigator() const { return *FPageNavigator; }
    // The page shown: the navigator's, kept there alone.
    logic::TPage ShownPage() const { return FPageNavigator->CurrentPage(); }
    TReadAnswers ReadAnswers() const;

    // TForm1's handlers, by the names the window binds them to.
    void BtnNext1Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void Button10Click();
    void Button11Click();
    void Button12Click();
    void Button13Click();
    void Button14Click();
    void btnBackClick();
    void CheckBox1Click();
    void CheckBox2Click();
    void TabSheet4Show();

private:
    // TNavigatorView
    void ShowPage(logic::TPage page, logic::TPage leaving) override;
    void SetBackEnabled(bool enabled) override;
    void MoveBevel(logic::TPage page) override;
    void MoveImage(logic::TPage page) override;

    const TControlDef& Row(const char* name) const;
    std::size_t IndexOf(const TControlDef& control) const { return form::IndexOf(controls_, control); }
    void GoForward();
    void ShowError(const std::string& message);
    void GreyCaptionsOf(const TControlDef& checkBox);
    void KeepRadioGroupTabStops(const TControlDef& radio);
    void FocusFirstControl(logic::TPage page);
    const TControlDef* SpinnerEditOf(const TControlDef& control) const;
    const TControlDef* FeedingRow(logic::TAnswerField field) const;
    void ReadRow(const TControlDef& row, TReadAnswers& read) const;
    void StopWaitingForSwitch(const char* told);
    void StartFromWhatIsThere(logic::TPage page);
    void StartScan();
    void RestScan();

    TDialog& dialog_;
    TPressGuard& guard_;
    std::string mivoFolder_;
    std::span<const TControlDef> controls_;
    const TControlDef& back_;  // btnBack
    using THandler = void (TWizardCore::*)();
    std::vector<THandler> handlers_;  // what a click on each row does, by row
    std::vector<int> positions_;      // each spinner's last position, by its edit's row
    std::unique_ptr<logic::TPageNavigator> FPageNavigator;
    std::optional<std::string> typedBeforeList_;
    TStartFromFile startFrom_;
    // The switch button and what it fills, and the label that tells.
    const TControlDef& switchButton_;  // Button14
    const TControlDef& switchTold_;    // Label64
    const TControlDef* switchKeys_;    // the key list
    bool waitingForSwitch_ = false;
    // The key list's text when the last wait ended: what the label told is
    // of that text, and is taken back once the list holds another.
    std::optional<std::string> toldOfKeys_;
    // The scan on the side picture, while it moves: the row framed, the time
    // to the next step and the time it has run, in milliseconds.
    const TControlDef* scanInterval_;  // the edit of the scan interval
    int scanRow_ = 0, scanStep_ = 0, scanWait_ = 0, scanRun_ = 0;
    bool scanning_ = false;
};

}  // namespace harimo::wizard
