// The rows of the window definition as Win32 controls: each row made into
// its window on its page (or on the window itself), with its first state,
// its font and place at the monitor's dpi, a label sized to its text, and
// the names and facts screen readers take from it. A control's id is its
// row (kFirstControlId + its index), so that it is found from its window,
// also by tools that read the window from outside.
#pragma once

#include "form/form1_definition.h"

#include <windows.h>

#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

namespace harimo::ui::win32 {

// The text of a control or window, as it stands.
std::wstring TextOf(HWND window);

class TControls {
public:
    explicit TControls(std::span<const form::TControlDef> table);
    ~TControls();
    TControls(const TControls&) = delete;
    TControls& operator=(const TControls&) = delete;

    // The controls of `page` (or, for no page, the window's own) made on
    // `parent`, at `dpi`. `spinnerPosition` gives an up-down's first
    // position.
    void Build(std::optional<logic::TPage> page, HWND parent, UINT dpi,
               const std::function<int(const form::TControlDef&)>& spinnerPosition);
    bool Built(logic::TPage page) const { return built_[static_cast<std::size_t>(page)]; }

    // The window of a row; nullptr while its page is not built. `kinds` as
    // form::IndexOf checks them.
    HWND Of(const form::TControlDef& row, std::initializer_list<form::TKind> kinds = {}) const;
    // The row of a control, the key list's own edit and list going by the
    // list; nullptr for a window that is none.
    const form::TControlDef* RowOf(HWND window) const;

    // Fonts and places of every control built, at the window's new dpi.
    void Rescale(UINT dpi);
    // A label sizes itself to its text in its font.
    void SizeLabel(HWND label) const;
    // An up-down's own position, for screen readers (it never steps by
    // itself: the core steps).
    void SetSpinnerPosition(const form::TControlDef& upDown, int position) const;

private:
    void Place(const form::TControlDef& row, HWND control) const;
    HFONT FontFor(const form::TFontDef& font);
    void Describe(std::optional<logic::TPage> page, HWND parent);

    std::span<const form::TControlDef> table_;
    std::vector<HWND> windows_;  // by row
    std::array<bool, 13> built_{};
    std::map<std::tuple<const char*, int, bool>, HFONT> fonts_;  // by family, pixels at 96 dpi, bold
    UINT dpi_ = 96;
};

}  // namespace harimo::ui::win32
