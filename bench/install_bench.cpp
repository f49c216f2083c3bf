// Installs the default keyboard sets (six files) in FOLDER once and prints
// the seconds it took, the backup of the files it replaces included.
#include "logic/keyboard_sets.h"

#include <chrono>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 2) return 2;
    const auto start = std::chrono::steady_clock::now();
    const auto result = harimo::logic::InstallKeyboardSets(harimo::logic::TWizardAnswers{}, argv[1]);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!result.Ok()) {
        std::fprintf(stderr, "%s\n", result.Message().c_str());
        return 1;
    }
    std::printf("%.4f\n", seconds);
    return 0;
}
