// uiautomationcore.dll for one test program: Wine 8 has no
// UiaRaiseNotificationEvent, which Harimo calls where Windows has it (10
// version 1709 and later). This library stands in for the system's in
// Harimo's process (the prefix's System32, loaded in place of Wine's own
// for that program alone) and writes down each notification it is given,
// with what the provider tells of itself, to the file that the environment
// variable HARIMO_UIA_LOG names:
//   notification KIND PROCESSING "ACTIVITY" options OPTIONS host CLASS "TEXT"
// CLASS is the window class of the window whose host provider the provider
// asked for (UiaHostProviderFromHwnd), "none" when it asked for none.
#include <windows.h>
#include <uiautomationcore.h>

#include <string>

namespace {

HWND hostAskedFor = nullptr;

std::string Utf8(const wchar_t* text, int length) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(), n, nullptr, nullptr);
    return utf8;
}

std::string FromBstr(BSTR text) { return text ? Utf8(text, static_cast<int>(SysStringLen(text))) : std::string(); }
std::string Utf8(const wchar_t* text) { return Utf8(text, lstrlenW(text)); }

void Write(const std::string& line) {
    wchar_t path[MAX_PATH] = L"";
    if (!GetEnvironmentVariableW(L"HARIMO_UIA_LOG", path, MAX_PATH)) return;
    const HANDLE file =
        CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(file);
}

}  // namespace

extern "C" __declspec(dllexport) HRESULT WINAPI
    UiaHostProviderFromHwnd(HWND window, IRawElementProviderSimple** provider) {
    hostAskedFor = window;
    if (provider) *provider = nullptr;
    return E_NOTIMPL;
}

extern "C" __declspec(dllexport) HRESULT WINAPI
    UiaRaiseNotificationEvent(IRawElementProviderSimple* provider, int kind, int processing, BSTR text, BSTR activity) {
    if (!provider) return E_INVALIDARG;
    ProviderOptions options{};
    provider->get_ProviderOptions(&options);
    hostAskedFor = nullptr;
    IRawElementProviderSimple* host = nullptr;
    provider->get_HostRawElementProvider(&host);
    if (host) host->Release();
    wchar_t className[64] = L"none";
    if (hostAskedFor) GetClassNameW(hostAskedFor, className, 64);
    std::string line = "notification " + std::to_string(kind) + " " + std::to_string(processing);
    line += " \"" + FromBstr(activity) + "\" options " + std::to_string(static_cast<int>(options));
    line += " host " + Utf8(static_cast<const wchar_t*>(className)) + " \"" + FromBstr(text) + "\"\n";
    Write(line);
    return S_OK;
}
