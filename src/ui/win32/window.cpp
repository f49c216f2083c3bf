#include "ui/win32/window.h"

#include "form/form1_definition.h"
#include "form/scan_marks.h"
#include "platform/win32/on_demand.h"
#include "platform/win32/wide.h"
#include "ui/win32/resource_ids.h"

namespace harimo::ui::win32 {
namespace {

using logic::TPage;

constexpr wchar_t kFormClass[] = L"HarimoForm";
constexpr wchar_t kPageClass[] = L"HarimoPage";
constexpr wchar_t kPictureClass[] = L"HarimoPicture";
// The pages sit inside the page container's border.
constexpr int kPageInset = 4;
// Posted to the form once a list has closed and the combo box is done with it.
constexpr UINT kKeyListClosed = WM_APP + 1;
constexpr UINT kSelectionShown = WM_APP + 2;

constexpr DWORD kStyle = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;  // fixed, close box only
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

// The shared decoration lies last in its page's windows, the picture above
// the bevel, each clipping the other out so that neither paints over the
// picture: the page's controls come first, as screen readers read them, and
// no nameless static comes between a label and its control.
void KeepBehindControls(HWND picture, HWND bevel) {
    SetWindowPos(picture, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowPos(bevel, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The side picture as stored: the keyboard alone.
HBITMAP LoadKeyboard(int id) {
    return static_cast<HBITMAP>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

// Marks (form/scan_marks.h) filled on `dc` with each coordinate of the
// picture's natural size scaled.
template <typename TScale> void FillMarks(HDC dc, const std::vector<form::TPictureFill>& fills, TScale scale) {
    for (const form::TPictureFill& fill : fills) {
        const unsigned c = fill.colour;
        const HBRUSH brush = CreateSolidBrush(RGB(c >> 16 & 0xff, c >> 8 & 0xff, c & 0xff));
        const RECT r{scale(fill.x0), scale(fill.y0), scale(fill.x1), scale(fill.y1)};
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    }
}

// The picture at rest, drawn into the keyboard alone stored at `times` its
// natural size: marked there before it is scaled to the screen, it is what
// the picture drawn with its marks was.
HBITMAP LoadPictureAtRest(int id, int times) {
    const HBITMAP bitmap = LoadKeyboard(id);
    if (!bitmap) return nullptr;
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    FillMarks(dc, form::ScanMarks(std::nullopt), [times](int value) { return value * times; });
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
}

}  // namespace

TWizardWindow::TWizardWindow(TWindowEvents& events) : events_(events) {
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
    picture_ = LoadPictureAtRest(IDB_SIDE_KEYS, 1);
    picture2x_ = LoadPictureAtRest(IDB_SIDE_KEYS_2X, 2);

    // Made on the middle of the primary monitor; once it exists, its size
    // follows that monitor's dpi and it is centred there.
    const POINT middle{GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2};
    CreateWindowExW(kExStyle, kFormClass, platform::win32::Wide(form::kWindowCaption).c_str(), kStyle, middle.x,
                    middle.y, 1, 1, nullptr, nullptr, instance, this);
    if (!form_) return;
    RECT frame{0, 0, Scale(form::kClientWidth), Scale(form::kClientHeight)};
    AdjustWindowRectExForDpi(&frame, kStyle, FALSE, kExStyle, dpi_);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromWindow(form_, MONITOR_DEFAULTTOPRIMARY), &info);
    const RECT& work = info.rcWork;
    SetWindowPos(form_, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

TWizardWindow::~TWizardWindow() {
    if (form_) DestroyWindow(form_);
    for (const HBITMAP bitmap : {picture_, picture2x_, keyboard_, keyboard2x_}) {
        if (bitmap) DeleteObject(bitmap);
    }
}

int TWizardWindow::Run(const std::function<void()>& drawn) {
    ShowWindow(form_, SW_SHOWNORMAL);
    UpdateWindow(form_);
    if (drawn) drawn();
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (events_.KeyTaken(message)) continue;
        if (IsDialogMessageW(form_, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

// The container, the pages in it and the decoration, at the window's dpi.
void TWizardWindow::CreatePages() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    container_ =
        CreateWindowExW(WS_EX_CONTROLPARENT, kPageClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                        0, 0, 0, 0, form_, nullptr, instance, nullptr);
    for (TPage page : logic::kContainerOrder) {
        pages_[static_cast<std::size_t>(page)] = CreateWindowExW(
            WS_EX_CONTROLPARENT, kPageClass, L"", WS_CHILD | WS_CLIPCHILDREN, 0, 0, 0, 0, container_,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstPageId + static_cast<int>(page))), instance, nullptr);
    }
    image_ = CreateWindowExW(0, kPictureClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                             Page(logic::kStartPage), nullptr, instance, nullptr);
    bevel_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SS_SUNKEN, 0, 0, 0, 0,
                             Page(logic::kStartPage), nullptr, instance, nullptr);
    KeepBehindControls(image_, bevel_);
    ShowWindow(Page(logic::kStartPage), SW_SHOW);
}

void TWizardWindow::Layout() {
    const int width = Scale(form::kClientWidth), height = Scale(form::kClientHeight), inset = Scale(kPageInset);
    MoveWindow(container_, 0, 0, width, height, FALSE);
    for (const HWND page : pages_) MoveWindow(page, inset, inset, width - 2 * inset, height - 2 * inset, FALSE);
    const auto place = [this](HWND window, const form::TRect& r) {
        MoveWindow(window, Scale(r.x), Scale(r.y), Scale(r.width), Scale(r.height), FALSE);
    };
    place(bevel_, form::kBevelRect);
    place(image_, form::kImageRect);
}

void TWizardWindow::ShowPage(TPage page, bool shown) { ShowWindow(Page(page), shown ? SW_SHOW : SW_HIDE); }

void TWizardWindow::MoveBevel(TPage page) {
    SetParent(bevel_, Page(page));
    const form::TRect& r = form::kBevelRect;
    MoveWindow(bevel_, Scale(r.x), Scale(r.y), Scale(r.width), Scale(r.height), TRUE);
    KeepBehindControls(image_, bevel_);
}

void TWizardWindow::MoveImage(TPage page) {
    SetParent(image_, Page(page));
    const form::TRect& r = form::kImageRect;
    MoveWindow(image_, Scale(r.x), Scale(r.y), Scale(r.width), Scale(r.height), TRUE);
    KeepBehindControls(image_, bevel_);
}

void TWizardWindow::KeepDecorationBehind(HWND parent) {
    if (GetParent(image_) == parent || GetParent(bevel_) == parent) KeepBehindControls(image_, bevel_);
}

void TWizardWindow::PostListClosed(HWND list, bool picked) {
    PostMessageW(form_, kKeyListClosed, picked ? 1 : 0, reinterpret_cast<LPARAM>(list));
}

void TWizardWindow::PostSelectionShown(HWND list) {
    PostMessageW(form_, kSelectionShown, 0, reinterpret_cast<LPARAM>(list));
}

void TWizardWindow::Close() { PostMessageW(form_, WM_CLOSE, 0, 0); }

LRESULT CALLBACK TWizardWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<TWizardWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->form_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<TWizardWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCDESTROY && self) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->form_ = nullptr;
    } else if (self) {
        return self->OnMessage(message, wParam, lParam);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Pages and the page container pass their controls' notifications on to
// the form.
LRESULT CALLBACK TWizardWindow::PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: return SendMessageW(GetAncestor(window, GA_ROOT), message, wParam, lParam);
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

LRESULT CALLBACK TWizardWindow::PictureProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProcW(window, message, wParam, lParam);
    if (auto* self = reinterpret_cast<TWizardWindow*>(GetWindowLongPtrW(GetAncestor(window, GA_ROOT), GWLP_USERDATA))) {
        self->PaintPicture(window);
    } else {
        ValidateRect(window, nullptr);
    }
    return 0;
}

// The side picture at its natural size, scaled by the dpi: above 96 dpi the
// picture drawn at twice the size is scaled down, so it stays sharp.
void TWizardWindow::PaintPicture(HWND picture) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(picture, &paint);
    const bool scanning = marks_ && keyboard_;
    const HBITMAP natural = scanning ? keyboard_ : picture_, twice = scanning ? keyboard2x_ : picture2x_;
    const HBITMAP bitmap = dpi_ > 96 && twice ? twice : natural;
    BITMAP size{};
    GetObjectW(bitmap, sizeof size, &size);
    const HDC source = CreateCompatibleDC(dc);
    const HGDIOBJ old = SelectObject(source, bitmap);
    SetStretchBltMode(dc, HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchBlt(dc, 0, 0, Scale(form::kImageRect.width), Scale(form::kImageRect.height), source, 0, 0, size.bmWidth,
               size.bmHeight, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
    if (scanning) FillMarks(dc, *marks_, [this](int value) { return Scale(value); });
    EndPaint(picture, &paint);
}

void TWizardWindow::ShowScanFrame(std::optional<int> row) {
    if (row) LoadKeyboardAlone();
    marks_ = row ? std::optional(form::ScanMarks(row)) : std::nullopt;
    InvalidateRect(image_, nullptr, FALSE);
}

bool TWizardWindow::ShowLitRow(std::optional<int> row) {
    LoadKeyboardAlone();
    marks_ = form::LitRowMarks(row);
    InvalidateRect(image_, nullptr, FALSE);
    if (!row || !IsWindowVisible(image_)) return false;
    UpdateWindow(image_);
    // What GDI drew may wait in its batch (and under Wine in the window's
    // surface, flushed to the X server now and then): on the way now. Then
    // the compositor shows it at its next frame; without one (composition
    // off, or Wine) it is on the screen already.
    GdiFlush();
    using TDwmFlush = HRESULT WINAPI();
    static const auto flush = platform::win32::OnDemand<TDwmFlush>(L"dwmapi.dll", "DwmFlush");
    if (flush) flush();
    return true;
}

void TWizardWindow::LoadKeyboardAlone() {
    if (keyboard_) return;
    keyboard_ = LoadKeyboard(IDB_SIDE_KEYS);
    keyboard2x_ = LoadKeyboard(IDB_SIDE_KEYS_2X);
}

LRESULT TWizardWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        dpi_ = GetDpiForWindow(form_);
        CreatePages();
        Layout();
        events_.Created();
        return 0;
    case WM_COMMAND:
        if (lParam) events_.Command(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
        // IDOK and IDCANCEL from the dialog manager (Enter elsewhere, Escape)
        // do nothing: the wizard has no default and no cancel button.
        return 0;
    case WM_NOTIFY: return events_.Notify(*reinterpret_cast<const NMHDR*>(lParam));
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
        SetWindowPos(form_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        Layout();
        events_.DpiChanged();
        // The pages clip their children: the whole window is drawn anew.
        RedrawWindow(form_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        return 0;
    }
    case WM_TIMER:
        KillTimer(form_, wParam);  // each of the core's timers elapses once
        events_.TimerElapsed(wParam);
        return 0;
    case kKeyListClosed: events_.ListClosed(reinterpret_cast<HWND>(lParam), wParam != 0); return 0;
    case kSelectionShown: events_.SelectionShown(reinterpret_cast<HWND>(lParam)); return 0;
    case WM_ACTIVATE:
        // A plain window gives the focus to itself when it is activated
        // again, after a message box for instance; the control that had it
        // is to have it back, as in a dialog.
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            if (focus && IsChild(form_, focus)) lastFocus_ = focus;
        } else if (lastFocus_ && IsWindow(lastFocus_) && IsWindowVisible(lastFocus_) && IsWindowEnabled(lastFocus_)) {
            SetFocus(lastFocus_);
            return 0;
        }
        return DefWindowProcW(form_, message, wParam, lParam);
    case WM_CLOSE: DestroyWindow(form_); return 0;
    case WM_DESTROY:
        events_.Destroyed();
        PostQuitMessage(0);
        return 0;
    default: return DefWindowProcW(form_, message, wParam, lParam);
    }
}

}  // namespace harimo::ui::win32
