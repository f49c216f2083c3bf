#include "logic/mivo_folder.h"

#include "logic/backup.h"
#include "logic/keyboard_sets.h"
#include "logic/settings_file.h"
#include "platform/cp932.h"
#include "platform/file_ops.h"

namespace harimo::logic {

bool IsMivoFolder(const std::string& folder) {
    // A backup holds the same files, and is never taken for Mivo's folder.
    if (IsInBackup(folder)) return false;
    const auto has = [&folder](const std::string& name) {
        return platform::PathExists(folder + "/" + platform::NativePath(platform::Cp932(name)));
    };
    if (has("keys") || has(kSettingsFileName)) return true;
    for (const TLayoutFile& layout : kLayoutFiles) {
        if (has(InUseName(layout))) return true;
    }
    return false;
}

platform::TErrorCode CheckCanWriteMivoFolder(const std::string& folder) {
    // The longest name gives the longest temporary name: a folder deep
    // enough to refuse that one refuses it here already.
    std::string longest = kSettingsFileName;
    for (const TLayoutFile& layout : kLayoutFiles) {
        if (InUseName(layout).size() > longest.size()) longest = InUseName(layout);
    }
    return platform::CheckCanReplace(folder + "/" + platform::NativePath(platform::Cp932(longest)));
}

}  // namespace harimo::logic
