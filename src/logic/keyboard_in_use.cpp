#include "logic/keyboard_in_use.h"

#include "logic/mivo_reads.h"
#include "platform/cp932.h"
#include "platform/file_facts.h"
#include "platform/file_ops.h"
#include "platform/folder_ops.h"

#include <map>

namespace harimo::logic {
namespace {

// Far more than any layout file: what is larger is not compared.
constexpr std::size_t kLargestLayoutFile = std::size_t{64} << 20;

// A file's bytes, when it is a file and can be read whole.
std::optional<std::string> BytesOf(const std::string& path) {
    const platform::TPathFacts facts = platform::FactsOf(path);
    if (facts.kind != platform::TPathKind::File || facts.size > kLargestLayoutFile) return std::nullopt;
    std::string bytes;
    if (platform::ReadWholeFile(path, bytes, kLargestLayoutFile) != platform::kErrorSuccess) return std::nullopt;
    return bytes;
}

}  // namespace

std::optional<TKeyboardSetChoice> VariantInUse(const std::string& folder, TLayoutKeyboard keyboard) {
    using enum TKeyboardSetChoice;
    const auto pathOf = [&folder](const std::string& cp932) { return folder + "/" + platform::NativePath(cp932); };
    // The files in use of this keyboard, by their names (code page 932).
    std::map<std::string, std::optional<std::string>> inUse;
    for (const TLayoutFile& file : kLayoutFiles) {
        if (file.keyboard != keyboard) continue;
        const std::string name = platform::Cp932(InUseName(file));
        inUse[name] = BytesOf(FileMivoReads(pathOf(name)));
        if (!inUse[name]) return std::nullopt;
    }
    if (inUse.empty()) return std::nullopt;
    for (const TKeyboardSetChoice variant : {ksType1, ksType2, ksType3, ksType4}) {
        bool equal = true;
        for (const TFileCopy& copy : PlanKeyboardCopies(keyboard == TLayoutKeyboard::Hiragana ? variant : ksNone,
                                                        keyboard == TLayoutKeyboard::Letter ? variant : ksNone)) {
            const auto file = inUse.find(copy.destination);
            if (file == inUse.end()) continue;  // the window-operation keyboard, the same for every variant
            const std::optional<std::string> source =
                file->second->size() == platform::FactsOf(pathOf(copy.source)).size ? BytesOf(pathOf(copy.source))
                                                                                    : std::nullopt;
            if (source != file->second) {
                equal = false;
                break;
            }
        }
        if (equal) return variant;
    }
    return std::nullopt;
}

}  // namespace harimo::logic
