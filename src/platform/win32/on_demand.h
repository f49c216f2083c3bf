// Functions of system DLLs that Harimo needs only now and then (the file
// dialogs, the known folders, starting itself again): taken from System32
// when first called rather than imported, so that starting the program does
// not load those DLLs and all they pull in.
#pragma once

#include <windows.h>

namespace harimo::platform::win32 {

template <typename TFunction> TFunction* OnDemand(const wchar_t* dll, const char* name) {
    const HMODULE module = LoadLibraryExW(dll, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!module) return nullptr;
    return reinterpret_cast<TFunction*>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace harimo::platform::win32
