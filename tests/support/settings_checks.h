// Checks on settings file content shared by the durability tests.
#pragma once

#include <string>
#include <vector>

namespace harimo::testing {

// The lines of `text` without their CR LF; `complete` tells whether the
// text ends with one.
std::vector<std::string> CrLfLines(const std::string& text, bool& complete);

// An empty string when `content` is a complete settings file as
// WriteSettingsFile writes it for the default answers with any time stamp
// and any number as TimerInterval; otherwise what is wrong with it.
std::string SettingsTextProblem(const std::string& content);

// How many temporary files of the file writer lie in `folder`.
int TemporaryFiles(const std::string& folder);

}  // namespace harimo::testing
