// Harimo for Windows: start-up. The command line and the choice of Mivo's
// folder are the core's, as on Linux; this file gives them Windows' console,
// folder chooser and message boxes. Then the window is created, shown and
// run until it closes; or, with --restore, a backup is put back.
#include "platform/file_ops.h"
#include "platform/win32/virtual_store.h"
#include "platform/win32/wide.h"
#include "ui/win32/com.h"
#include "ui/win32/form1.h"
#include "ui/win32/input_hook.h"
#include "ui/win32/system_dialogs.h"
#include "wizard/command_line.h"
#include "wizard/folder_choice.h"
#include "wizard/messages.h"
#include "wizard/restore.h"

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

namespace {

using harimo::platform::AbsolutePath;
using harimo::platform::win32::Utf8;
using harimo::platform::win32::Wide;

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // The C runtime's split of the command line (the rules of
    // CommandLineToArgvW, without loading shell32 for it).
    std::vector<std::string> arguments;
    for (int i = 1; i < __argc; ++i) arguments.push_back(Utf8(__wargv[i]));

    using harimo::wizard::TCommandLine;
    const TCommandLine commandLine = harimo::wizard::ParseCommandLine(arguments, harimo::platform::CheckFolder, true);
    harimo::ui::win32::TWin32SystemDialogs dialogs;
    // Absolute, "." and ".." resolved, without the system's help: the path
    // may be longer than its other functions take.
    const std::string given = commandLine.folder.empty() ? std::string() : AbsolutePath(commandLine.folder);
    switch (commandLine.action) {
    case TCommandLine::TAction::Refuse: dialogs.Tell(commandLine.text, true); return 2;
    case TCommandLine::TAction::ShowHelp:
    case TCommandLine::TAction::ShowVersion: dialogs.Tell(commandLine.text, false); return 0;
    case TCommandLine::TAction::ListBackups: {
        const auto listing = harimo::wizard::ListingOf(given.empty() ? AbsolutePath(".") : given);
        dialogs.Tell(listing.text, listing.status != 0);
        return listing.status;
    }
    case TCommandLine::TAction::Run:
    case TCommandLine::TAction::Restore: break;
    }
    const bool restore = commandLine.action == TCommandLine::TAction::Restore;

    // COM is begun where it is first needed (com.h).
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controls);

    if (!commandLine.virtualStore.empty())
        harimo::platform::win32::UseVirtualStore(Wide(AbsolutePath(commandLine.virtualStore)));
    // One press, one action, from the first box on.
    harimo::wizard::TPressGuard guard(GetDoubleClickTime());
    harimo::ui::win32::TInputHook input(guard);

    const std::vector<std::string> options = harimo::wizard::OptionsToPassOn(commandLine);
    const auto folder = harimo::wizard::FolderToWorkOn(dialogs, guard, given, AbsolutePath("."),
                                                       harimo::wizard::SystemFolderServices(), options);
    if (!folder) return 0;  // cancelled: nothing was touched
    int status = 0;
    if (restore) {
        status = harimo::wizard::RestoreBackup(dialogs, guard, *folder, commandLine.backup);
    } else {
        harimo::ui::win32::TForm1 form(*folder, input);
        status = form.Run();
    }
    harimo::ui::win32::EndCom();
    return status;
}
