#include "ui/win32/focus_ring.h"

#include <commctrl.h>

#include <memory>
#include <utility>

namespace harimo::ui::win32 {
namespace {

struct TRing {
    HWND box;
    std::vector<HWND> labels;
};
using TSharedRing = std::shared_ptr<const TRing>;

constexpr UINT_PTR kBoxSubclass = 1;
constexpr int kGap = 2;  // pixels between the ring and what it surrounds, at 96 dpi

// The rectangle DrawFocusRect is given, in the page's client coordinates:
// it draws its lines inside, so it reaches a line's width beyond the gap.
RECT RingOn(HWND page, const TRing& ring) {
    RECT around, part;
    GetWindowRect(ring.box, &around);
    for (const HWND label : ring.labels) {
        GetWindowRect(label, &part);
        UnionRect(&around, &around, &part);
    }
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&around), 2);
    UINT width = 1, height = 1;
    SystemParametersInfoW(SPI_GETFOCUSBORDERWIDTH, 0, &width, 0);
    SystemParametersInfoW(SPI_GETFOCUSBORDERHEIGHT, 0, &height, 0);
    const int gap = MulDiv(kGap, static_cast<int>(GetDpiForWindow(page)), 96);
    InflateRect(&around, gap + static_cast<int>(width), gap + static_cast<int>(height));
    return around;
}

bool Shown(const TRing& ring) {
    return GetFocus() == ring.box && (SendMessageW(ring.box, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) == 0;
}

// The page draws the ring over what it has painted, within what it has
// painted: DrawFocusRect inverts, and a line inverted twice is gone.
LRESULT CALLBACK PaintRing(HWND page, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR data) {
    auto* ring = reinterpret_cast<TSharedRing*>(data);
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(page, PaintRing, id);
        delete ring;
        return DefSubclassProc(page, message, wParam, lParam);
    }
    if (message != WM_PAINT) return DefSubclassProc(page, message, wParam, lParam);
    const HRGN painted = CreateRectRgn(0, 0, 0, 0);
    const bool any = painted && GetUpdateRgn(page, painted, FALSE) > NULLREGION;
    const LRESULT result = DefSubclassProc(page, message, wParam, lParam);
    if (any && Shown(**ring)) {
        const HDC dc = GetDC(page);
        SelectClipRgn(dc, painted);
        const RECT r = RingOn(page, **ring);
        DrawFocusRect(dc, &r);
        ReleaseDC(page, dc);
    }
    if (painted) DeleteObject(painted);
    return result;
}

// The box has the page draw the ring anew when it gains or loses the focus
// and when the window shows or hides its focus cues.
LRESULT CALLBACK WatchFocus(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto* ring = reinterpret_cast<TSharedRing*>(data);
    switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_UPDATEUISTATE: {
        const LRESULT result = DefSubclassProc(box, message, wParam, lParam);
        const HWND page = GetParent(box);
        const RECT r = RingOn(page, **ring);
        InvalidateRect(page, &r, TRUE);
        return result;
    }
    case WM_NCDESTROY:
        RemoveWindowSubclass(box, WatchFocus, kBoxSubclass);
        delete ring;
        break;
    default: break;
    }
    return DefSubclassProc(box, message, wParam, lParam);
}

}  // namespace

void ShowFocusAround(HWND box, std::vector<HWND> labels) {
    const auto ring = std::make_shared<const TRing>(TRing{box, std::move(labels)});
    auto* forBox = new TSharedRing(ring);
    if (!SetWindowSubclass(box, WatchFocus, kBoxSubclass, reinterpret_cast<DWORD_PTR>(forBox))) {
        delete forBox;
        return;
    }
    // One subclass of the page for each box on it, told apart by the box.
    auto* forPage = new TSharedRing(ring);
    if (!SetWindowSubclass(GetParent(box), PaintRing, reinterpret_cast<UINT_PTR>(box),
                           reinterpret_cast<DWORD_PTR>(forPage))) {
        delete forPage;
    }
}

}  // namespace harimo::ui::win32
