// What Windows' screen readers are told of the window where the system's
// own accessible objects know too little. A window given facts answers
// WM_GETOBJECT for its client area with its standard object, wrapped so that
// the facts replace what that object would say: the window is a dialog,
// each page a property page named by its heading, a check box without a
// caption a check button named by its question. Where the standard object
// tells all of it already (Windows' own objects take the names given
// through IAccPropServices), the request is left to it, so that UI
// Automation keeps the system's own provider for that control. COM is begun
// at the first request (com.h).
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace harimo::ui::win32 {

// An empty member leaves the standard object's answer. The functions are
// asked at each request, and may be asked after the form is gone (a screen
// reader holds the object it got): they read windows and their own copies,
// never the form.
struct TAccessibleFacts {
    LONG role = 0;  // ROLE_SYSTEM_...
    std::function<std::wstring()> name{};
    std::function<std::wstring()> description{};
    std::function<std::wstring()> value{};
    std::function<LONG()> state{};  // STATE_SYSTEM_... bits, added to the standard object's
};

// From now until the window is destroyed.
void GiveAccessibleFacts(HWND window, TAccessibleFacts facts);

// The name that Windows' own accessible object of `control` is to give
// (IAccPropServices; Wine's objects take none). Given when a screen reader
// first asks for an object of any window given facts or a name, before it is
// answered, and at once from then on: COM and oleacc.dll are loaded only
// once a screen reader reads the window.
void GiveAccessibleName(HWND control, std::wstring name);

// Tells screen readers that `page` is shown where the focus did not move,
// so that no focus event tells it: a UI Automation notification with the
// page's name and description (Windows 10 1709 and later), and a change of
// the page object's name, which every reader can be told of.
void AnnounceShownPage(HWND form, HWND page);

// Tells screen readers the new text of `label`, a label that tells what
// happened where the focus did not move: a change of its object's name,
// and a UI Automation notification with the text.
void AnnounceLabel(HWND form, HWND label, const std::wstring& text);

}  // namespace harimo::ui::win32
