#include "ui/win32/controls.h"

#include "platform/win32/on_demand.h"
#include "platform/win32/wide.h"
#include "ui/win32/accessible.h"
#include "ui/win32/focus_ring.h"
#include "ui/win32/resource_ids.h"

#include <commctrl.h>
#include <imm.h>
#include <oleacc.h>

#include <algorithm>
#include <string>

namespace harimo::ui::win32 {
namespace {

using form::TControlDef;
using form::TKind;
using platform::win32::OnDemand;
using platform::win32::Wide;

// How far below the edit the drop-down list of a combo box reaches.
constexpr int kDropDownHeight = 200;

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

bool AsksFor(const TControlDef& label, const TControlDef& control) { return label.buddy == &control; }

// The order in which a page's controls are made, which is their z-order:
// in tab order, the controls that take no focus after them, and a label
// that asks a control's question just before that control. MSAA names an
// edit or a list by the static text before it, and screen readers read the
// windows in this order (labels take no focus, so the tab order stays).
std::vector<const TControlDef*> CreationOrder(std::span<const TControlDef> table, std::optional<logic::TPage> page) {
    std::vector<const TControlDef*> sorted;
    for (const TControlDef& row : table) {
        if (row.page == page) sorted.push_back(&row);
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const TControlDef* a, const TControlDef* b) {
        return (a->tabOrder < 0 ? 1000 : a->tabOrder) < (b->tabOrder < 0 ? 1000 : b->tabOrder);
    });
    std::vector<const TControlDef*> order;
    for (const TControlDef* row : sorted) {
        if (row->kind == TKind::Label && row->buddy) continue;
        for (const TControlDef* label : sorted) {
            if (AsksFor(*label, *row)) order.push_back(label);
        }
        order.push_back(row);
    }
    return order;
}

}  // namespace

TControls::TControls(std::span<const TControlDef> table) : table_(table), windows_(table.size(), nullptr) {}

TControls::~TControls() {
    for (const auto& [key, font] : fonts_) DeleteObject(font);
}

void TControls::Build(std::optional<logic::TPage> page, HWND parent, UINT dpi,
                      const std::function<int(const TControlDef&)>& spinnerPosition) {
    if (page) {
        if (built_[static_cast<std::size_t>(*page)]) return;
        built_[static_cast<std::size_t>(*page)] = true;
    }
    dpi_ = dpi;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const std::vector<const TControlDef*> order = CreationOrder(table_, page);
    const TControlDef* previous = nullptr;
    for (const TControlDef* row : order) {
        const auto [className, kindStyle, exStyle] = ClassOf(row->kind);
        const bool checked = row->flags & form::kChecked;
        DWORD style = WS_CHILD | WS_VISIBLE | kindStyle;
        if (form::IsTabStop(*row, checked)) style |= WS_TABSTOP;
        // A radio group runs from its first button to the next control that
        // is no radio button.
        if (!(row->kind == TKind::RadioButton && previous && previous->kind == TKind::RadioButton)) style |= WS_GROUP;
        if (row->flags & form::kDisabled) style |= WS_DISABLED;
        const std::wstring text = Wide(row->text ? row->text : row->caption);
        const std::size_t index = form::IndexOf(table_, *row);
        const HWND control =
            CreateWindowExW(exStyle, className, text.c_str(), style, 0, 0, 0, 0, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstControlId + index)), instance, nullptr);
        windows_[index] = control;
        if (checked) SendMessageW(control, BM_SETCHECK, BST_CHECKED, 0);
        // The window's own controls lie above the page container, so that
        // they show and take clicks on every page; they still come after the
        // page's controls in the Tab cycle, which wraps from the last one.
        if (!page) SetWindowPos(control, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        previous = row;
    }
    for (const TControlDef* row : order) {
        const HWND control = Of(*row);
        if (row->kind == TKind::UpDown) {
            SendMessageW(control, UDM_SETBUDDY, reinterpret_cast<WPARAM>(Of(*row->spinnerEdit)), 0);
            SendMessageW(control, UDM_SETRANGE32, form::kUpDownMin, form::kUpDownMax);
            SetSpinnerPosition(*row, spinnerPosition(*row));
        }
        if (row->kind == TKind::CheckBox && !*row->caption) {
            std::vector<HWND> labels;
            for (const TControlDef* label : order) {
                if (AsksFor(*label, *row)) labels.push_back(Of(*label));
            }
            ShowFocusAround(control, std::move(labels));
        }
        if (row->kind == TKind::ComboBox) {
            for (const char* key : form::KeyNames())
                SendMessageW(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(key).c_str()));
            // The list opens at the item the edit shows.
            const std::wstring text = Wide(row->text);
            SendMessageW(control, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
            SetWindowTextW(control, text.c_str());
        }
        if (row->flags & form::kNoInputMethod) WithoutInputMethod(control);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(row->font)), FALSE);
        Place(*row, control);
    }
    Describe(page, parent);
}

HWND TControls::Of(const TControlDef& row, std::initializer_list<TKind> kinds) const {
    return windows_[form::IndexOf(table_, row, kinds)];
}

const TControlDef* TControls::RowOf(HWND window) const {
    for (int up = 0; window && up < 2; ++up, window = GetParent(window)) {
        const int id = GetDlgCtrlID(window) - kFirstControlId;
        if (id >= 0 && static_cast<std::size_t>(id) < table_.size() &&
            windows_[static_cast<std::size_t>(id)] == window) {
            return &table_[static_cast<std::size_t>(id)];
        }
    }
    return nullptr;
}

HFONT TControls::FontFor(const form::TFontDef& def) {
    const char* family = def.family ? def.family : form::kPGothic;
    const int pixels = def.pixels ? def.pixels : form::kWindowFontPixels;
    const auto key = std::tuple(family, pixels, def.bold);
    if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
    // The user's own font smoothing (DEFAULT_QUALITY), not one of ours.
    const HFONT font = CreateFontW(-MulDiv(pixels, static_cast<int>(dpi_), 96), 0, 0, 0, def.bold ? FW_BOLD : FW_NORMAL,
                                   FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                   DEFAULT_QUALITY, DEFAULT_PITCH, Wide(family).c_str());
    fonts_.emplace(key, font);
    return font;
}

// The fonts at the new dpi: made and given to the controls first, the old
// ones deleted after, so that no control is ever left with a font that no
// longer exists.
void TControls::Rescale(UINT dpi) {
    dpi_ = dpi;
    std::map<std::tuple<const char*, int, bool>, HFONT> old;
    old.swap(fonts_);
    for (const TControlDef& row : table_) {
        if (const HWND control = Of(row)) {
            SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(row.font)), FALSE);
            Place(row, control);
        }
    }
    for (const auto& [key, font] : old) DeleteObject(font);
}

void TControls::Place(const TControlDef& row, HWND control) const {
    const auto scale = [this](int value) { return MulDiv(value, static_cast<int>(dpi_), 96); };
    int height = scale(row.height);
    if (row.kind == TKind::ComboBox) {
        SendMessageW(control, CB_SETITEMHEIGHT, 0, scale(12));
        height += scale(kDropDownHeight);
    }
    MoveWindow(control, scale(row.x), scale(row.y), scale(row.width), height, FALSE);
    if (row.width == 0) SizeLabel(control);
}

void TControls::SizeLabel(HWND label) const {
    const HDC dc = GetDC(label);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    RECT r{0, 0, 0, 0};
    const std::wstring text = TextOf(label);
    // A text of lines (the reaction test's result) is as high as they are.
    const UINT lines = text.find(L'\n') == std::wstring::npos ? DT_SINGLELINE : 0;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | lines | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    SetWindowPos(label, nullptr, 0, 0, r.right, r.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(label, nullptr, TRUE);
}

// A spinner's own position is the number its edit shows, as the core keeps
// it, so that a screen reader reading the spinner says that number.
void TControls::SetSpinnerPosition(const TControlDef& upDown, int position) const {
    if (const HWND control = Of(upDown, {TKind::UpDown})) SendMessageW(control, UDM_SETPOS32, 0, position);
}

// What screen readers are told of the controls just made. Controls without
// a caption of their own take the name their row gives (the question of
// the label beside them): Windows' own accessible objects take it from
// IAccPropServices; Wine's do not, and what the system's own objects cannot
// know (accessible.h) is given to all: a page is a property page named by
// its heading and described by its other texts, as they read when asked;
// the check boxes, the key list and the spinners are named by their row (a
// spinner by its edit's), a check box is a check button, checked as the box
// is.
void TControls::Describe(std::optional<logic::TPage> page, HWND parent) {
    for (const TControlDef& row : table_) {
        if (row.page != page) continue;
        const char* name = form::AccessibleNameOf(row);
        if (!name) continue;
        const HWND control = Of(row);
        const std::wstring wide = Wide(name);
        GiveAccessibleName(control, wide);
        if (row.kind == TKind::Edit) continue;  // an edit is named by its label, just before it
        TAccessibleFacts facts{.name = [wide] { return wide; }};
        if (row.kind == TKind::CheckBox) {
            if (const char* description = form::AccessibleDescriptionOf(row))
                facts.description = [text = Wide(description)] { return text; };
            facts.role = ROLE_SYSTEM_CHECKBUTTON;
            facts.state = [control] {
                return SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? STATE_SYSTEM_CHECKED : 0;
            };
        } else if (row.kind == TKind::ComboBox) {
            facts.role = ROLE_SYSTEM_COMBOBOX;
            facts.value = [control] { return TextOf(control); };
        } else if (row.kind == TKind::UpDown) {
            facts.role = ROLE_SYSTEM_SPINBUTTON;
            facts.value = [control] { return std::to_wstring(SendMessageW(control, UDM_GETPOS32, 0, 0)); };
        }
        GiveAccessibleFacts(control, std::move(facts));
    }
    if (!page) return;
    const form::TPageTexts texts = form::PageTexts(table_, *page);
    const HWND heading = texts.heading ? Of(*texts.heading) : nullptr;
    std::vector<HWND> explanation;
    for (const TControlDef* label : texts.explanation) explanation.push_back(Of(*label));
    GiveAccessibleFacts(parent, {.role = ROLE_SYSTEM_PROPERTYPAGE,
                                 .name = [heading] { return heading ? TextOf(heading) : std::wstring(); },
                                 .description =
                                     [explanation] {
                                         std::wstring text;
                                         for (const HWND label : explanation) {
                                             const std::wstring line = TextOf(label);
                                             if (line.empty()) continue;  // a line with nothing to tell
                                             if (!text.empty()) text += L' ';
                                             text += line;
                                         }
                                         return text;
                                     }});
}

std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace harimo::ui::win32
