#include "form1.h"

#include "accessible.h"
#include "focus_ring.h"
#include "platform/win32/on_demand.h"
#include "platform/win32/wide.h"
#include "resource_ids.h"

#include <commctrl.h>
#include <commdlg.h>
#include <imm.h>
#include <initguid.h>
#include <oleacc.h>

#include <algorithm>
#include <vector>

namespace harimo::win32 {
namespace {

using namespace harimo::form;

constexpr wchar_t kFormClass[] = L"HarimoForm";
constexpr wchar_t kPageClass[] = L"HarimoPage";
constexpr wchar_t kPictureClass[] = L"HarimoPicture";
// The pages sit inside the page container's border.
constexpr int kPageInset = 4;
// Posted to the form once a list has closed and the combo box is done with it.
constexpr UINT kKeyListClosed = WM_APP + 1;

using harimo::platform::win32::Utf8;
using harimo::platform::win32::Wide;
using harimo::platform::win32::OnDemand;

std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The window class and styles of each kind of control. The spinner writes
// nothing into its edit itself: the core steps the number.
struct TClassAndStyle {
    const wchar_t* className;
    DWORD style;
    DWORD exStyle;
};

TClassAndStyle ClassOf(TKind kind) {
    switch (kind) {
    case TKind::Label: return {L"STATIC", SS_LEFT | SS_NOPREFIX, 0};
    case TKind::RadioButton: return {L"BUTTON", BS_AUTORADIOBUTTON, 0};
    case TKind::CheckBox: return {L"BUTTON", BS_AUTOCHECKBOX, 0};
    case TKind::PushButton: return {L"BUTTON", BS_PUSHBUTTON, 0};
    case TKind::Edit: return {L"EDIT", ES_AUTOHSCROLL | ES_LEFT, WS_EX_CLIENTEDGE};
    case TKind::UpDown: return {UPDOWN_CLASSW, UDS_ARROWKEYS | UDS_NOTHOUSANDS, 0};
    case TKind::ComboBox: return {L"COMBOBOX", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL, 0};
    }
    return {L"STATIC", 0, 0};
}

// How far below the edit the drop-down list of a combo box reaches.
constexpr int kDropDownHeight = 200;

// An edit for numbers or key names has no input method context, as
// Windows' own number fields have none: what is typed is what the keys
// give, never full-width digits. The key list's text is typed into its own
// edit.
void WithoutInputMethod(HWND control) {
    static const auto associate = OnDemand<decltype(ImmAssociateContextEx)>(L"imm32.dll", "ImmAssociateContextEx");
    if (!associate) return;
    COMBOBOXINFO combo{};
    combo.cbSize = sizeof combo;
    associate(GetComboBoxInfo(control, &combo) && combo.hwndItem ? combo.hwndItem : control, nullptr, 0);
}

wizard::TKey KeyOf(WPARAM key) {
    if (key == VK_RETURN) return wizard::TKey::Enter;
    if (key == VK_SPACE) return wizard::TKey::Space;
    return wizard::TKey::Other;
}

// The shared decoration lies last in its page's windows, the picture above
// the bevel, each clipping the other out so that neither paints over the
// picture: the page's controls come first, as screen readers read them, and
// no nameless static comes between a label and its control.
void KeepBehindControls(HWND picture, HWND bevel) {
    SetWindowPos(picture, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowPos(bevel, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// A spinner's own position is the number its edit shows, as the core keeps
// it, so that a screen reader reading the spinner says that number. It never
// steps by itself (see TForm1::Notify).
void ShowSpinnerPosition(const std::map<HWND, const TControlDef*>& defs, const wizard::TWizardForm& form, std::string_view edit) {
    for (const auto& [window, def] : defs) {
        if (def->kind == TKind::UpDown && def->spinnerEdit == edit) {
            SendMessageW(window, UDM_SETPOS32, 0, form.SpinnerPosition(edit));
        }
    }
}

}  // namespace

TForm1::TForm1(std::string mivoFolder, wizard::TPressGuard& guard) : FForm(*this, guard, std::move(mivoFolder)) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW form{};
    form.cbSize = sizeof form;
    form.lpfnWndProc = WindowProc;
    form.hInstance = instance;
    form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    form.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    form.lpszClassName = kFormClass;
    // No icon of the window's own, neither its class's nor one given to it:
    // a dialog frame shows none in its title bar (Wine draws any icon the
    // window has there). The task bar takes the program's icon, the first
    // in its resources, which Explorer shows for the program and its
    // shortcut.
    RegisterClassExW(&form);
    WNDCLASSEXW page = form;
    page.lpfnWndProc = PageProc;
    page.lpszClassName = kPageClass;
    RegisterClassExW(&page);
    WNDCLASSEXW picture = page;
    picture.lpfnWndProc = PictureProc;
    picture.lpszClassName = kPictureClass;
    RegisterClassExW(&picture);

    // Made on the middle of the primary monitor; once it exists, its size
    // follows that monitor's dpi and it is centred there.
    constexpr DWORD kStyle = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;  // fixed, close box only
    constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
    const POINT middle{GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2};
    CreateWindowExW(kExStyle, kFormClass, Wide(kWindowCaption).c_str(), kStyle, middle.x, middle.y, 1, 1, nullptr, nullptr,
                    instance, this);
    if (!Form1) return;
    RECT frame{0, 0, Scale(kClientWidth), Scale(kClientHeight)};
    AdjustWindowRectExForDpi(&frame, kStyle, FALSE, kExStyle, dpi_);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromWindow(Form1, MONITOR_DEFAULTTOPRIMARY), &info);
    const RECT& work = info.rcWork;
    SetWindowPos(Form1, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

TForm1::~TForm1() {
    if (Form1) DestroyWindow(Form1);
    for (const auto& [key, font] : fonts_) DeleteObject(font);
    if (picture_) DeleteObject(picture_);
    if (picture2x_) DeleteObject(picture2x_);
}

int TForm1::Run() {
    ShowWindow(Form1, SW_SHOWNORMAL);
    UpdateWindow(Form1);
    FForm.Start();
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (KeyMessage(message)) continue;
        if (IsDialogMessageW(Form1, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

// Enter and Space on the window's controls, as the core rules: true when
// the key is done with here. The input hook has judged the key already, and
// marked what it takes for a repeat.
bool TForm1::KeyMessage(const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_KEYUP) return false;
    const wizard::TKey key = KeyOf(message.wParam);
    const HWND focus = GetFocus();
    if (key == wizard::TKey::Other || !focus || message.hwnd != focus || GetAncestor(focus, GA_ROOT) != Form1) return false;
    // Bit 30 of a key-down: the key was down already, an auto-repeat.
    const bool wasDown = (message.lParam & (1L << 30)) != 0;
    const wizard::TKeyPhase phase = message.message == WM_KEYUP ? wizard::TKeyPhase::Release
                                    : wasDown                  ? wizard::TKeyPhase::Repeat
                                                               : wizard::TKeyPhase::Press;
    switch (FForm.Key(NameOf(focus), key, phase)) {
    case wizard::TKeyOutcome::PassOn: return false;
    case wizard::TKeyOutcome::Swallow: return true;
    case wizard::TKeyOutcome::Click: SendMessageW(focus, BM_CLICK, 0, 0); return true;
    }
    return false;
}

LRESULT CALLBACK TForm1::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<TForm1*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->Form1 = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCDESTROY && self) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->Form1 = nullptr;
    } else if (self) {
        return self->OnMessage(message, wParam, lParam);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Pages and the page container pass their controls' notifications on to
// the form, which reports them to the core.
LRESULT CALLBACK TForm1::PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        return SendMessageW(GetAncestor(window, GA_ROOT), message, wParam, lParam);
    case WM_PAINT:
        if (GetDlgCtrlID(window) == 0) {  // the page container: a raised border
            PAINTSTRUCT paint;
            const HDC dc = BeginPaint(window, &paint);
            RECT r;
            GetClientRect(window, &r);
            DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
            EndPaint(window, &paint);
            return 0;
        }
        break;
    default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The side picture at its natural size, scaled by the dpi: above 96 dpi the
// picture drawn at twice the size is scaled down, so it stays sharp.
LRESULT CALLBACK TForm1::PictureProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProcW(window, message, wParam, lParam);
    auto* self = reinterpret_cast<TForm1*>(GetWindowLongPtrW(GetAncestor(window, GA_ROOT), GWLP_USERDATA));
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    if (self) {
        const bool large = self->dpi_ > 96 && self->picture2x_;
        const HBITMAP bitmap = large ? self->picture2x_ : self->picture_;
        BITMAP size{};
        GetObjectW(bitmap, sizeof size, &size);
        const HDC source = CreateCompatibleDC(dc);
        const HGDIOBJ old = SelectObject(source, bitmap);
        SetStretchBltMode(dc, HALFTONE);
        SetBrushOrgEx(dc, 0, 0, nullptr);
        StretchBlt(dc, 0, 0, self->Scale(kImageRect.width), self->Scale(kImageRect.height), source, 0, 0, size.bmWidth,
                   size.bmHeight, SRCCOPY);
        SelectObject(source, old);
        DeleteDC(source);
    }
    EndPaint(window, &paint);
    return 0;
}

LRESULT TForm1::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        FormCreate();
        return 0;
    case WM_COMMAND:
        if (lParam) Command(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
        // IDOK and IDCANCEL from the dialog manager (Enter elsewhere, Escape)
        // do nothing: the wizard has no default and no cancel button.
        return 0;
    case WM_NOTIFY:
        return Notify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_CTLCOLORSTATIC: {
        // Labels, check boxes and radio buttons in the system's colours, on
        // the button face: both set, so that a dark scheme stays readable.
        const HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_DPICHANGED: {
        dpi_ = HIWORD(wParam);
        const RECT* suggested = reinterpret_cast<RECT*>(lParam);
        SetWindowPos(Form1, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        SetFonts();
        Layout();
        return 0;
    }
    case kKeyListClosed:
        if (const auto found = defs_.find(reinterpret_cast<HWND>(lParam)); found != defs_.end()) {
            FForm.KeyListClosed(found->second->name, wParam != 0);
        }
        return 0;
    case WM_ACTIVATE:
        // A plain window gives the focus to itself when it is activated
        // again, after a message box for instance; the control that had it
        // is to have it back, as in a dialog.
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            if (focus && IsChild(Form1, focus)) lastFocus_ = focus;
        } else if (lastFocus_ && IsWindow(lastFocus_) && IsWindowVisible(lastFocus_) && IsWindowEnabled(lastFocus_)) {
            SetFocus(lastFocus_);
            return 0;
        }
        return DefWindowProcW(Form1, message, wParam, lParam);
    case WM_CLOSE:
        DestroyWindow(Form1);
        return 0;
    case WM_DESTROY:
        FormDestroy();
        PostQuitMessage(0);
        return 0;
    default: return DefWindowProcW(Form1, message, wParam, lParam);
    }
}

void TForm1::FormCreate() {
    dpi_ = GetDpiForWindow(Form1);
    CreateControls();
    SetFonts();
    Layout();
    NameForAssistiveTechnology();
    GiveFactsToScreenReaders();
    FForm.FormCreate();
}

void TForm1::FormDestroy() { FForm.FormDestroy(); }

void TForm1::CreateControls() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const auto problems = ControlTableProblems(FormControls());
    if (!problems.empty()) {
        std::string all;
        for (const std::string& problem : problems) all += problem + "\n";
        FatalAppExitW(0, Wide("the window's control table is inconsistent:\n" + all).c_str());
    }
    PageControl1 = CreateWindowExW(WS_EX_CONTROLPARENT, kPageClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0,
                                   0, 0, Form1, nullptr, instance, nullptr);
    for (TPage page : kContainerOrder) {
        pages_[static_cast<std::size_t>(page)] =
            CreateWindowExW(WS_EX_CONTROLPARENT, kPageClass, L"", WS_CHILD | WS_CLIPCHILDREN, 0, 0, 0, 0, PageControl1,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstPageId + static_cast<int>(page))), instance,
                            nullptr);
    }
    // Each page's controls in their tab order, which is the order of the
    // windows; the controls that take no focus after them. A radio group
    // is one tab stop, at its checked button. A label that asks a control's
    // question comes just before that control: MSAA names an edit or a list
    // by the static text before it, and screen readers read the windows in
    // this order (labels take no focus, so the tab order stays).
    std::vector<const TControlDef*> sorted;
    for (const TControlDef& def : FormControls()) sorted.push_back(&def);
    std::stable_sort(sorted.begin(), sorted.end(), [](const TControlDef* a, const TControlDef* b) {
        const int ta = a->tabOrder < 0 ? 1000 : a->tabOrder, tb = b->tabOrder < 0 ? 1000 : b->tabOrder;
        return std::pair(static_cast<int>(a->page), ta) < std::pair(static_cast<int>(b->page), tb);
    });
    std::vector<const TControlDef*> rows;
    for (const TControlDef* def : sorted) {
        if (def->kind == TKind::Label && def->buddy) continue;
        for (const TControlDef* label : sorted) {
            if (label->kind == TKind::Label && label->buddy && label->buddy == std::string_view(def->name)) rows.push_back(label);
        }
        rows.push_back(def);
    }
    const TControlDef* previous = nullptr;
    for (const TControlDef* def : rows) {
        const auto [className, kindStyle, exStyle] = ClassOf(def->kind);
        DWORD style = WS_CHILD | WS_VISIBLE | kindStyle;
        if (def->tabOrder >= 0 && def->kind != TKind::UpDown) style |= WS_TABSTOP;
        // A radio group runs from its first button to the next control that
        // is no radio button of the same page.
        const bool continuesGroup = def->kind == TKind::RadioButton && previous && previous->page == def->page &&
                                    previous->kind == TKind::RadioButton;
        if (!continuesGroup) style |= WS_GROUP;
        if (def->flags & kDisabled) style |= WS_DISABLED;
        const std::wstring caption = def->kind == TKind::UpDown ? L"" : Wide(def->caption);
        // The control's id is its row in the table, for tools that read the
        // window from outside (tests/windows/window_reader.cpp).
        const auto id = static_cast<INT_PTR>(kFirstControlId + (def - FormControls().data()));
        const HWND control = CreateWindowExW(exStyle, className, caption.c_str(), style, 0, 0, 0, 0, Page(def->page),
                                             reinterpret_cast<HMENU>(id), instance, nullptr);
        controls_.emplace(def->name, control);
        defs_.emplace(control, def);
        if (def->flags & kChecked) SendMessageW(control, BM_SETCHECK, BST_CHECKED, 0);
        previous = def;
    }
    for (const TControlDef* def : rows) {
        const HWND control = Control(def->name);
        if (def->kind == TKind::UpDown) {
            SendMessageW(control, UDM_SETBUDDY, reinterpret_cast<WPARAM>(Control(def->spinnerEdit)), 0);
            SendMessageW(control, UDM_SETRANGE32, kUpDownMin, kUpDownMax);
            ShowSpinnerPosition(defs_, FForm, def->spinnerEdit);
        }
        if (def->kind == TKind::CheckBox && !*def->caption) {
            std::vector<HWND> labels;
            for (const TControlDef* label : rows) {
                if (label->buddy && label->buddy == std::string_view(def->name)) labels.push_back(Control(label->name));
            }
            ShowFocusAround(control, std::move(labels));
        }
        if (def->kind == TKind::ComboBox) {
            for (const char* key : KeyNames()) SendMessageW(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(key).c_str()));
            // The list opens at the item the edit shows.
            SendMessageW(control, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(Wide(def->caption).c_str()));
            SetWindowTextW(control, Wide(def->caption).c_str());
        }
        if (def->flags & kNoInputMethod) WithoutInputMethod(control);
    }
    btnBack = CreateWindowExW(0, L"BUTTON", Wide(kBackCaption).c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP |
                              WS_DISABLED | BS_PUSHBUTTON, 0, 0, 0, 0, Form1,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(kBackButtonId)), instance, nullptr);
    controls_.emplace("btnBack", btnBack);
    // btnBack lies above the page container, so it shows and takes clicks
    // on every page. First of the window's children, it still comes after
    // the page's controls in the Tab cycle, which wraps from the last one.
    SetWindowPos(btnBack, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);

    // The shared decoration, behind the page's controls (KeepBehindControls).
    Image1 = CreateWindowExW(0, kPictureClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0, Page(kStartPage), nullptr, instance,
                             nullptr);
    Bevel1 = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SS_SUNKEN, 0, 0, 0, 0, Page(kStartPage), nullptr,
                             instance, nullptr);
    KeepBehindControls(Image1, Bevel1);
    picture_ = static_cast<HBITMAP>(LoadImageW(instance, MAKEINTRESOURCEW(IDB_SIDE), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    picture2x_ =
        static_cast<HBITMAP>(LoadImageW(instance, MAKEINTRESOURCEW(IDB_SIDE_2X), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ShowWindow(Page(kStartPage), SW_SHOW);
}

namespace {

HFONT FontFor(std::map<std::tuple<const char*, int, bool>, HFONT>& fonts, const TFontDef& def, UINT dpi) {
    const char* family = def.family ? def.family : kPGothic;
    const int pixels = def.pixels ? def.pixels : kWindowFontPixels;
    const auto key = std::tuple(family, pixels, def.bold);
    if (auto found = fonts.find(key); found != fonts.end()) return found->second;
    // The user's own font smoothing (DEFAULT_QUALITY), not one of ours.
    const HFONT font = CreateFontW(-MulDiv(pixels, static_cast<int>(dpi), 96), 0, 0, 0, def.bold ? FW_BOLD : FW_NORMAL, FALSE,
                                   FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                   DEFAULT_PITCH, Wide(family).c_str());
    fonts.emplace(key, font);
    return font;
}

}  // namespace

// The fonts at the current dpi: made and given to the controls first, the
// old ones deleted after, so that no control is ever left with a font that
// no longer exists.
void TForm1::SetFonts() {
    std::map<std::tuple<const char*, int, bool>, HFONT> fonts;
    for (const auto& [control, def] : defs_) {
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(fonts, def->font, dpi_)), FALSE);
    }
    SendMessageW(btnBack, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(fonts, TFontDef{}, dpi_)), FALSE);
    fonts_.swap(fonts);
    for (const auto& [key, font] : fonts) DeleteObject(font);
}

// A label sizes itself to its text in its font.
void TForm1::SizeLabel(HWND label) {
    const HDC dc = GetDC(label);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    RECT r{0, 0, 0, 0};
    const std::wstring text = TextOf(label);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    SetWindowPos(label, nullptr, 0, 0, r.right, r.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(label, nullptr, TRUE);
}

// Places every window from the table at the current dpi, then has the
// whole window drawn anew: the pages clip their children, so invalidating
// the form alone would leave every control as it was.
void TForm1::Layout() {
    const int width = Scale(kClientWidth), height = Scale(kClientHeight), inset = Scale(kPageInset);
    MoveWindow(PageControl1, 0, 0, width, height, FALSE);
    for (const HWND page : pages_) MoveWindow(page, inset, inset, width - 2 * inset, height - 2 * inset, FALSE);
    MoveWindow(btnBack, Scale(kBackRect.x), Scale(kBackRect.y), Scale(kBackRect.width), Scale(kBackRect.height), FALSE);
    MoveWindow(Bevel1, Scale(kBevelRect.x), Scale(kBevelRect.y), Scale(kBevelRect.width), Scale(kBevelRect.height), FALSE);
    MoveWindow(Image1, Scale(kImageRect.x), Scale(kImageRect.y), Scale(kImageRect.width), Scale(kImageRect.height), FALSE);
    for (const auto& [control, def] : defs_) {
        int h = Scale(def->height);
        if (def->kind == TKind::ComboBox) {
            SendMessageW(control, CB_SETITEMHEIGHT, 0, Scale(12));
            h += Scale(kDropDownHeight);
        }
        MoveWindow(control, Scale(def->x), Scale(def->y), Scale(def->width), h, FALSE);
        if (def->width == 0) SizeLabel(control);
    }
    RedrawWindow(Form1, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

// Controls without a caption of their own take the name that their row
// gives (the question of the label beside them), for screen readers:
// Windows' own accessible objects take it from here (Wine's do not).
void TForm1::NameForAssistiveTechnology() {
    IAccPropServices* services = nullptr;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                reinterpret_cast<void**>(&services)))) {
        return;
    }
    for (const auto& [control, def] : defs_) {
        const char* name = def->accessibleName;
        if (def->kind == TKind::UpDown) name = defs_.at(Control(def->spinnerEdit))->accessibleName;
        if (!name) continue;
        std::wstring wide = Wide(name);
        services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME, wide.data());
    }
    services->Release();
}

// What the system's own objects cannot know of the window (accessible.h):
// it is a dialog; each page is a property page named by its heading and
// described by its other texts, as they read when asked; the check boxes,
// the key list and the spinners are named by their row (a spinner by its
// edit's), a check box is a check button, checked as the box is.
void TForm1::GiveFactsToScreenReaders() {
    GiveAccessibleFacts(Form1, {.role = ROLE_SYSTEM_DIALOG});
    for (const TPage page : kContainerOrder) {
        const TPageTexts texts = PageTexts(FormControls(), page);
        const HWND heading = texts.heading ? Control(texts.heading->name) : nullptr;
        std::vector<HWND> explanation;
        for (const TControlDef* def : texts.explanation) explanation.push_back(Control(def->name));
        GiveAccessibleFacts(Page(page), {.role = ROLE_SYSTEM_PROPERTYPAGE,
                                         .name = [heading] { return TextOf(heading); },
                                         .description = [explanation] {
                                             std::wstring text;
                                             for (const HWND label : explanation) {
                                                 if (!text.empty()) text += L' ';
                                                 text += TextOf(label);
                                             }
                                             return text;
                                         }});
    }
    for (const auto& [control, def] : defs_) {
        const char* name = def->kind == TKind::UpDown ? defs_.at(Control(def->spinnerEdit))->accessibleName : def->accessibleName;
        if (!name || def->kind == TKind::Edit) continue;  // an edit is named by its label, just before it
        TAccessibleFacts facts{.name = [wide = Wide(name)] { return wide; }};
        const HWND window = control;
        if (def->kind == TKind::CheckBox) {
            facts.role = ROLE_SYSTEM_CHECKBUTTON;
            facts.state = [window] { return SendMessageW(window, BM_GETCHECK, 0, 0) == BST_CHECKED ? STATE_SYSTEM_CHECKED : 0; };
        } else if (def->kind == TKind::ComboBox) {
            facts.role = ROLE_SYSTEM_COMBOBOX;
            facts.value = [window] { return TextOf(window); };
        } else if (def->kind == TKind::UpDown) {
            facts.role = ROLE_SYSTEM_SPINBUTTON;
            facts.value = [window] { return std::to_wstring(SendMessageW(window, UDM_GETPOS32, 0, 0)); };
        }
        GiveAccessibleFacts(control, std::move(facts));
    }
}

HWND TForm1::Control(std::string_view name) const {
    const auto found = controls_.find(name);
    return found == controls_.end() ? nullptr : found->second;
}

// A window's name in the table; the key list's own edit and list go by the
// list's name.
std::string TForm1::NameOf(HWND window) const {
    for (int up = 0; window && up < 2; ++up, window = GetParent(window)) {
        if (window == btnBack) return "btnBack";
        if (const auto found = defs_.find(window); found != defs_.end()) return found->second->name;
    }
    return {};
}

void TForm1::Command(HWND control, WORD code) {
    const std::string name = NameOf(control);
    if (name.empty()) return;
    switch (code) {
    case BN_CLICKED:
        FForm.Click(name);
        break;
    case CBN_DROPDOWN:
        // The list marks the item the core names, and the edit shows it while
        // the list is open, as a drop-down list does.
        listCancelled_ = false;
        if (const int item = FForm.KeyListOpened(name); item >= 0) SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
        break;
    case CBN_SELENDCANCEL:
        listCancelled_ = true;
        break;
    case CBN_CLOSEUP:
        PostMessageW(Form1, kKeyListClosed, listCancelled_ ? 0 : 1, reinterpret_cast<LPARAM>(control));
        break;
    case EN_CHANGE:  // typed, or written by the core
        ShowSpinnerPosition(defs_, FForm, name);
        break;
    default: break;
    }
}

// A spinner's step goes to the core, which writes the number; the control
// keeps its own position unchanged.
LRESULT TForm1::Notify(const NMHDR& header) {
    if (header.code != UDN_DELTAPOS) return 0;
    const auto& step = reinterpret_cast<const NMUPDOWN&>(header);
    if (step.iDelta != 0) FForm.Step(NameOf(header.hwndFrom), step.iDelta > 0 ? +1 : -1);
    return TRUE;
}

std::string TForm1::Text(std::string_view control) const {
    const HWND window = Control(control);
    return window ? Utf8(TextOf(window)) : std::string();
}

void TForm1::SetText(std::string_view control, const std::string& text) {
    const HWND window = Control(control);
    if (!window) return;
    SetWindowTextW(window, Wide(text).c_str());
    const auto def = defs_.find(window);
    if (def != defs_.end() && def->second->kind == TKind::Label) SizeLabel(window);
}

bool TForm1::Checked(std::string_view control) const {
    const HWND window = Control(control);
    return window && SendMessageW(window, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TForm1::SetEnabled(std::string_view control, bool enabled) {
    if (const HWND window = Control(control)) EnableWindow(window, enabled);
}

void TForm1::SetTabStop(std::string_view control, bool tabStop) {
    const HWND window = Control(control);
    if (!window) return;
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    SetWindowLongPtrW(window, GWL_STYLE, tabStop ? style | WS_TABSTOP : style & ~static_cast<LONG_PTR>(WS_TABSTOP));
}

void TForm1::Focus(std::string_view control) {
    if (const HWND window = Control(control)) SetFocus(window);
}

void TForm1::SelectAll(std::string_view control) {
    const HWND window = Control(control);
    const auto def = defs_.find(window);
    if (def == defs_.end()) return;
    if (def->second->kind == TKind::Edit) SendMessageW(window, EM_SETSEL, 0, -1);
    if (def->second->kind == TKind::ComboBox) SendMessageW(window, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
}

std::string TForm1::FocusedControl() const { return NameOf(GetFocus()); }

void TForm1::ShowPage(TPage page) { ShowWindow(Page(page), SW_SHOW); }

void TForm1::HidePage(TPage page) { ShowWindow(Page(page), SW_HIDE); }

void TForm1::MoveBevel(TPage page) {
    SetParent(Bevel1, Page(page));
    MoveWindow(Bevel1, Scale(kBevelRect.x), Scale(kBevelRect.y), Scale(kBevelRect.width), Scale(kBevelRect.height), TRUE);
    KeepBehindControls(Image1, Bevel1);
}

void TForm1::MoveImage(TPage page) {
    SetParent(Image1, Page(page));
    MoveWindow(Image1, Scale(kImageRect.x), Scale(kImageRect.y), Scale(kImageRect.width), Scale(kImageRect.height), TRUE);
    KeepBehindControls(Image1, Bevel1);
}

void TForm1::AnnouncePage(TPage page) { AnnounceShownPage(Form1, Page(page)); }

void TForm1::ShowError(const std::string& message) {
    MessageBoxW(Form1, Wide(message).c_str(), Wide(kApplicationTitle).c_str(), MB_OK | MB_ICONERROR);
}

// The file-open dialog. It never moves the process's current folder
// (OFN_NOCHANGEDIR): the settings file is written to Mivo's folder always.
std::optional<std::string> TForm1::ChooseFile(const std::string& startIn) {
    std::wstring filter = Wide(kOpenDialogFilterName) + L'\0' + Wide(kOpenDialogPattern) + L'\0' + L'\0';
    wchar_t file[MAX_PATH * 4] = L"";
    const std::wstring folder = Wide(startIn);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = Form1;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = file;
    dialog.nMaxFile = static_cast<DWORD>(std::size(file));
    dialog.lpstrInitialDir = folder.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
    const auto open = OnDemand<decltype(GetOpenFileNameW)>(L"comdlg32.dll", "GetOpenFileNameW");
    if (!open || !open(&dialog)) return std::nullopt;
    return Utf8(file);
}

void TForm1::Close() { PostMessageW(Form1, WM_CLOSE, 0, 0); }

}  // namespace harimo::win32
