// What a window's front-end does for the wizard's core: the few operations
// through which the core's handlers read and change the window. Each
// front-end (Qt, Win32) implements them once, for its toolkit; the core
// decides what an event means and which of these to call, in what order.
// A control is its row of the window definition: each operation checks
// that it is one of its window's rows and of a kind the operation fits
// (form::IndexOf), and stops the program on any other.
#pragma once

#include "form/form1_definition.h"
#include "logic/wizard_pages.h"
#include "wizard/messages.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace harimo::wizard {

using form::TControlDef;

// The core's timers, one of each, run by the window: the switch button's
// wait for a press, the side picture's steps of the scan, and the reaction
// test's wait before each lighting and for the press after it.
enum class TTimer { SwitchWait, Scan, Reaction };
inline constexpr int kTimerCount = 3;

class TDialog {
public:
    virtual ~TDialog() = default;

    // An edit's text, or the text in the key list's edit part (UTF-8).
    virtual std::string Text(const TControlDef& control) const = 0;
    // A label's, an edit's or the key list's text, or a push button's
    // caption; a label sizes itself to it (a line for each line of it).
    virtual void SetText(const TControlDef& control, const std::string& text) = 0;
    // A check box's or a radio button's state.
    virtual bool Checked(const TControlDef& control) const = 0;
    // Sets that state, as the core decides it: no click is reported for it.
    // A radio button checked unchecks the other radio buttons of its page.
    virtual void SetChecked(const TControlDef& control, bool checked) = 0;
    virtual void SetEnabled(const TControlDef& control, bool enabled) = 0;
    // Whether Tab stops at the control.
    virtual void SetTabStop(const TControlDef& control, bool tabStop) = 0;
    virtual void Focus(const TControlDef& control) = 0;
    // Selects the whole text of an edit or of the key list's edit part.
    virtual void SelectAll(const TControlDef& control) = 0;
    // The control with the keyboard focus; nullptr when the focus is on none.
    virtual const TControlDef* FocusedControl() const = 0;

    // Makes `page` visible (the page shown before stays until HidePage).
    virtual void ShowPage(logic::TPage page) = 0;
    virtual void HidePage(logic::TPage page) = 0;
    virtual void MoveBevel(logic::TPage page) = 0;
    virtual void MoveImage(logic::TPage page) = 0;
    // Tells assistive technology which page is shown, where the focus did
    // not move and so nothing else would.
    virtual void AnnouncePage(logic::TPage page) = 0;

    // The side picture with the scan's frame around row `row` of its keyboard
    // (form::kScanFrames); nothing: the picture as it rests.
    virtual void ShowScanFrame(std::optional<int> row) = 0;
    // The side picture for the reaction test: the keyboard alone with row
    // `row` lit (form::LitRowMarks); nothing: the keyboard with no mark. Once
    // a lit row is on the screen, the window tells the core when
    // (TWizardCore::RowDrawn), on the clock of the presses' times.
    virtual void LightRow(std::optional<int> row) = 0;
    // Whether the system asks for less motion on the screen.
    virtual bool MotionReduced() const = 0;
    // Once, `milliseconds` from now, the window tells the core that the timer
    // has elapsed (TWizardCore::TimerElapsed); set again, it counts anew; 0
    // stops it.
    virtual void SetTimer(TTimer timer, int milliseconds) = 0;

    // A modal error box with the application's title.
    virtual void ShowError(const std::string& message) = 0;
    // The file-open dialog for a keyboard layout file, starting in
    // `startIn`; the path chosen, or nothing when cancelled.
    virtual std::optional<std::string> ChooseFile(const std::string& startIn) = 0;
    // Closes the window, which ends the program.
    virtual void Close() = 0;
};

// The system's dialogs before the window exists: finding Mivo's folder,
// --restore's question, and what the command line tells.
class TSystemDialogs {
public:
    virtual ~TSystemDialogs() = default;
    // The folder chooser with `title`. With nothing `proposed` it opens in
    // `startIn`; else on the first proposed folder, selected, so that Enter
    // takes it, with every proposed folder in its side list. The folder
    // chosen, or nothing when cancelled.
    virtual std::optional<std::string> ChooseFolder(const std::string& title, const std::string& startIn,
                                                    const std::vector<std::string>& proposed) = 0;
    // A yes/no question with the application's title; true for yes.
    virtual bool AskYesNo(const std::string& question) = 0;
    // A warning box with the application's title: `instruction` in large
    // type, `detail` below, and a button for each of `actions` in that
    // order, captioned as messages.h has them. The action
    // chosen; closing the box chooses the last.
    virtual TFolderAction AskWhatToDo(const std::string& instruction, const std::string& detail,
                                      std::span<const TFolderAction> actions) = 0;
    // A question box with the application's title: `instruction` in large
    // type, `detail` below, and a button for each of `choices` in that
    // order, one below the other (on Windows, command links). The index of
    // the choice made; closing the box chooses the last.
    virtual std::size_t AskWhich(const std::string& instruction, const std::string& detail,
                                 const std::vector<std::string>& choices) = 0;
    // Whether Harimo could be started with more rights than it has: false
    // when it runs as administrator already, and where the system has no
    // such thing.
    virtual bool CanRestartAsAdministrator() = 0;
    // Starts Harimo again as administrator on `folder`, with `options` of
    // the command line it was given (--restore); the system asks the user
    // first. False when it was not started.
    virtual bool RestartAsAdministrator(const std::string& folder, std::span<const std::string> options) = 0;
    // Tells `text` (whole lines) where the user started Harimo from: a line
    // on the terminal or console it was started from (on Windows also into
    // any file, pipe or NUL its output goes to), else a box with the
    // application's title (an error box for `error`).
    virtual void Tell(const std::string& text, bool error) = 0;
};

}  // namespace harimo::wizard
