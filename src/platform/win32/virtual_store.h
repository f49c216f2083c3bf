// Windows' file virtualization, as it concerns the files Harimo replaces.
//
// An older program - one without a manifest that says otherwise, run
// without administrator rights - that writes into Program Files, Windows or
// ProgramData has its files silently written to the user's
// %LOCALAPPDATA%\VirtualStore instead, under the same path without the
// drive ("C:\Program Files (x86)\Mivo\settings.txt" becomes
// "...\VirtualStore\Program Files (x86)\Mivo\settings.txt"), and reads them
// back from there as long as that copy exists. So when the keyboard program
// is such a program, the copy is what it reads: Harimo, which is not
// virtualized itself, replaces it together with the file.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace harimo::platform::win32 {

// The VirtualStore whose copies are kept up to date from now on: that of the
// user who started Harimo, given when Harimo was started again as
// administrator (perhaps under another account). By default the running
// user's own.
void UseVirtualStore(std::wstring folder);
// The VirtualStore in use, as the user knows the path.
std::wstring VirtualStore();

// Where Windows keeps the copy of `path` for a virtualized program: `path`
// (absolute, extended or not) without its drive, in `store`, when it lies in
// one of the `virtualized` folders; nothing otherwise (a share, another
// folder). Case is ignored, as the file system ignores it.
std::optional<std::wstring> VirtualStorePathOf(std::wstring_view path, std::wstring_view store,
                                               std::span<const std::wstring> virtualized);

// The copy of `path` in the VirtualStore in use, in the extended form, when
// one exists as a file. None is ever made: only a copy that is there is
// replaced.
std::optional<std::wstring> ExistingVirtualStoreCopy(std::wstring_view path);

}  // namespace harimo::platform::win32
