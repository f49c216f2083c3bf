#include "platform/win32/virtual_store.h"

#include "platform/win32/known_folders.h"
#include "platform/win32/long_path.h"

#include <windows.h>

#include <array>

namespace harimo::platform::win32 {
namespace {

std::wstring& StoreInUse() {
    static std::wstring store;
    return store;
}

// `path` begins with the folder `folder` (case aside): it is the folder or
// lies inside it.
bool IsInFolder(std::wstring_view path, std::wstring_view folder) {
    while (folder.ends_with(L'\\')) folder.remove_suffix(1);
    if (folder.empty() || path.size() < folder.size()) return false;
    if (CompareStringOrdinal(path.data(), static_cast<int>(folder.size()), folder.data(),
                             static_cast<int>(folder.size()), TRUE) != CSTR_EQUAL) {
        return false;
    }
    return path.size() == folder.size() || path[folder.size()] == L'\\';
}

// `path` by its long names: Windows keeps the copy under those, whichever
// names (8.3 ones: C:\PROGRA~2) the file was reached by. The file itself may
// not exist yet; its folder does.
std::wstring LongNameOf(std::wstring_view path) {
    const auto longName = [](const std::wstring& of) {
        // Asked in the plain form and in the extended one, which a path too
        // long for the plain needs; an answer that changed nothing is no
        // answer (Wine gives back an extended path as it was).
        for (const std::wstring& form : {WithoutExtendedPrefix(of), of}) {
            std::wstring name(form.size() + MAX_PATH, L'\0');
            for (;;) {
                const DWORD n = GetLongPathNameW(form.c_str(), name.data(), static_cast<DWORD>(name.size()));
                if (n == 0) break;
                if (n < name.size()) {
                    name.resize(n);
                    if (name != form) return name;
                    break;
                }
                name.resize(n);
            }
        }
        return std::wstring();
    };
    const std::wstring whole(path);
    if (std::wstring found = longName(whole); !found.empty()) return found;
    const std::size_t at = whole.find_last_of(L'\\');
    if (at == std::wstring::npos) return whole;
    const std::wstring folder = longName(whole.substr(0, at));
    return folder.empty() ? whole : folder + whole.substr(at);
}

}  // namespace

void UseVirtualStore(std::wstring folder) { StoreInUse() = std::move(folder); }

std::wstring VirtualStore() {
    if (StoreInUse().empty()) {
        const std::wstring local = KnownFolder(TKnownFolder::LocalAppData);
        if (!local.empty()) StoreInUse() = local + L"\\VirtualStore";
    }
    return StoreInUse();
}

std::optional<std::wstring> VirtualStorePathOf(std::wstring_view path, std::wstring_view store,
                                               std::span<const std::wstring> virtualized) {
    const std::wstring plain = WithoutExtendedPrefix(path);
    if (store.empty() || plain.size() < 3 || plain[1] != L':' || plain[2] != L'\\') return std::nullopt;
    for (const std::wstring& folder : virtualized) {
        if (IsInFolder(plain, WithoutExtendedPrefix(folder))) {
            std::wstring copy(store);
            while (copy.ends_with(L'\\')) copy.pop_back();
            return copy + plain.substr(2);
        }
    }
    return std::nullopt;
}

std::optional<std::wstring> ExistingVirtualStoreCopy(std::wstring_view path) {
    static const std::array<std::wstring, 4> virtualized = {
        KnownFolder(TKnownFolder::ProgramFiles), KnownFolder(TKnownFolder::ProgramFilesX86),
        KnownFolder(TKnownFolder::Windows), KnownFolder(TKnownFolder::ProgramData)};
    const auto copy = VirtualStorePathOf(LongNameOf(path), VirtualStore(), virtualized);
    if (!copy) return std::nullopt;
    const std::wstring extended = ExtendedPath(*copy, L"C:\\");
    const DWORD attributes = GetFileAttributesW(extended.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return std::nullopt;
    return extended;
}

}  // namespace harimo::platform::win32
