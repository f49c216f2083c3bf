// Harimo for Windows: start-up. The command line and the choice of Mivo's
// folder are the core's, as on Linux; this file gives them Windows' console,
// folder chooser and message boxes. Then the window is created, shown and
// run until it closes.
#include "form/form1_definition.h"
#include "platform/file_ops.h"
#include "platform/win32/virtual_store.h"
#include "platform/win32/wide.h"
#include "ui/win32/folder_dialogs.h"
#include "ui/win32/form1.h"
#include "ui/win32/input_hook.h"
#include "wizard/command_line.h"
#include "wizard/folder_choice.h"

#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <string>
#include <vector>

namespace {

using namespace harimo::form;

using harimo::platform::AbsolutePath;
using harimo::platform::win32::Utf8;
using harimo::platform::win32::Wide;

// What --help and --version print, and why a command line is refused: on
// the console the program was started from, in its own characters
// (WriteConsoleW: the console's code page is 932, not UTF-8); as UTF-8 when
// the output goes to a file or a pipe; in a message box when there is none.
void Tell(const std::string& text, bool error) {
    const DWORD stream = error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE;
    HANDLE out = GetStdHandle(stream);
    if ((!out || out == INVALID_HANDLE_VALUE) && AttachConsole(ATTACH_PARENT_PROCESS)) out = GetStdHandle(stream);
    if (out && out != INVALID_HANDLE_VALUE) {
        DWORD mode = 0, written = 0;
        if (GetConsoleMode(out, &mode)) {
            const std::wstring wide = Wide(text);
            if (WriteConsoleW(out, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr)) return;
        } else if (WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr)) {
            return;
        }
    }
    MessageBoxW(nullptr, Wide(text).c_str(), Wide(kApplicationTitle).c_str(),
                error ? MB_ICONERROR : MB_ICONINFORMATION);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // The C runtime's split of the command line (the rules of
    // CommandLineToArgvW, without loading shell32 for it).
    std::vector<std::string> arguments;
    for (int i = 1; i < __argc; ++i) arguments.push_back(Utf8(__wargv[i]));

    using harimo::wizard::TCommandLine;
    const TCommandLine commandLine = harimo::wizard::ParseCommandLine(arguments, harimo::platform::CheckFolder, true);
    switch (commandLine.action) {
    case TCommandLine::TAction::Refuse: Tell(commandLine.text, true); return 2;
    case TCommandLine::TAction::ShowHelp:
    case TCommandLine::TAction::ShowVersion: Tell(commandLine.text, false); return 0;
    case TCommandLine::TAction::Run: break;
    }

    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controls);

    if (!commandLine.virtualStore.empty())
        harimo::platform::win32::UseVirtualStore(Wide(AbsolutePath(commandLine.virtualStore)));
    // One press, one action, from the first box on.
    harimo::wizard::TPressGuard guard(GetDoubleClickTime());
    const harimo::ui::win32::TInputHook input(guard);

    harimo::ui::win32::TWin32FolderDialogs dialogs;
    // Absolute, "." and ".." resolved, without the system's help: the path
    // may be longer than its other functions take.
    const std::string given = commandLine.folder.empty() ? std::string() : AbsolutePath(commandLine.folder);
    const auto folder = harimo::wizard::FolderToWorkOn(dialogs, guard, given, AbsolutePath("."));
    if (!folder) return 0;  // cancelled: nothing was touched
    int status = 0;
    {
        harimo::ui::win32::TForm1 form(*folder, guard);
        status = form.Run();
    }
    CoUninitialize();
    return status;
}
