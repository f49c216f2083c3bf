/*
 * Writes the message to standard error, flushes it, and aborts the process.
 */
#include "platform/fatal.h"

#include <cstdio>
#include <cstdlib>

namespace harimo::platform {

void Fatal(const std::string& what) {
    std::fprintf(stderr, "harimo: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace harimo::platform
