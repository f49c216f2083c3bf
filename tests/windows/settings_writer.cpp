// Writes settings.txt into a folder through WriteSettingsFile, the call
// Harimo.exe makes at "決定", for the kill test (kill_writer_wine.py).
//   harimo_settings_writer FOLDER loop FIRST   writes without end, with
//                                              TimerInterval FIRST, FIRST+1, ...;
//                                              says "1" on its output before
//                                              the first write
//   harimo_settings_writer FOLDER once         one write of the default answers
//   harimo_settings_writer FOLDER time COUNT   COUNT writes of the default
//                                              answers; prints the median
//                                              duration of one in microseconds
// A write that fails ends the program with status 1 and the error box's
// text on its error output.
#include "logic/settings_file.h"
#include "platform/win32/wide.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

void Say(DWORD stream, const std::string& text) {
    DWORD written = 0;
    WriteFile(GetStdHandle(stream), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

bool Write(const harimo::logic::TWizardAnswers& answers, const std::string& folder) {
    const harimo::logic::TSettingsWriteResult result = harimo::logic::WriteSettingsFile(answers, folder);
    if (!result.Ok()) Say(STD_ERROR_HANDLE, result.Message() + "\n");
    return result.Ok();
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
    if (argc < 3) return 2;
    const std::string folder = harimo::platform::win32::Utf8(argv[1]);
    const std::wstring mode = argv[2];
    harimo::logic::TWizardAnswers answers;
    if (mode == L"once" && argc == 3) return Write(answers, folder) ? 0 : 1;
    if (mode == L"loop" && argc == 4) {
        Say(STD_OUTPUT_HANDLE, "1");
        for (unsigned long long n = std::stoull(argv[3]);; ++n) {
            answers.TimerInterval = std::to_string(n);
            if (!Write(answers, folder)) return 1;
        }
    }
    if (mode == L"time" && argc == 4) {
        LARGE_INTEGER frequency, start, end;
        QueryPerformanceFrequency(&frequency);
        std::vector<double> durations;
        for (int i = std::stoi(argv[3]); i > 0; --i) {
            QueryPerformanceCounter(&start);
            if (!Write(answers, folder)) return 1;
            QueryPerformanceCounter(&end);
            durations.push_back(1e6 * static_cast<double>(end.QuadPart - start.QuadPart) /
                                static_cast<double>(frequency.QuadPart));
        }
        if (durations.empty()) return 2;
        const auto middle = durations.begin() + static_cast<std::ptrdiff_t>(durations.size() / 2);
        std::nth_element(durations.begin(), middle, durations.end());
        Say(STD_OUTPUT_HANDLE, std::to_string(*middle) + "\n");
        return 0;
    }
    return 2;
}
