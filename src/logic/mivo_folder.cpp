#include "mivo_folder.h"

#include "keyboard_sets.h"
#include "platform/cp932.h"
#include "platform/file_ops.h"
#include "settings_file.h"

#include <cstring>

namespace harimo {

bool IsMivoFolder(const std::string& folder) {
    const auto has = [&folder](const char* name) {
        return platform::PathExists(folder + "/" + platform::NativePath(platform::Cp932(name)));
    };
    if (has("keys") || has(kSettingsFileName)) return true;
    for (const char* layout : kLayoutFilesInUse) {
        if (has(layout)) return true;
    }
    return false;
}

platform::TErrorCode CheckCanWriteMivoFolder(const std::string& folder) {
    // The longest name gives the longest temporary name: a folder deep
    // enough to refuse that one refuses it here already.
    const char* longest = kSettingsFileName;
    for (const char* layout : kLayoutFilesInUse) {
        if (std::strlen(layout) > std::strlen(longest)) longest = layout;
    }
    return platform::CheckCanReplace(folder + "/" + platform::NativePath(platform::Cp932(longest)));
}

}  // namespace harimo
