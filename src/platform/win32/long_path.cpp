#include "platform/win32/long_path.h"

#include "platform/win32/wide.h"

#include <windows.h>

#include <vector>

namespace harimo::platform::win32 {
namespace {

constexpr std::wstring_view kExtended = L"\\\\?\\";
constexpr std::wstring_view kExtendedUnc = L"\\\\?\\UNC\\";
constexpr std::wstring_view kDevice = L"\\\\.\\";

bool IsDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

// Appends the components of `rest` to `components`, resolving "." and ".."
// ("..", at the root, stays at the root, as Windows has it).
void AddComponents(std::wstring_view rest, std::vector<std::wstring>& components) {
    while (!rest.empty()) {
        const std::size_t end = rest.find(L'\\');
        const std::wstring_view part = rest.substr(0, end);
        rest = end == std::wstring_view::npos ? std::wstring_view() : rest.substr(end + 1);
        if (part.empty() || part == L".") continue;
        if (part == L"..") {
            if (!components.empty()) components.pop_back();
            continue;
        }
        components.emplace_back(part);
    }
}

// The drive ("C:") or the share ("\\server\share") of an absolute path.
std::wstring RootOf(const std::wstring& absolute) {
    if (!absolute.starts_with(L"\\\\")) return absolute.substr(0, 2);
    const std::size_t server = absolute.find(L'\\', 2);
    const std::size_t share = server == std::wstring::npos ? std::wstring::npos : absolute.find(L'\\', server + 1);
    return absolute.substr(0, share);
}

}  // namespace

std::wstring WithoutExtendedPrefix(std::wstring_view path) {
    if (path.starts_with(kExtendedUnc)) return L"\\\\" + std::wstring(path.substr(kExtendedUnc.size()));
    if (path.starts_with(kExtended)) return std::wstring(path.substr(kExtended.size()));
    return std::wstring(path);
}

std::wstring ExtendedPath(std::wstring_view path, std::wstring_view currentFolder) {
    std::wstring p(path);
    for (wchar_t& c : p) {
        if (c == L'/') c = L'\\';
    }
    if (p.starts_with(kExtended) || p.starts_with(kDevice)) return p;

    std::wstring root;  // the extended form's prefix and the drive or share
    std::wstring_view rest;
    const std::wstring base = WithoutExtendedPrefix(currentFolder);
    if (p.starts_with(L"\\\\")) {  // \\server\share\...
        const std::size_t server = p.find(L'\\', 2);
        const std::size_t share = server == std::wstring::npos ? std::wstring::npos : p.find(L'\\', server + 1);
        root = std::wstring(kExtendedUnc) + p.substr(2, share == std::wstring::npos ? std::wstring::npos : share - 2);
        rest = share == std::wstring::npos ? std::wstring_view() : std::wstring_view(p).substr(share + 1);
    } else if (p.size() >= 2 && IsDriveLetter(p[0]) && p[1] == L':') {
        // "C:folder" is relative to a drive's own current folder, which only
        // the system knows; Harimo never makes such paths.
        if (p.size() > 2 && p[2] != L'\\') return p;
        root = std::wstring(kExtended) + p.substr(0, 2);
        rest = std::wstring_view(p).substr(2);
    } else {
        // Relative, or rooted on the current folder's drive: the current
        // folder gives the root.
        const std::wstring whole = p.starts_with(L"\\") ? RootOf(base) + p : base + L"\\" + p;
        if (whole.starts_with(L"\\\\") || (whole.size() >= 2 && IsDriveLetter(whole[0]) && whole[1] == L':')) {
            return ExtendedPath(whole, L"C:\\");
        }
        return p;  // no absolute current folder to go by
    }
    std::vector<std::wstring> components;
    AddComponents(rest, components);
    std::wstring result = root;
    for (const std::wstring& component : components) result += L"\\" + component;
    if (components.empty()) result += L"\\";
    return result;
}

std::wstring FilePath(std::string_view utf8) {
    std::wstring current(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetCurrentDirectoryW(static_cast<DWORD>(current.size()), current.data());
        if (n == 0) {
            current.clear();
            break;
        }
        if (n < current.size()) {
            current.resize(n);
            break;
        }
        current.resize(n);
    }
    return ExtendedPath(Wide(utf8), current);
}

}  // namespace harimo::platform::win32
