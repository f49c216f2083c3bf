// Runs one finishing action, or the read of settings.txt the wizard starts
// from, with one fault point failing on its Nth hit, and prints how many
// times the point was hit and what the action reported: its status (0
// done, else how it failed) and its error box text; for the read, how the
// file came out (TSettingsRead::TFile) and why it could not be read, or
// the text written from what was read.
// Started by the fault tests under "fiu-run -x", which loads libfiu's
// POSIX preload.
//   fault_probe settings|install|install-buffered|read FOLDER POINT ERRNO N
// N = 0 never fails; install-buffered copies without copy_file_range.
#include "logic/keyboard_sets.h"
#include "logic/settings_file.h"
#include "logic/settings_reader.h"

#include <fiu-control.h>
#include <fiu.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int harimo_probe_buffered_copy;

namespace {

int hits = 0;
int failOn = 0;

int FailOnNthHit(const char*, int*, void**, unsigned int*) { return ++hits == failOn; }

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s settings|install|install-buffered|read FOLDER POINT ERRNO N\n", argv[0]);
        return 2;
    }
    const std::string mode = argv[1], folder = argv[2];
    const char* point = argv[3];
    const auto errnoValue = static_cast<intptr_t>(std::atoi(argv[4]));
    failOn = std::atoi(argv[5]);

    harimo_probe_buffered_copy = mode == "install-buffered";
    fiu_init(0);
    harimo::logic::TWizardAnswers answers;  // built before the fault is armed
    fiu_enable_external(point, 1, reinterpret_cast<void*>(errnoValue), 0, FailOnNthHit);
    std::string report;
    if (mode == "read") {
        const harimo::logic::TSettingsRead read = harimo::logic::ReadSettingsFile(folder);
        fiu_disable(point);
        report = std::to_string(static_cast<int>(read.file)) + " " +
                 (read.file == harimo::logic::TSettingsRead::TFile::Read
                      ? harimo::logic::BuildSettingsText(read.answers, {"R8/1/2", "3:04:05"}, read.Kept)
                      : read.problem);
    } else if (mode == "settings") {
        const harimo::logic::TSettingsWriteResult result = harimo::logic::WriteSettingsFile(answers, folder);
        fiu_disable(point);
        report = std::to_string(result.Ok() ? 0 : 1) + " " + result.Message();
    } else {
        const auto result = harimo::logic::InstallKeyboardSets(answers, folder);
        fiu_disable(point);
        report = std::to_string(static_cast<int>(result.status)) + " " + result.Message();
    }
    std::printf("%d %s\n", hits, report.c_str());
    return 0;
}
