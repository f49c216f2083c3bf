#include "ui/win32/form1.h"

#include "platform/win32/on_demand.h"
#include "platform/win32/wide.h"
#include "ui/win32/accessible.h"

#include <commctrl.h>
#include <commdlg.h>
#include <oleacc.h>

#include <algorithm>

namespace harimo::ui::win32 {
namespace {

using form::TControlDef;
using form::TKind;
using logic::TPage;
using platform::win32::OnDemand;
using platform::win32::Utf8;
using platform::win32::Wide;

wizard::TKey KeyOf(WPARAM key) {
    if (key == VK_RETURN) return wizard::TKey::Enter;
    if (key == VK_SPACE) return wizard::TKey::Space;
    return wizard::TKey::Other;
}

}  // namespace

TForm1::TForm1(std::string mivoFolder, TInputHook& input, std::span<const TControlDef> controls)
    : table_(controls),
      input_(input),
      core_(*this, input.Guard(), std::move(mivoFolder), controls),
      controls_(controls),
      window_(*this) {
    input_.TakePresses([this](const MSG& message) { return TakePress(message); });
    input_.WatchKeys([this](const MSG& message, wizard::TKeyPhase phase) {
        core_.SwitchKeyEvent(static_cast<wizard::TVirtualKey>(message.wParam), phase, wizard::TEventTime(message.time));
    });
}

TForm1::~TForm1() {
    input_.TakePresses({});
    input_.WatchKeys({});
}

// The window exists with its pages: the window's own controls and the start
// page's, each table fault stopping the program first.
void TForm1::Created() {
    form::RequireConsistent(table_);
    Build(std::nullopt);
    Build(logic::kStartPage);
    core_.FormCreate();
    GiveAccessibleFacts(window_.Form(), {.role = ROLE_SYSTEM_DIALOG});
}

void TForm1::Build(std::optional<TPage> page) {
    if (page && controls_.Built(*page)) return;
    const HWND parent = page ? window_.Page(*page) : window_.Form();
    controls_.Build(page, parent, window_.Dpi(),
                    [this](const TControlDef& upDown) { return core_.SpinnerPosition(upDown); });
    window_.KeepDecorationBehind(parent);
}

// Once the window is drawn: the focus on the start page, drawn at once, then
// the other pages, before any input is taken from the queue. Drawn only once
// the queue is empty, the focus would wait for all twelve pages.
int TForm1::Run() {
    return window_.Run([this] {
        core_.Start();
        UpdateWindow(window_.Form());
        for (TPage page : logic::kContainerOrder) Build(page);
    });
}

void TForm1::Destroyed() { core_.FormDestroy(); }

void TForm1::DpiChanged() { controls_.Rescale(window_.Dpi()); }

// Enter and Space on the window's controls, as the core rules: true when
// the key is done with here. The input hook has judged the key already, and
// marked what it takes for a repeat.
bool TForm1::KeyTaken(const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_KEYUP) return false;
    const wizard::TKey key = KeyOf(message.wParam);
    const HWND focus = GetFocus();
    if (key == wizard::TKey::Other || !focus || message.hwnd != focus ||
        GetAncestor(focus, GA_ROOT) != window_.Form()) {
        return false;
    }
    const TControlDef* row = controls_.RowOf(focus);
    if (!row) return false;
    // Bit 30 of a key-down: the key was down already, an auto-repeat.
    const bool wasDown = (message.lParam & (1L << 30)) != 0;
    const wizard::TKeyPhase phase = message.message == WM_KEYUP ? wizard::TKeyPhase::Release
                                    : wasDown                   ? wizard::TKeyPhase::Repeat
                                                                : wizard::TKeyPhase::Press;
    switch (core_.Key(*row, key, phase)) {
    case wizard::TKeyOutcome::PassOn: return false;
    case wizard::TKeyOutcome::Swallow: return true;
    case wizard::TKeyOutcome::Click: SendMessageW(focus, BM_CLICK, 0, 0); return true;
    }
    return false;
}

void TForm1::Command(HWND control, WORD code) {
    const TControlDef* row = controls_.RowOf(control);
    if (!row) return;
    switch (code) {
    case BN_CLICKED: core_.Click(*row); break;
    case CBN_DROPDOWN:
        // The list marks the item the core names, and the edit shows it while
        // the list is open, as a drop-down list does.
        listCancelled_ = false;
        if (const int item = core_.KeyListOpened(*row); item >= 0) {
            SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
        }
        break;
    case CBN_SELENDCANCEL: listCancelled_ = true; break;
    case CBN_CLOSEUP: window_.PostListClosed(control, !listCancelled_); break;
    case CBN_EDITCHANGE: core_.TextChanged(*row); break;             // typed
    case CBN_SELCHANGE: window_.PostSelectionShown(control); break;  // picked, or stepped by the keys or the wheel
    case EN_CHANGE:  // typed, or written by the core: the spinner's position follows
        if (row->spinner) controls_.SetSpinnerPosition(*row->spinner, core_.SpinnerPosition(*row->spinner));
        if (row->kind == TKind::Edit) core_.TextChanged(*row);
        break;
    default: break;
    }
}

void TForm1::ListClosed(HWND list, bool picked) {
    if (const TControlDef* row = controls_.RowOf(list)) core_.KeyListClosed(*row, picked);
}

void TForm1::SelectionShown(HWND list) {
    if (const TControlDef* row = controls_.RowOf(list)) core_.TextChanged(*row);
}

// A spinner's step goes to the core, which writes the number; the control
// keeps its own position unchanged.
LRESULT TForm1::Notify(const NMHDR& header) {
    if (header.code != UDN_DELTAPOS) return 0;
    const auto& step = reinterpret_cast<const NMUPDOWN&>(header);
    const TControlDef* row = controls_.RowOf(header.hwndFrom);
    if (row && step.iDelta != 0) core_.Step(*row, step.iDelta > 0 ? +1 : -1);
    return TRUE;
}

HWND TForm1::Control(const TControlDef& row, std::initializer_list<TKind> kinds) const {
    // Building a page on demand changes nothing the core can see: the page
    // is as its rows say, whenever it is made.
    if (!controls_.Of(row, kinds) && row.page) const_cast<TForm1*>(this)->Build(row.page);
    return controls_.Of(row, kinds);
}

std::string TForm1::Text(const TControlDef& control) const {
    return Utf8(TextOf(Control(control, {TKind::Edit, TKind::ComboBox})));
}

void TForm1::SetText(const TControlDef& control, const std::string& text) {
    const HWND window = Control(control, {TKind::Label, TKind::Edit, TKind::ComboBox, TKind::PushButton});
    const std::wstring wide = Wide(text);
    if (control.kind == TKind::ComboBox) {
        // A name of the list is that item, so that the arrows and the wheel
        // step from it; any other text stands in the edit alone.
        const auto names = form::KeyNames();
        if (const auto name = std::find(names.begin(), names.end(), text); name != names.end())
            SendMessageW(window, CB_SETCURSEL, static_cast<WPARAM>(name - names.begin()), 0);
    }
    SetWindowTextW(window, wide.c_str());
    if (control.kind == TKind::Label) controls_.SizeLabel(window);
    if ((control.flags & form::kLive) && !wide.empty()) AnnounceLabel(window_.Form(), window, wide);
}

bool TForm1::Checked(const TControlDef& control) const {
    return SendMessageW(Control(control, {TKind::CheckBox, TKind::RadioButton}), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// BM_SETCHECK sends no BN_CLICKED, and unlike a click it leaves the other
// radio buttons of the group as they were: they are unchecked here.
void TForm1::SetChecked(const TControlDef& control, bool checked) {
    if (control.kind == TKind::RadioButton && checked) {
        for (const TControlDef& row : table_) {
            if (&row != &control && row.kind == TKind::RadioButton && row.page == control.page)
                SendMessageW(Control(row), BM_SETCHECK, BST_UNCHECKED, 0);
        }
    }
    SendMessageW(Control(control, {TKind::CheckBox, TKind::RadioButton}), BM_SETCHECK,
                 checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TForm1::SetEnabled(const TControlDef& control, bool enabled) { EnableWindow(Control(control), enabled); }

void TForm1::SetTabStop(const TControlDef& control, bool tabStop) {
    const HWND window = Control(control);
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    SetWindowLongPtrW(window, GWL_STYLE, tabStop ? style | WS_TABSTOP : style & ~static_cast<LONG_PTR>(WS_TABSTOP));
}

void TForm1::Focus(const TControlDef& control) { SetFocus(Control(control)); }

void TForm1::SelectAll(const TControlDef& control) {
    const HWND window = Control(control, {TKind::Edit, TKind::ComboBox});
    if (control.kind == TKind::Edit) SendMessageW(window, EM_SETSEL, 0, -1);
    if (control.kind == TKind::ComboBox) SendMessageW(window, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
}

const TControlDef* TForm1::FocusedControl() const { return controls_.RowOf(GetFocus()); }

void TForm1::ShowPage(TPage page) {
    Build(page);
    window_.ShowPage(page, true);
}

void TForm1::HidePage(TPage page) { window_.ShowPage(page, false); }

void TForm1::MoveBevel(TPage page) { window_.MoveBevel(page); }

void TForm1::MoveImage(TPage page) { window_.MoveImage(page); }

void TForm1::AnnouncePage(TPage page) { AnnounceShownPage(window_.Form(), window_.Page(page)); }

void TForm1::ShowScanFrame(std::optional<int> row) { window_.ShowScanFrame(row); }

// The lit row is drawn at once, and the core told when it is on the screen.
void TForm1::LightRow(std::optional<int> row) {
    if (window_.ShowLitRow(row)) core_.RowDrawn(wizard::SteadyNow());
}

// Windows' "Show animations in Windows" (Settings, Accessibility, Visual
// effects) turns this off.
bool TForm1::MotionReduced() const {
    BOOL animations = TRUE;
    return SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &animations, 0) && !animations;
}

// Each of the core's timers is the window's timer of the same number.
void TForm1::SetTimer(wizard::TTimer timer, int milliseconds) {
    const auto id = static_cast<UINT_PTR>(timer) + 1;
    if (milliseconds <= 0) {
        KillTimer(window_.Form(), id);
    } else {
        ::SetTimer(window_.Form(), id, static_cast<UINT>(milliseconds), nullptr);
    }
}

void TForm1::TimerElapsed(UINT_PTR id) {
    for (const wizard::TTimer timer : {wizard::TTimer::SwitchWait, wizard::TTimer::Scan, wizard::TTimer::Reaction}) {
        if (static_cast<UINT_PTR>(timer) + 1 == id) core_.TimerElapsed(timer);
    }
}

// While the switch button waits or the reaction test runs, a press in the
// window is the core's: a key by its virtual key, a mouse button with the
// control it was pressed over, each with the moment it reached the thread
// (the hook runs as the message is taken from the queue), on the clock the
// lit row's drawing is told on. (MSG::time is the tick count, in steps of
// 10 to 16 ms on Windows: too coarse for a reaction.)
bool TForm1::TakePress(const MSG& message) {
    const wizard::TEventTime reached = wizard::SteadyNow();
    if (!core_.TakesPresses() || !message.hwnd || GetAncestor(message.hwnd, GA_ROOT) != window_.Form()) return false;
    std::optional<wizard::TVirtualKey> key;
    switch (message.message) {
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL: return true;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:  // alone: the press the system kept (PrintScreen)
    case WM_SYSKEYUP: core_.Pressed(static_cast<wizard::TVirtualKey>(message.wParam), nullptr, reached); return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: key = wizard::VirtualKeyOf(wizard::TMouseButton::Left); break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: key = wizard::VirtualKeyOf(wizard::TMouseButton::Right); break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: key = wizard::VirtualKeyOf(wizard::TMouseButton::Middle); break;
    case WM_XBUTTONDOWN:
    case WM_XBUTTONDBLCLK:
        key = wizard::VirtualKeyOf(GET_XBUTTON_WPARAM(message.wParam) == XBUTTON1 ? wizard::TMouseButton::Back
                                                                                  : wizard::TMouseButton::Forward);
        break;
    default: return false;
    }
    core_.Pressed(key, controls_.RowOf(message.hwnd), reached);
    return true;
}

void TForm1::ShowError(const std::string& message) {
    MessageBoxW(window_.Form(), Wide(message).c_str(), Wide(form::kApplicationTitle).c_str(), MB_OK | MB_ICONERROR);
}

// The file-open dialog. It never moves the process's current folder
// (OFN_NOCHANGEDIR): the settings file is written to Mivo's folder always.
std::optional<std::string> TForm1::ChooseFile(const std::string& startIn) {
    std::wstring filter = Wide(form::kOpenDialogFilterName) + L'\0' + Wide(form::kOpenDialogPattern) + L'\0' + L'\0';
    wchar_t file[MAX_PATH * 4] = L"";
    const std::wstring folder = Wide(startIn);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = window_.Form();
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = file;
    dialog.nMaxFile = static_cast<DWORD>(std::size(file));
    dialog.lpstrInitialDir = folder.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
    const auto open = OnDemand<decltype(GetOpenFileNameW)>(L"comdlg32.dll", "GetOpenFileNameW");
    if (!open || !open(&dialog)) return std::nullopt;
    return Utf8(file);
}

void TForm1::Close() { window_.Close(); }

}  // namespace harimo::ui::win32
