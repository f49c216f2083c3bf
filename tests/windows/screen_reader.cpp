// harimo_msaa.exe: reads Harimo's window from another process as Windows'
// screen readers read it, through Microsoft Active Accessibility: the
// window's object, the page shown and each object on it, in the order of
// the page's children (AccessibleChildren), with get_accName, get_accRole,
// get_accState, get_accValue and get_accDescription.
//   harimo_msaa            prints
//     window ROLE "NAME"                the window
//     page PAGE ROLE "NAME" "DESCRIPTION"
//     NAME ROLE "NAME" STATES "VALUE"   each object of the page, then btnBack;
//                                       a spinner's line ends with its
//                                       control's position ("position N")
//   harimo_msaa --check    the same, then "mismatch NAME: ..." for each
//                          object that a reader would not hear as the window
//                          definition means it, and "checked N objects,
//                          M mismatches" (status 3 with mismatches)
//   harimo_msaa --events SECONDS
//                          listens to the window's name-change events (a
//                          WinEvent hook, as a screen reader sets one):
//                          "ready", then "namechange NAME "TEXT"" for each
//                          page or control whose object says its name
//                          changed
//   harimo_msaa --names    asks nothing of the window's objects: prints
//                          "NAME HWND "ACCESSIBLE NAME"" for each control
//                          whose row gives the name Windows' own object is
//                          to take (IAccPropServices), HWND as Wine's log
//                          writes a window (16 hexadecimal digits)
// Objects are known by their window's id, which is the row of the window
// definition (resource_ids.h).
#include "form/form1_definition.h"
#include "ui/win32/resource_ids.h"

#include <windows.h>
#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using harimo::form::FormControls;
using harimo::form::TControlDef;
using harimo::form::TKind;

std::string Utf8(const std::wstring& wide) {
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), n, nullptr, nullptr);
    return utf8;
}

std::wstring Wide(const char* utf8) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n > 0 ? n - 1 : 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide.data(), n);
    return wide;
}

std::wstring TextOf(HWND window) {
    wchar_t text[512] = L"";
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                             2000, &length)) {
        return {};
    }
    return std::wstring(text, std::min<std::size_t>(length, std::size(text) - 1));
}

// The row of a control's window; nullptr for any other window.
const TControlDef* RowOf(HWND window) {
    const int id = GetDlgCtrlID(window);
    const auto controls = FormControls();
    if (id < kFirstControlId || id - kFirstControlId >= static_cast<int>(controls.size())) return nullptr;
    return &controls[static_cast<std::size_t>(id - kFirstControlId)];
}

HWND ControlWindow(HWND form, const char* name) {
    const auto controls = FormControls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (std::string_view(controls[i].name) != name) continue;
        HWND found = nullptr;
        struct TSearch {
            int id;
            HWND* found;
        } search{kFirstControlId + static_cast<int>(i), &found};
        EnumChildWindows(
            form,
            [](HWND child, LPARAM data) -> BOOL {
                auto* s = reinterpret_cast<TSearch*>(data);
                if (GetDlgCtrlID(child) != s->id) return TRUE;
                *s->found = child;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
        return found;
    }
    return nullptr;
}

std::string NameOf(HWND window) {
    const int id = GetDlgCtrlID(window);
    if (id >= kFirstPageId && id < kFirstPageId + 13)
        return std::string(harimo::logic::PageName(static_cast<harimo::logic::TPage>(id - kFirstPageId)));
    if (const TControlDef* row = RowOf(window)) return row->name;
    wchar_t className[64] = L"";
    GetClassNameW(window, className, 64);
    // The decoration has no id: the bevel is the page's one nameless static,
    // the picture is of a class of its own.
    if (lstrcmpiW(className, L"Static") == 0) return "Bevel1";
    if (lstrcmpW(className, L"HarimoPicture") == 0) return "Image1";
    return Utf8(className);
}

const char* RoleName(long role) {
    switch (role) {
    case ROLE_SYSTEM_DIALOG: return "dialog";
    case ROLE_SYSTEM_PROPERTYPAGE: return "propertypage";
    case ROLE_SYSTEM_CLIENT: return "client";
    case ROLE_SYSTEM_WINDOW: return "window";
    case ROLE_SYSTEM_STATICTEXT: return "statictext";
    case ROLE_SYSTEM_TEXT: return "text";
    case ROLE_SYSTEM_PUSHBUTTON: return "pushbutton";
    case ROLE_SYSTEM_RADIOBUTTON: return "radiobutton";
    case ROLE_SYSTEM_CHECKBUTTON: return "checkbutton";
    case ROLE_SYSTEM_COMBOBOX: return "combobox";
    case ROLE_SYSTEM_SPINBUTTON: return "spinbutton";
    case ROLE_SYSTEM_GRAPHIC: return "graphic";
    case ROLE_SYSTEM_GROUPING: return "grouping";
    case ROLE_SYSTEM_PANE: return "pane";
    default: return "other";
    }
}

std::string StateNames(long state) {
    static constexpr std::pair<long, const char*> kStates[] = {
        {STATE_SYSTEM_CHECKED, "checked"},     {STATE_SYSTEM_FOCUSED, "focused"},
        {STATE_SYSTEM_FOCUSABLE, "focusable"}, {STATE_SYSTEM_UNAVAILABLE, "unavailable"},
        {STATE_SYSTEM_INVISIBLE, "invisible"}, {STATE_SYSTEM_READONLY, "readonly"},
    };
    std::string names;
    for (const auto& [bit, name] : kStates) {
        if (!(state & bit)) continue;
        if (!names.empty()) names += ',';
        names += name;
    }
    return names.empty() ? "-" : names;
}

// One object as a reader asks it, CHILDID_SELF.
struct TObject {
    HWND window = nullptr;
    long role = 0;
    long state = 0;
    std::wstring name, value, description;
};

std::wstring Text(IAccessible* object, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) {
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    std::wstring result;
    if ((object->*get)(self, &text) == S_OK && text) result.assign(text, SysStringLen(text));
    SysFreeString(text);
    return result;
}

long Number(IAccessible* object, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*)) {
    VARIANT self, answer;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VariantInit(&answer);
    long number = 0;
    if (SUCCEEDED((object->*get)(self, &answer)) && answer.vt == VT_I4) number = answer.lVal;
    VariantClear(&answer);
    return number;
}

// The client object of a window, as a reader gets it from an event or by
// walking the tree: WM_GETOBJECT answered by the window, or the system's
// standard object for it.
std::optional<TObject> Read(HWND window) {
    IAccessible* object = nullptr;
    const HRESULT got = AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                                   reinterpret_cast<void**>(&object));
    if (FAILED(got) || !object) {
        std::fprintf(stderr, "no object for %s: %08lx\n", NameOf(window).c_str(), static_cast<unsigned long>(got));
        return std::nullopt;
    }
    TObject read;
    read.window = window;
    read.role = Number(object, &IAccessible::get_accRole);
    read.state = Number(object, &IAccessible::get_accState);
    read.name = Text(object, &IAccessible::get_accName);
    read.value = Text(object, &IAccessible::get_accValue);
    read.description = Text(object, &IAccessible::get_accDescription);
    object->Release();
    return read;
}

// The windows of an object's children, in the order AccessibleChildren
// gives them (each child window's object, or a simple child of the object).
std::vector<HWND> Children(HWND window) {
    IAccessible* object = nullptr;
    std::vector<HWND> windows;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))) ||
        !object) {
        return windows;
    }
    long count = 0;
    object->get_accChildCount(&count);
    std::vector<VARIANT> children(static_cast<std::size_t>(std::max(count, 0L)));
    long obtained = 0;
    if (count > 0 && SUCCEEDED(AccessibleChildren(object, 0, count, children.data(), &obtained))) {
        for (long i = 0; i < obtained; ++i) {
            VARIANT& child = children[static_cast<std::size_t>(i)];
            if (child.vt == VT_DISPATCH && child.pdispVal) {
                IAccessible* accessible = nullptr;
                HWND hwnd = nullptr;
                if (SUCCEEDED(
                        child.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&accessible)))) {
                    if (SUCCEEDED(WindowFromAccessibleObject(accessible, &hwnd)) && hwnd && hwnd != window)
                        windows.push_back(hwnd);
                    accessible->Release();
                }
            }
            VariantClear(&child);
        }
    }
    object->Release();
    return windows;
}

HWND Form() { return FindWindowW(L"HarimoForm", Wide(harimo::form::kWindowCaption).c_str()); }

HWND ShownPage(HWND form) {
    for (HWND container : Children(form)) {
        for (HWND page : Children(container)) {
            const int id = GetDlgCtrlID(page);
            if (id >= kFirstPageId && id < kFirstPageId + 13 && IsWindowVisible(page)) return page;
        }
    }
    return nullptr;
}

std::optional<int> NumberIn(const std::wstring& text) {
    const std::size_t first = text.find_first_not_of(L" \t"), last = text.find_last_not_of(L" \t");
    if (first == std::wstring::npos) return std::nullopt;
    const std::wstring digits = text.substr(first, last - first + 1);
    if (digits.find_first_not_of(L"+-0123456789") != std::wstring::npos || digits.size() > 9) return std::nullopt;
    wchar_t* end = nullptr;
    const long number = std::wcstol(digits.c_str(), &end, 10);
    if (*end) return std::nullopt;
    return static_cast<int>(number);
}

struct TChecks {
    int objects = 0, mismatches = 0;
    void Expect(bool holds, const std::string& name, const std::string& what) {
        ++objects;
        if (holds) return;
        ++mismatches;
        std::printf("mismatch %s: %s\n", name.c_str(), what.c_str());
    }
};

std::string Quoted(const std::wstring& text) {
    std::string quoted(1, '"');
    quoted += Utf8(text);
    quoted += '"';
    return quoted;
}

void Print(const std::string& name, const TObject& object) {
    std::printf("%s %s %s %s %s", name.c_str(), RoleName(object.role), Quoted(object.name).c_str(),
                StateNames(object.state).c_str(), Quoted(object.value).c_str());
}

// The names a control's question may be heard by: its row's accessible name
// (given through IAccPropServices, which Windows' own objects take) and the
// caption of each label that asks it (MSAA's rule: the label just before).
std::vector<std::wstring> QuestionNames(HWND form, const TControlDef& def) {
    std::vector<std::wstring> names;
    if (def.accessibleName) names.push_back(Wide(def.accessibleName));
    if (def.label) names.push_back(TextOf(ControlWindow(form, def.label->name)));
    return names;
}

int ReadPage(bool check) {
    const HWND form = Form();
    if (!form) return 1;
    TChecks checks;
    const auto window = Read(form);
    if (!window) return 4;
    std::printf("window %s %s\n", RoleName(window->role), Quoted(window->name).c_str());
    if (check) {
        checks.Expect(window->role == ROLE_SYSTEM_DIALOG, "window", "not a dialog");
        checks.Expect(window->name == Wide(harimo::form::kWindowCaption), "window", "named otherwise");
    }
    const HWND pageWindow = ShownPage(form);
    const auto page = pageWindow ? Read(pageWindow) : std::nullopt;
    if (!page) return 4;
    const auto shown = static_cast<harimo::logic::TPage>(GetDlgCtrlID(pageWindow) - kFirstPageId);
    std::printf("page %s %s %s %s\n", NameOf(pageWindow).c_str(), RoleName(page->role), Quoted(page->name).c_str(),
                Quoted(page->description).c_str());
    if (check) {
        const harimo::form::TPageTexts texts = harimo::form::PageTexts(FormControls(), shown);
        std::wstring description;
        for (const TControlDef* label : texts.explanation) {
            const std::wstring line = TextOf(ControlWindow(form, label->name));
            if (line.empty()) continue;  // a line with nothing to tell is not read
            if (!description.empty()) description += L' ';
            description += line;
        }
        const std::string name = NameOf(pageWindow);
        checks.Expect(page->role == ROLE_SYSTEM_PROPERTYPAGE, name, "not a property page");
        checks.Expect(texts.heading && page->name == TextOf(ControlWindow(form, texts.heading->name)), name,
                      "not named by its heading");
        checks.Expect(page->description == description, name, "not described by its texts");
    }

    const std::vector<HWND> children = Children(pageWindow);
    bool decorationSeen = false;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const HWND child = children[i];
        const std::string name = NameOf(child);
        const auto object = Read(child);
        if (!object) {
            checks.Expect(false, name, "no object");
            continue;
        }
        Print(name, *object);
        const TControlDef* def = RowOf(child);
        std::optional<int> position;
        if (def && def->kind == TKind::UpDown) {
            position = static_cast<int>(SendMessageW(child, UDM_GETPOS32, 0, 0));
            std::printf(" position %d", *position);
        }
        std::printf("\n");
        if (!def) {
            decorationSeen = true;
            continue;
        }
        if (!check) continue;
        checks.Expect(!decorationSeen, name, "comes after the decoration");
        if (def->kind == TKind::Label) {
            // A label that asks a control's question comes just before it:
            // MSAA names an edit or a list by the static text before it.
            if (def->buddy) {
                checks.Expect(i + 1 < children.size() && RowOf(children[i + 1]) == def->buddy, name,
                              std::string("not just before ") + def->buddy->name);
            }
            continue;
        }
        const std::wstring text = TextOf(child);
        switch (def->kind) {
        case TKind::RadioButton:
        case TKind::PushButton: checks.Expect(object->name == text, name, "not named by its caption"); break;
        case TKind::CheckBox: {
            const auto names = QuestionNames(form, *def);
            checks.Expect(!names.empty() && object->name == names.front(), name, "not named by its question");
            checks.Expect(object->role == ROLE_SYSTEM_CHECKBUTTON, name, "not a check button");
            const char* description = harimo::form::AccessibleDescriptionOf(*def);
            checks.Expect(object->description == (description ? Wide(description) : std::wstring()), name,
                          "not described by its caption");
            const bool checked = SendMessageW(child, BM_GETCHECK, 0, 0) == BST_CHECKED;
            checks.Expect(((object->state & STATE_SYSTEM_CHECKED) != 0) == checked, name,
                          checked ? "checked, not said to be" : "said to be checked");
            break;
        }
        case TKind::Edit:
        case TKind::ComboBox: {
            const auto names = QuestionNames(form, *def);
            checks.Expect(std::find(names.begin(), names.end(), object->name) != names.end(), name,
                          "not named by its question");
            checks.Expect(object->value == text, name, "its value is not its text");
            break;
        }
        case TKind::UpDown: {
            const HWND edit = ControlWindow(form, def->spinnerEdit->name);
            const auto names = QuestionNames(form, *RowOf(edit));
            checks.Expect(std::find(names.begin(), names.end(), object->name) != names.end(), name,
                          "not named by its question");
            checks.Expect(object->role == ROLE_SYSTEM_SPINBUTTON, name, "not a spin button");
            if (const auto number = NumberIn(TextOf(edit))) {
                const int expected = std::clamp(*number, harimo::form::kUpDownMin, harimo::form::kUpDownMax);
                checks.Expect(position == expected, name, "its position is not the number in its edit");
            }
            checks.Expect(object->value == std::to_wstring(*position), name, "its value is not its position");
            break;
        }
        case TKind::Label: break;
        }
    }
    for (HWND child : Children(form)) {
        const TControlDef* row = RowOf(child);
        if (!row || row->page) continue;  // the window's own controls: btnBack
        if (const auto back = Read(child)) {
            Print(row->name, *back);
            std::printf("\n");
            if (check) checks.Expect(back->name == Wide(row->caption), row->name, "not named by its caption");
        }
    }
    if (!check) return 0;
    std::printf("checked %d objects, %d mismatches\n", checks.objects, checks.mismatches);
    return checks.mismatches == 0 ? 0 : 3;
}

void CALLBACK NameChanged(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD) {
    const int id = GetDlgCtrlID(window);
    if ((id < kFirstPageId || id >= kFirstPageId + 13) && !RowOf(window)) return;
    IAccessible* accessible = nullptr;
    VARIANT which;
    VariantInit(&which);
    if (FAILED(AccessibleObjectFromEvent(window, static_cast<DWORD>(object), static_cast<DWORD>(child), &accessible,
                                         &which))) {
        return;
    }
    BSTR name = nullptr;
    accessible->get_accName(which, &name);
    std::printf("namechange %s %s\n", NameOf(window).c_str(),
                Quoted(name ? std::wstring(name, SysStringLen(name)) : L"").c_str());
    std::fflush(stdout);
    SysFreeString(name);
    VariantClear(&which);
    accessible->Release();
}

int Listen(int seconds) {
    const HWND form = Form();
    if (!form) return 1;
    DWORD process = 0;
    GetWindowThreadProcessId(form, &process);
    const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr, NameChanged,
                                               process, 0, WINEVENT_OUTOFCONTEXT);
    if (!hook) return 4;
    std::printf("ready\n");
    std::fflush(stdout);
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(seconds) * 1000;
    while (GetTickCount64() < end) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - GetTickCount64()), QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
    UnhookWinEvent(hook);
    return 0;
}

int PrintNames() {
    const HWND form = Form();
    if (!form) return 1;
    const auto controls = FormControls();
    for (const TControlDef& row : controls) {
        const char* name = harimo::form::AccessibleNameOf(row);
        if (!name) continue;
        std::printf("%s %016llX \"%s\"\n", row.name,
                    static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(ControlWindow(form, row.name))), name);
    }
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
    const auto option = [argc, argv](const wchar_t* name) { return argc > 1 && lstrcmpW(argv[1], name) == 0; };
    if (option(L"--names")) return PrintNames();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    int status = 0;
    if (option(L"--events") && argc > 2) {
        status = Listen(_wtoi(argv[2]));
    } else {
        status = ReadPage(option(L"--check"));
    }
    CoUninitialize();
    return status;
}
