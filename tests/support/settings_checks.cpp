/*
 * Splits text at CR LF and compares a written settings file line by line with BuildSettingsText
 * for the default answers. Only the time stamp line and the TimerInterval line may differ from
 * that reference. TemporaryFiles counts the file writer's temporaries left anywhere under a
 * folder.
 */
#include "support/settings_checks.h"

#include "logic/settings_file.h"
#include "platform/file_ops.h"

#include <filesystem>
#include <regex>

namespace harimo::testing {
using logic::BuildSettingsText;
using logic::TWizardAnswers;
std::vector<std::string> CrLfLines(const std::string& text, bool& complete) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A line ends only at CR LF, so a lone LF stays inside its line.
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    // Text after the last CR LF is not returned, and complete reports whether there was any; empty
    // text gives no lines and complete true.
    complete = start == text.size();
    return lines;
}

std::string SettingsTextProblem(const std::string& content) {
    bool complete = false;
    const auto lines = CrLfLines(content, complete);
    if (!complete) return "does not end with CR LF";
    if (lines.size() != 53) return std::to_string(lines.size()) + " lines";
    bool unused = false;
    const auto expected = CrLfLines(BuildSettingsText(TWizardAnswers{}, {"D", "T"}), unused);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i == 1 || i == 5) continue;
        if (lines[i] != expected[i]) return "line " + std::to_string(i + 1) + " differs";
    }
    if (!std::regex_match(lines[5], std::regex("TimerInterval = [0-9]+"))) return "line 6: " + lines[5];
    if (!lines[1].starts_with(expected[1].substr(0, expected[1].size() - 5))) return "line 2 differs";
    return {};
}

int TemporaryFiles(const std::string& folder) {
    int count = 0;
    // The backups' folders too: a backup is written the same way.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(platform::kTemporaryPrefix)) ++count;
    }
    return count;
}

}  // namespace harimo::testing
