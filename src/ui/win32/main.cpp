// Harimo for Windows: start-up. The command line names the folder to work
// on (by default the current one), as on Linux; started anywhere else than
// in a folder of the keyboard program - as from the Start menu - Harimo asks
// for it first. Then the window is created, shown and run until it closes.
#include "form1.h"
#include "form1_definition.h"
#include "mivo_folder.h"
#include "on_demand.h"
#include "platform/win32/wide.h"

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
#include <shobjidl.h>

#include <string>
#include <vector>

namespace {

using namespace harimo::form;

using harimo::platform::win32::Utf8;
using harimo::platform::win32::Wide;

// What --help and --version print, and why a command line is refused: on
// the console the program was started from, or in a message box when
// there is none.
void Tell(const std::wstring& text, bool error) {
    const HANDLE out = GetStdHandle(error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    if ((out && out != INVALID_HANDLE_VALUE) || AttachConsole(ATTACH_PARENT_PROCESS)) {
        const HANDLE handle = GetStdHandle(error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
        const std::string utf8 = Utf8(text);
        DWORD written = 0;
        if (handle && handle != INVALID_HANDLE_VALUE &&
            WriteFile(handle, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr)) {
            return;
        }
    }
    MessageBoxW(nullptr, text.c_str(), Wide(kApplicationTitle).c_str(), error ? MB_ICONERROR : MB_ICONINFORMATION);
}

std::wstring HelpText() {
    return Wide(std::string("Usage: harimo [options] [MIVO_FOLDER]\n") + kCommandLineDescription + "\n\nOptions:\n" +
                "  -h, --help     " + kHelpOptionText + "\n  -v, --version  " + kVersionOptionText +
                "\n\nArguments:\n  MIVO_FOLDER    " + kFolderArgumentText + "\n");
}

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring FullPath(const std::wstring& path) {
    wchar_t full[MAX_PATH * 4];
    const DWORD n = GetFullPathNameW(path.c_str(), static_cast<DWORD>(std::size(full)), full, nullptr);
    return n > 0 && n < std::size(full) ? std::wstring(full, n) : path;
}

// The folder chooser of the system, asked until the user picks a folder of
// the keyboard program or another one on purpose; empty when cancelled.
std::wstring AskForMivoFolder(const std::wstring& startIn) {
    std::wstring folder = startIn;
    for (;;) {
        IFileOpenDialog* dialog = nullptr;
        if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IFileOpenDialog,
                                    reinterpret_cast<void**>(&dialog)))) {
            return {};
        }
        DWORD options = 0;
        dialog->GetOptions(&options);
        dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_NOCHANGEDIR);
        dialog->SetTitle(Wide(kChooseFolderTitle).c_str());
        IShellItem* start = nullptr;
        const auto parse = harimo::win32::OnDemand<decltype(SHCreateItemFromParsingName)>(L"shell32.dll", "SHCreateItemFromParsingName");
        if (parse && SUCCEEDED(parse(folder.c_str(), nullptr, IID_IShellItem, reinterpret_cast<void**>(&start)))) {
            dialog->SetFolder(start);
            start->Release();
        }
        std::wstring chosen;
        if (SUCCEEDED(dialog->Show(nullptr))) {
            IShellItem* item = nullptr;
            if (SUCCEEDED(dialog->GetResult(&item))) {
                PWSTR path = nullptr;
                if (SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
                    chosen = path;
                    CoTaskMemFree(path);
                }
                item->Release();
            }
        }
        dialog->Release();
        if (chosen.empty()) return {};
        if (harimo::IsMivoFolder(Utf8(chosen))) return chosen;
        std::wstring question = Wide(kNotAMivoFolderText);
        question.replace(question.find(L"%1"), 2, chosen);
        if (MessageBoxW(nullptr, question.c_str(), Wide(kApplicationTitle).c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES) {
            return chosen;
        }
        folder = chosen;
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // The C runtime's split of the command line (the rules of
    // CommandLineToArgvW, without loading shell32 for it).
    std::vector<std::wstring> arguments(__wargv + 1, __wargv + __argc);

    const std::wstring hint = Wide(kUsageHint);
    std::vector<std::wstring> folders;
    for (const std::wstring& argument : arguments) {
        if (argument == L"-h" || argument == L"--help" || argument == L"/?") {
            Tell(HelpText(), false);
            return 0;
        }
        if (argument == L"-v" || argument == L"--version") {
            Tell(Wide(std::string(kApplicationTitle) + " " HARIMO_VERSION "\n"), false);
            return 0;
        }
        if (argument.size() > 1 && argument[0] == L'-') {
            Tell(L"harimo: " + Wide(kUnknownOptionText) + argument.substr(argument.find_first_not_of(L'-')) + hint + L"\n",
                 true);
            return 2;
        }
        folders.push_back(argument);
    }
    if (folders.size() > 1) {
        std::wstring all;
        for (const std::wstring& f : folders) all += (all.empty() ? L"" : L" ") + f;
        Tell(L"harimo: " + Wide(kTooManyFoldersText) + all + hint + L"\n", true);
        return 2;
    }
    if (!folders.empty() && !IsFolder(folders.front())) {
        Tell(L"harimo: " + Wide(kNoSuchFolderText) + folders.front() + L"\n", true);
        return 2;
    }

    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controls);

    std::wstring folder = folders.empty() ? FullPath(L".") : FullPath(folders.front());
    if (folders.empty() && !harimo::IsMivoFolder(Utf8(folder))) {
        folder = AskForMivoFolder(folder);
        if (folder.empty()) return 0;  // cancelled: nothing was touched
    }
    harimo::win32::TForm1 form(Utf8(folder));
    const int status = form.Run();
    CoUninitialize();
    return status;
}
