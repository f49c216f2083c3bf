// Installs the default keyboard sets (six files) in FOLDER once and prints
// the seconds it took.
#include "logic/keyboard_sets.h"

#include <chrono>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 2) return 2;
    const auto start = std::chrono::steady_clock::now();
    const auto outcomes = harimo::logic::InstallKeyboardSets(harimo::logic::TWizardAnswers{}, argv[1]);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const auto& outcome : outcomes) {
        if (outcome.Error != 0) {
            std::fprintf(stderr, "copy failed: %u\n", outcome.Error);
            return 1;
        }
    }
    std::printf("%.4f\n", seconds);
    return 0;
}
