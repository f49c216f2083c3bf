// Functions of system DLLs that Harimo needs only now and then (the file
// dialogs, the known folders, starting itself again, COM, what screen
// readers are told): taken from System32 when first called rather than
// imported, so that starting the program does not load those DLLs and all
// they pull in.
#pragma once

#include <windows.h>
#include <objbase.h>

namespace harimo::platform::win32 {

template <typename TFunction> TFunction* OnDemand(const wchar_t* dll, const char* name) {
    const HMODULE module = LoadLibraryExW(dll, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!module) return nullptr;
    return reinterpret_cast<TFunction*>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// Memory that a system function gave its caller to free with CoTaskMemFree
// (a known folder's path, a shell item's name): freed without importing
// ole32.dll, which the function that gave it has loaded.
inline void FreeTaskMemory(void* memory) {
    if (!memory) return;
    static const auto release = OnDemand<decltype(CoTaskMemFree)>(L"ole32.dll", "CoTaskMemFree");
    if (release) release(memory);
}

}  // namespace harimo::platform::win32
