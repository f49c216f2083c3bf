#include "platform/fatal.h"

#include "platform/win32/wide.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace harimo::platform {

// A program started from a console or with its output in a file (as the
// tests run it) writes there; one started from the desktop has nowhere to
// write, and shows the system's box instead.
void Fatal(const std::string& what) {
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    if (error && error != INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "harimo: %s\n", what.c_str());
        std::fflush(stderr);
        std::abort();
    }
    FatalAppExitW(0, win32::Wide("harimo: " + what).c_str());
    std::abort();
}

}  // namespace harimo::platform
