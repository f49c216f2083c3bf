#include "mivo_folder.h"

#include "keyboard_sets.h"
#include "platform/cp932.h"
#include "platform/file_ops.h"
#include "settings_file.h"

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

}  // namespace harimo
