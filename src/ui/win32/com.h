// COM on the window's thread, begun the first time something needs it - the
// folder chooser, the restart as administrator, what screen readers are
// told - rather than at start: ole32.dll, with what it pulls in and the
// apartment it makes, is loaded then (platform/win32/on_demand.h), and most
// starts never need it. The thread's apartment is single-threaded, as the
// shell's dialogs and accessibility want it.
#pragma once

#include <windows.h>

namespace harimo::ui::win32 {

// COM on the calling thread, begun the first time: false when it cannot be.
bool UseCom();

// A new object of `clsid` made in this process, COM begun first, as the
// interface `iid`; nullptr when none could be made.
void* NewComObject(REFCLSID clsid, REFIID iid);
template <typename TInterface> TInterface* NewComObject(REFCLSID clsid, REFIID iid) {
    return static_cast<TInterface*>(NewComObject(clsid, iid));
}

// Ends COM on the calling thread where UseCom began it.
void EndCom();

}  // namespace harimo::ui::win32
