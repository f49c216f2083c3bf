// The program's own literals in code page 932, on every platform.
#include "platform/cp932.h"

#include <cstdio>
#include <cstdlib>

namespace harimo::platform {

std::string Cp932(std::string_view utf8) {
    TCp932Conversion converted = Utf8ToCp932(utf8);
    if (!converted.ok()) {
        std::fprintf(stderr, "harimo: program text has no code page 932 form: %.*s\n", static_cast<int>(utf8.size()),
                     utf8.data());
        std::abort();
    }
    return std::move(converted.bytes);
}

}  // namespace harimo::platform
