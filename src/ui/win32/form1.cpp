#include "form1.h"

#include "keyboard_sets.h"
#include "on_demand.h"
#include "platform/cp932.h"
#include "platform/win32/wide.h"
#include "resource_ids.h"
#include "settings_file.h"

#include <commctrl.h>
#include <commdlg.h>
#include <initguid.h>
#include <oleacc.h>

#include <algorithm>
#include <cstdlib>

namespace harimo::win32 {
namespace {

using namespace harimo::form;

constexpr wchar_t kFormClass[] = L"HarimoForm";
constexpr wchar_t kPageClass[] = L"HarimoPage";
constexpr wchar_t kPictureClass[] = L"HarimoPicture";
// The pages sit inside the page container's border.
constexpr int kPageInset = 4;

using harimo::platform::win32::Utf8;
using harimo::platform::win32::Wide;

std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

bool IsPushButton(HWND window) {
    wchar_t name[16];
    if (!GetClassNameW(window, name, 16) || lstrcmpiW(name, L"Button") != 0) return false;
    const LONG_PTR type = GetWindowLongPtrW(window, GWL_STYLE) & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

// The window class and styles of each kind of control.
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
    case TKind::UpDown: return {UPDOWN_CLASSW, UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS, 0};
    case TKind::ComboBox: return {L"COMBOBOX", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL, 0};
    }
    return {L"STATIC", 0, 0};
}

// How far below the edit the drop-down list of a combo box reaches.
constexpr int kDropDownHeight = 200;

}  // namespace

TForm1::TForm1(std::string mivoFolder) : mivoFolder_(std::move(mivoFolder)) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW form{};
    form.cbSize = sizeof form;
    form.lpfnWndProc = WindowProc;
    form.hInstance = instance;
    form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    form.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    form.lpszClassName = kFormClass;
    // The task bar's icon; a dialog frame shows none in the title bar.
    form.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_HARIMO));
    RegisterClassExW(&form);
    WNDCLASSEXW page = form;
    page.lpfnWndProc = PageProc;
    page.lpszClassName = kPageClass;
    page.hIcon = nullptr;
    RegisterClassExW(&page);
    WNDCLASSEXW picture = page;
    picture.lpfnWndProc = PictureProc;
    picture.lpszClassName = kPictureClass;
    RegisterClassExW(&picture);

    // The dpi of the monitor the window opens on, the middle of the primary one.
    const POINT middle{GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2};
    const HMONITOR monitor = MonitorFromPoint(middle, MONITOR_DEFAULTTOPRIMARY);
    dpi_ = GetDpiForSystem();
    if (HMODULE shcore = LoadLibraryW(L"shcore.dll")) {
        using TGetDpiForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
        if (auto get = reinterpret_cast<TGetDpiForMonitor>(reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")))) {
            UINT x = 0, y = 0;
            if (get(monitor, 0, &x, &y) == S_OK && x > 0) dpi_ = x;
        }
    }

    constexpr DWORD kStyle = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;  // fixed, close box only
    constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
    RECT frame{0, 0, Scale(kClientWidth), Scale(kClientHeight)};
    AdjustWindowRectExForDpi(&frame, kStyle, FALSE, kExStyle, dpi_);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(monitor, &info);
    const RECT& work = info.rcWork;
    Form1 = CreateWindowExW(kExStyle, kFormClass, Wide(kWindowCaption).c_str(), kStyle,
                            work.left + (work.right - work.left - width) / 2, work.top + (work.bottom - work.top - height) / 2,
                            width, height, nullptr, nullptr, instance, this);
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
    FocusFirstControl(kStartPage);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // A focused push button takes Enter as it takes Space: no button is
        // the default one.
        if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN && IsPushButton(GetFocus()) &&
            GetAncestor(GetFocus(), GA_ROOT) == Form1) {
            SendMessageW(GetFocus(), BM_CLICK, 0, 0);
            continue;
        }
        if (IsDialogMessageW(Form1, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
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
// the form, which owns the handlers.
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
    case WM_CTLCOLORSTATIC:
        // Labels and check boxes on the button-face background.
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    case WM_DPICHANGED: {
        dpi_ = HIWORD(wParam);
        const RECT* suggested = reinterpret_cast<RECT*>(lParam);
        SetWindowPos(Form1, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        SetFonts();
        Layout();
        return 0;
    }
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
    CreateControls();
    SetFonts();
    Layout();
    NameForAssistiveTechnology();
    FNavigator = std::make_unique<TPageNavigator>(static_cast<TNavigatorView*>(this));
}

void TForm1::FormDestroy() { FNavigator.reset(); }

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
            CreateWindowExW(WS_EX_CONTROLPARENT, kPageClass, Wide(PageName(page)).c_str(), WS_CHILD | WS_CLIPCHILDREN, 0, 0,
                            0, 0, PageControl1, reinterpret_cast<HMENU>(static_cast<INT_PTR>(static_cast<int>(page) + 1)),
                            instance, nullptr);
    }
    // The shared decoration: bevel first, then the picture above it.
    // Each clips the other out, so that neither paints over the picture.
    Bevel1 = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SS_SUNKEN, 0, 0, 0, 0, Page(kStartPage), nullptr,
                             instance, nullptr);
    Image1 = CreateWindowExW(0, kPictureClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0, Page(kStartPage), nullptr, instance,
                             nullptr);
    SetWindowPos(Image1, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    picture_ = static_cast<HBITMAP>(LoadImageW(instance, MAKEINTRESOURCEW(IDB_SIDE), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    picture2x_ =
        static_cast<HBITMAP>(LoadImageW(instance, MAKEINTRESOURCEW(IDB_SIDE_2X), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));

    // Each page's controls in their tab order, which is the order of the
    // windows; the controls that take no focus after them. A radio group
    // is one tab stop, at its checked button.
    std::vector<const TControlDef*> rows;
    for (const TControlDef& def : FormControls()) rows.push_back(&def);
    std::stable_sort(rows.begin(), rows.end(), [](const TControlDef* a, const TControlDef* b) {
        const int ta = a->tabOrder < 0 ? 1000 : a->tabOrder, tb = b->tabOrder < 0 ? 1000 : b->tabOrder;
        return std::pair(static_cast<int>(a->page), ta) < std::pair(static_cast<int>(b->page), tb);
    });
    const TControlDef* previous = nullptr;
    for (const TControlDef* def : rows) {
        const auto [className, kindStyle, exStyle] = ClassOf(def->kind);
        DWORD style = WS_CHILD | WS_VISIBLE | kindStyle;
        if (def->tabOrder >= 0 && def->kind != TKind::UpDown) style |= WS_TABSTOP;
        if (def->kind == TKind::RadioButton && !(def->flags & kChecked)) style &= ~static_cast<DWORD>(WS_TABSTOP);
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
            SendMessageW(control, UDM_SETPOS32, 0, static_cast<LPARAM>(std::atoi(def->caption)));
        }
        if (def->kind == TKind::ComboBox) {
            for (const char* key : KeyNames()) SendMessageW(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(key).c_str()));
            // The list opens at the item the edit shows.
            SendMessageW(control, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(Wide(def->caption).c_str()));
            SetWindowTextW(control, Wide(def->caption).c_str());
        }
    }
    btnBack = CreateWindowExW(0, L"BUTTON", Wide(kBackCaption).c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP |
                              WS_DISABLED | BS_PUSHBUTTON, 0, 0, 0, 0, Form1,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(kBackButtonId)), instance, nullptr);
    controls_.emplace("btnBack", btnBack);
    // btnBack lies above the page container, so it shows and takes clicks
    // on every page. First of the window's children, it still comes after
    // the page's controls in the Tab cycle, which wraps from the last one.
    SetWindowPos(btnBack, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ShowWindow(Page(kStartPage), SW_SHOW);
}

static HFONT FontFor(std::map<std::tuple<const char*, int, bool>, HFONT>& fonts, const TFontDef& def, UINT dpi) {
    const char* family = def.family ? def.family : kPGothic;
    const int pixels = def.pixels ? def.pixels : kWindowFontPixels;
    const auto key = std::tuple(family, pixels, def.bold);
    if (auto found = fonts.find(key); found != fonts.end()) return found->second;
    const HFONT font = CreateFontW(-MulDiv(pixels, static_cast<int>(dpi), 96), 0, 0, 0, def.bold ? FW_BOLD : FW_NORMAL, FALSE,
                                   FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                   CLEARTYPE_QUALITY, DEFAULT_PITCH, Wide(family).c_str());
    fonts.emplace(key, font);
    return font;
}

void TForm1::SetFonts() {
    for (const auto& [key, font] : fonts_) DeleteObject(font);
    fonts_.clear();
    for (const auto& [control, def] : defs_) {
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(fonts_, def->font, dpi_)), FALSE);
    }
    SendMessageW(btnBack, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(fonts_, TFontDef{}, dpi_)), FALSE);
}

// Places every window from the table at the current dpi. Labels size
// themselves to their text in their font.
void TForm1::Layout() {
    const int width = Scale(kClientWidth), height = Scale(kClientHeight), inset = Scale(kPageInset);
    MoveWindow(PageControl1, 0, 0, width, height, FALSE);
    const RECT back{Scale(kBackRect.x), Scale(kBackRect.y), Scale(kBackRect.x + kBackRect.width),
                    Scale(kBackRect.y + kBackRect.height)};
    for (const HWND page : pages_) MoveWindow(page, inset, inset, width - 2 * inset, height - 2 * inset, FALSE);
    MoveWindow(btnBack, back.left, back.top, back.right - back.left, back.bottom - back.top, FALSE);
    MoveWindow(Bevel1, Scale(kBevelRect.x), Scale(kBevelRect.y), Scale(kBevelRect.width), Scale(kBevelRect.height), FALSE);
    MoveWindow(Image1, Scale(kImageRect.x), Scale(kImageRect.y), Scale(kImageRect.width), Scale(kImageRect.height), FALSE);
    for (const auto& [control, def] : defs_) {
        int w = Scale(def->width), h = Scale(def->height);
        if (def->width == 0) {
            const HDC dc = GetDC(control);
            const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
            RECT r{0, 0, 0, 0};
            const std::wstring text = TextOf(control);
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
            SelectObject(dc, old);
            ReleaseDC(control, dc);
            w = r.right;
            h = r.bottom;
        }
        if (def->kind == TKind::ComboBox) {
            SendMessageW(control, CB_SETITEMHEIGHT, 0, Scale(12));
            h += Scale(kDropDownHeight);
        }
        MoveWindow(control, Scale(def->x), Scale(def->y), w, h, FALSE);
    }
    InvalidateRect(Form1, nullptr, TRUE);
}

// Controls without a caption of their own take the name that their row
// gives (the question of the label beside them), for screen readers.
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

HWND TForm1::Control(const char* name) const {
    const auto found = controls_.find(std::string_view(name));
    return found == controls_.end() ? nullptr : found->second;
}

void TForm1::Command(HWND control, WORD code) {
    const auto def = defs_.find(control);
    const std::string_view name = control == btnBack ? "btnBack" : def == defs_.end() ? "" : def->second->name;
    if (def != defs_.end() && def->second->kind == TKind::RadioButton && code == BN_CLICKED) KeepRadioGroupTabStop(control);
    if (code != BN_CLICKED) return;
    using THandler = void (TForm1::*)();
    static constexpr std::pair<std::string_view, THandler> kClicks[] = {
        {"BtnNext1", &TForm1::BtnNext1Click}, {"Button1", &TForm1::Button1Click},   {"Button2", &TForm1::Button2Click},
        {"Button3", &TForm1::Button3Click},   {"Button4", &TForm1::Button4Click},   {"Button5", &TForm1::Button5Click},
        {"Button6", &TForm1::Button6Click},   {"Button7", &TForm1::Button7Click},   {"Button8", &TForm1::Button8Click},
        {"Button9", &TForm1::Button9Click},   {"Button10", &TForm1::Button10Click}, {"Button11", &TForm1::Button11Click},
        {"Button12", &TForm1::Button12Click}, {"Button13", &TForm1::Button13Click}, {"btnBack", &TForm1::btnBackClick},
        {"CheckBox1", &TForm1::CheckBox1Click}, {"CheckBox2", &TForm1::CheckBox2Click},
    };
    for (const auto& [button, handler] : kClicks) {
        if (button == name) (this->*handler)();
    }
}

// Only the checked button of a radio group is a tab stop, so that Tab
// enters the group there; the arrow keys move the choice within it.
void TForm1::KeepRadioGroupTabStop(HWND checked) {
    const HWND page = GetParent(checked);
    HWND first = checked;
    while (!(GetWindowLongPtrW(first, GWL_STYLE) & WS_GROUP)) first = GetWindow(first, GW_HWNDPREV);
    for (HWND button = first; button; button = GetWindow(button, GW_HWNDNEXT)) {
        if (button != first && (GetWindowLongPtrW(button, GWL_STYLE) & WS_GROUP)) break;
        const LONG_PTR style = GetWindowLongPtrW(button, GWL_STYLE);
        const bool on = SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
        SetWindowLongPtrW(button, GWL_STYLE, on ? style | WS_TABSTOP : style & ~static_cast<LONG_PTR>(WS_TABSTOP));
    }
    (void)page;
}

void TForm1::GoForward() {
    FNavigator->Forward(SendMessageW(Control("RadioButton1"), BM_GETCHECK, 0, 0) == BST_CHECKED);
}

void TForm1::BtnNext1Click() { GoForward(); }
void TForm1::Button1Click() { GoForward(); }
void TForm1::Button2Click() { GoForward(); }
void TForm1::Button4Click() { GoForward(); }
void TForm1::Button5Click() { GoForward(); }
void TForm1::Button6Click() { GoForward(); }
void TForm1::Button7Click() { GoForward(); }
void TForm1::Button8Click() { GoForward(); }
void TForm1::Button9Click() { GoForward(); }
void TForm1::Button11Click() { GoForward(); }
void TForm1::Button12Click() { GoForward(); }
void TForm1::btnBackClick() { FNavigator->Back(); }

void TForm1::Button3Click() {
    std::optional<TAnswerRefusal> unused;
    const auto outcomes = InstallKeyboardSets(ReadAnswers(unused), mivoFolder_);
    if (const auto failure = InstallFailureMessage(outcomes)) {
        ShowError(*failure);
        return;
    }
    PostMessageW(Form1, WM_CLOSE, 0, 0);
}

void TForm1::Button10Click() {
    std::optional<TAnswerRefusal> refusal;
    const TWizardAnswers answers = ReadAnswers(refusal);
    if (refusal) {
        ShowError(refusal->Message());
        return;
    }
    const TSettingsWriteResult result = WriteSettingsFile(answers, mivoFolder_);
    if (!result.Ok()) {
        ShowError(result.Message());
        return;
    }
    PostMessageW(Form1, WM_CLOSE, 0, 0);
}

// The file-open dialog. It never moves the process's current folder
// (OFN_NOCHANGEDIR): the settings file is written to Mivo's folder always.
void TForm1::Button13Click() {
    std::wstring filter = Wide(kOpenDialogFilterName) + L'\0' + Wide(kOpenDialogPattern) + L'\0' + L'\0';
    wchar_t file[MAX_PATH * 4] = L"";
    const std::wstring folder = Wide(mivoFolder_);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = Form1;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = file;
    dialog.nMaxFile = static_cast<DWORD>(std::size(file));
    dialog.lpstrInitialDir = folder.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
    const auto open = OnDemand<decltype(GetOpenFileNameW)>(L"comdlg32.dll", "GetOpenFileNameW");
    if (!open || !open(&dialog)) return;
    SetWindowTextW(Control("Edit4"), file + dialog.nFileOffset);
}

void TForm1::CheckBox1Click() {
    EnableWindow(Control("Label57"), SendMessageW(Control("CheckBox1"), BM_GETCHECK, 0, 0) == BST_CHECKED);
}

void TForm1::CheckBox2Click() {
    EnableWindow(Control("Label58"), SendMessageW(Control("CheckBox2"), BM_GETCHECK, 0, 0) == BST_CHECKED);
}

void TForm1::TabSheet4Show() {
    std::optional<TAnswerRefusal> unused;
    const TWizardAnswers answers = ReadAnswers(unused);
    SetWindowTextW(Control("Label9"), Wide(DescribeKeyboardChoice(answers.HiraganaSet, TKeyboardPage::Hiragana)).c_str());
    SetWindowTextW(Control("Label10"), Wide(DescribeKeyboardChoice(answers.LetterSet, TKeyboardPage::Letter)).c_str());
    Layout();  // the two labels size themselves to their new text
}

TWizardAnswers TForm1::ReadAnswers(std::optional<TAnswerRefusal>& refusal) const {
    const auto checked = [this](const char* name) { return SendMessageW(Control(name), BM_GETCHECK, 0, 0) == BST_CHECKED; };
    const auto checkedOf = [&checked](const auto& choices) {
        for (const TKeyboardChoiceDef& choice : choices) {
            if (checked(choice.radioButton)) return choice.value;
        }
        return TKeyboardSetChoice::ksNone;
    };
    TWizardAnswers answers;
    answers.KeyboardPath = checked("RadioButton1");
    answers.HiraganaSet = checkedOf(kHiraganaChoices);
    answers.LetterSet = checkedOf(kLetterChoices);
    answers.TimerFlag = checked("CheckBox1");
    answers.FontBold = checked("CheckBox2");
    answers.MetricsMode = checked("RadioButton14") ? 2 : 1;
    static constexpr std::pair<TAnswerField, const char*> kTexts[] = {
        {TAnswerField::TimerInterval, "Edit1"}, {TAnswerField::MainWindowSize, "Edit2"}, {TAnswerField::PressKey, "ComboBox1"},
        {TAnswerField::MediumFontSize, "Edit3"}, {TAnswerField::KeyCfgFile, "Edit4"},
    };
    refusal.reset();
    for (const auto& [field, name] : kTexts) {
        auto refused = SetTextAnswer(answers, field, Utf8(TextOf(Control(name))));
        if (refused && !refusal) refusal = refused;
    }
    return answers;
}

void TForm1::ShowPage(TPage page) {
    const HWND focus = GetFocus();
    const HWND leaving = Page(FNavigator ? FNavigator->CurrentPage() : kStartPage);
    bool focusOnLeavingPage = false;
    for (const HWND shown : pages_) {
        if (IsWindowVisible(shown) && focus && IsChild(shown, focus)) focusOnLeavingPage = true;
    }
    (void)leaving;
    if (page == TPage::TabSheet4) TabSheet4Show();  // before the page is drawn
    for (const HWND other : pages_) {
        if (other != Page(page)) ShowWindow(other, SW_HIDE);
    }
    ShowWindow(Page(page), SW_SHOW);
    if (focusOnLeavingPage) FocusFirstControl(page);
}

void TForm1::SetBackEnabled(bool enabled) {
    // Disabling the focused button would leave the focus nowhere: put it on
    // the page's first control instead.
    if (!enabled && GetFocus() == btnBack) {
        EnableWindow(btnBack, FALSE);
        FocusFirstControl(FNavigator ? FNavigator->CurrentPage() : kStartPage);
        return;
    }
    EnableWindow(btnBack, enabled);
}

void TForm1::MoveBevel(TPage page) {
    SetParent(Bevel1, Page(page));
    MoveWindow(Bevel1, Scale(kBevelRect.x), Scale(kBevelRect.y), Scale(kBevelRect.width), Scale(kBevelRect.height), TRUE);
}

void TForm1::MoveImage(TPage page) {
    SetParent(Image1, Page(page));
    SetWindowPos(Image1, HWND_TOP, Scale(kImageRect.x), Scale(kImageRect.y), Scale(kImageRect.width), Scale(kImageRect.height),
                 0);
}

void TForm1::FocusFirstControl(TPage page) {
    if (const HWND first = GetNextDlgTabItem(Page(page), nullptr, FALSE)) SetFocus(first);
}

void TForm1::ShowError(const std::string& message) {
    MessageBoxW(Form1, Wide(message).c_str(), Wide(kApplicationTitle).c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace harimo::win32
