#include "ui/win32/system_dialogs.h"
#include "wizard/messages.h"

#include "form/form1_definition.h"
#include "platform/file_ops.h"
#include "platform/win32/on_demand.h"
#include "platform/win32/virtual_store.h"
#include "platform/win32/wide.h"
#include "ui/win32/com.h"
#include "wizard/command_line.h"
#include "wizard/folder_choice.h"

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
#include <shobjidl.h>

namespace harimo::ui::win32 {
namespace {

using platform::win32::FreeTaskMemory;
using platform::win32::OnDemand;
using platform::win32::Utf8;
using platform::win32::Wide;
using wizard::TFolderAction;

// A shell item for a folder, or nullptr.
IShellItem* ItemOf(const std::string& folder) {
    static const auto parse =
        OnDemand<decltype(SHCreateItemFromParsingName)>(L"shell32.dll", "SHCreateItemFromParsingName");
    IShellItem* item = nullptr;
    if (!parse || FAILED(parse(Wide(folder).c_str(), nullptr, IID_IShellItem, reinterpret_cast<void**>(&item))))
        return nullptr;
    return item;
}

}  // namespace

std::optional<std::string> TWin32SystemDialogs::ChooseFolder(const std::string& title, const std::string& startIn,
                                                             const std::vector<std::string>& proposed) {
    auto* dialog = NewComObject<IFileOpenDialog>(CLSID_FileOpenDialog, IID_IFileOpenDialog);
    if (!dialog) return std::nullopt;
    DWORD options = 0;
    dialog->GetOptions(&options);
    dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_NOCHANGEDIR);
    dialog->SetTitle(Wide(title).c_str());
    // The first folder proposed is shown selected in its parent, its name in
    // the dialog's edit, so that Enter takes it; all of them head the side list.
    std::string open = startIn, name;
    if (!proposed.empty()) {
        open = platform::ParentOf(proposed.front());
        if (open != proposed.front()) {
            name = proposed.front().substr(open.size());
            name.erase(0, name.find_first_not_of("\\/"));
            name.erase(name.find_last_not_of("\\/") + 1);
        }
    }
    if (IShellItem* start = ItemOf(open)) {
        dialog->SetFolder(start);
        start->Release();
    }
    // Without a proposal the edit starts empty: the dialog would otherwise
    // offer the name it last held, a folder just refused among them.
    dialog->SetFileName(Wide(name).c_str());
    for (auto place = proposed.rbegin(); place != proposed.rend(); ++place) {
        if (IShellItem* item = ItemOf(*place)) {
            dialog->AddPlace(item, FDAP_TOP);
            item->Release();
        }
    }
    std::optional<std::string> chosen;
    if (SUCCEEDED(dialog->Show(nullptr))) {
        IShellItem* item = nullptr;
        if (SUCCEEDED(dialog->GetResult(&item))) {
            PWSTR path = nullptr;
            if (SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
                chosen = Utf8(path);
                FreeTaskMemory(path);
            }
            item->Release();
        }
    }
    dialog->Release();
    return chosen;
}

bool TWin32SystemDialogs::AskYesNo(const std::string& question) {
    return MessageBoxW(nullptr, Wide(question).c_str(), Wide(form::kApplicationTitle).c_str(),
                       MB_YESNO | MB_ICONQUESTION) == IDYES;
}

namespace {

// A task dialog: the instruction in its large type, the detail below, one
// command link for each choice, the first the default. The index of the
// choice made; Escape and the close box choose the last.
std::size_t TaskDialogChoice(PCWSTR icon, const std::string& instruction, const std::string& detail,
                             const std::vector<std::string>& choices) {
    const std::wstring title = Wide(form::kApplicationTitle), main = Wide(instruction), content = Wide(detail);
    std::vector<std::wstring> captions;
    for (const std::string& choice : choices) {
        // A command link takes & as a mnemonic; a folder's name may hold one.
        std::wstring caption;
        for (const wchar_t c : Wide(choice)) caption.append(c == L'&' ? 2 : 1, c);
        captions.push_back(caption);
    }
    std::vector<TASKDIALOG_BUTTON> buttons;
    for (std::size_t i = 0; i < captions.size(); ++i)
        buttons.push_back({static_cast<int>(100 + i), captions[i].c_str()});
    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof config;
    config.dwFlags = TDF_USE_COMMAND_LINKS | TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
    config.pszWindowTitle = title.c_str();
    config.pszMainIcon = icon;
    config.pszMainInstruction = main.c_str();
    config.pszContent = content.c_str();
    config.cButtons = static_cast<UINT>(buttons.size());
    config.pButtons = buttons.data();
    config.nDefaultButton = buttons.front().nButtonID;
    int pressed = 0;
    if (FAILED(TaskDialogIndirect(&config, &pressed, nullptr, nullptr))) return choices.size() - 1;
    const int index = pressed - 100;  // IDCANCEL (Escape, the close box) is none of them
    return index >= 0 && index < static_cast<int>(choices.size()) ? static_cast<std::size_t>(index)
                                                                  : choices.size() - 1;
}

}  // namespace

TFolderAction TWin32SystemDialogs::AskWhatToDo(const std::string& instruction, const std::string& detail,
                                               std::span<const TFolderAction> actions) {
    std::vector<std::string> captions;
    for (const TFolderAction action : actions) captions.emplace_back(wizard::CaptionOf(action));
    return actions[TaskDialogChoice(TD_WARNING_ICON, instruction, detail, captions)];
}

std::size_t TWin32SystemDialogs::AskWhich(const std::string& instruction, const std::string& detail,
                                          const std::vector<std::string>& choices) {
    return TaskDialogChoice(TD_INFORMATION_ICON, instruction, detail, choices);
}

// Wherever the standard stream goes: on the console Harimo was started
// from, in its own characters (WriteConsoleW: the console's code page is
// 932, not UTF-8); as UTF-8 into a file, a pipe or NUL, which a script that
// discards the text gives (a box there would wait for a click nobody
// makes). In a message box only where there is no stream: started from the
// Start menu or Explorer, without a console to attach to, or a handle of no
// known type.
void TWin32SystemDialogs::Tell(const std::string& text, bool error) {
    const DWORD stream = error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE;
    HANDLE out = GetStdHandle(stream);
    if ((!out || out == INVALID_HANDLE_VALUE) && AttachConsole(ATTACH_PARENT_PROCESS)) out = GetStdHandle(stream);
    if (out && out != INVALID_HANDLE_VALUE && GetFileType(out) != FILE_TYPE_UNKNOWN) {
        DWORD mode = 0, written = 0;
        if (GetConsoleMode(out, &mode)) {
            const std::wstring wide = Wide(text);
            WriteConsoleW(out, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        } else {
            // A pipe whose reader has gone takes nothing: the text was the
            // stream's, and a box would hold up the script all the same.
            WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        }
        return;
    }
    std::string shown = text;
    while (!shown.empty() && shown.back() == '\n') shown.pop_back();
    MessageBoxW(nullptr, Wide(shown).c_str(), Wide(form::kApplicationTitle).c_str(),
                error ? MB_ICONERROR : MB_ICONINFORMATION);
}

// Elevation helps a process that runs without its full rights: a standard
// user (Windows asks for an administrator's password) or an administrator
// under User Account Control (Windows asks to confirm).
bool TWin32SystemDialogs::CanRestartAsAdministrator() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    const bool known = GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size);
    CloseHandle(token);
    return known && !elevation.TokenIsElevated;
}

bool TWin32SystemDialogs::RestartAsAdministrator(const std::string& folder, std::span<const std::string> options) {
    std::wstring self(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
        if (n == 0) return false;
        if (n < self.size()) {
            self.resize(n);
            break;
        }
        self.resize(self.size() * 2);
    }
    // The user's VirtualStore, when there is one, goes along: the new Harimo
    // may run under an administrator's account, whose own is another.
    std::string store = Utf8(platform::win32::VirtualStore());
    if (platform::CheckFolder(store) != platform::kErrorSuccess) store.clear();
    return StartAsAdministrator(self, RestartArguments(folder, store, options));
}

bool StartAsAdministrator(const std::wstring& program, const std::vector<std::string>& arguments) {
    // The shell may hand the start to an extension of its own, which needs COM.
    UseCom();
    static const auto execute = OnDemand<decltype(ShellExecuteExW)>(L"shell32.dll", "ShellExecuteExW");
    if (!execute) return false;
    const std::wstring parameters = Wide(wizard::WindowsCommandLine(arguments));
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = L"runas";
    info.lpFile = program.c_str();
    info.lpParameters = parameters.c_str();
    info.nShow = SW_SHOWNORMAL;
    // False also when the user declined in Windows' own question
    // (ERROR_CANCELLED): then the box is asked again.
    return execute(&info) != FALSE;
}

std::vector<std::string> RestartArguments(const std::string& folder, const std::string& virtualStore,
                                          std::span<const std::string> options) {
    std::vector<std::string> arguments(options.begin(), options.end());
    if (!virtualStore.empty()) {
        arguments.push_back(wizard::kVirtualStoreOption);
        arguments.push_back(virtualStore);
    }
    arguments.push_back("--");
    arguments.push_back(folder);
    return arguments;
}

}  // namespace harimo::ui::win32
