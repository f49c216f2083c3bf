// Code page 932 through glibc's iconv ("CP932" is Microsoft's table, so
// U+FF5E, U+2225 and the NEC extensions map as Windows maps them).
#include "platform/cp932.h"
#include "platform/utf8.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace harimo::platform {
namespace {

// One descriptor per direction for the life of the process: opening one loads
// the gconv module, which is the expensive part. Harimo has a single thread.
iconv_t Descriptor(const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        std::fprintf(stderr, "harimo: iconv cannot convert %s to %s\n", from, to);
        std::abort();
    }
    return cd;
}

iconv_t ToCp932() {
    static const iconv_t cd = Descriptor("CP932", "UTF-8");
    return cd;
}

iconv_t FromCp932() {
    static const iconv_t cd = Descriptor("UTF-8", "CP932");
    return cd;
}

// Runs one conversion. `onBadInput` is called with the remaining input when
// iconv stops at a sequence it cannot convert; it returns the replacement to
// emit and how many input bytes to skip, or false to give up.
template <typename OnBadInput>
bool Convert(iconv_t cd, std::string_view input, std::string& output, OnBadInput onBadInput) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // reset shift state
    output.clear();
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char buffer[1024];
    while (inLeft > 0) {
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
        output.append(buffer, static_cast<std::size_t>(out - buffer));
        if (rc != static_cast<std::size_t>(-1)) continue;
        if (errno == E2BIG) continue;
        std::string_view rest(in, inLeft);
        std::string replacement;
        std::size_t skip = 0;
        if (!onBadInput(rest, replacement, skip)) return false;
        output += replacement;
        in += skip;
        inLeft -= skip;
    }
    return true;
}

}  // namespace

TCp932Conversion Utf8ToCp932(std::string_view utf8) {
    TCp932Conversion result;
    const bool ok = Convert(ToCp932(), utf8, result.bytes, [&](std::string_view rest, std::string&, std::size_t&) {
        std::size_t length = 0;
        if (auto c = DecodeUtf8(rest, length)) {
            result.unconvertible = *c;
        } else {
            result.invalidInput = true;
        }
        return false;
    });
    if (!ok) result.bytes.clear();
    return result;
}

std::string Utf8ToCp932Lossy(std::string_view utf8) {
    std::string bytes;
    Convert(ToCp932(), utf8, bytes, [](std::string_view rest, std::string& replacement, std::size_t& skip) {
        std::size_t length = 1;
        if (!DecodeUtf8(rest, length)) length = 1;
        // One character, not the literal "?": GCC 12 at -O3 warns of an
        // overlapping memcpy in the assignment of a one-byte string literal
        // (a false -Wrestrict), which stops the Release build.
        replacement.assign(1, '?');
        skip = length;
        return true;
    });
    return bytes;
}

std::string Cp932ToUtf8(std::string_view cp932) {
    std::string text;
    Convert(FromCp932(), cp932, text, [](std::string_view rest, std::string& replacement, std::size_t& skip) {
        replacement = "\xEF\xBF\xBD";
        // A lead byte followed by an invalid trail byte: skip only the lead,
        // so the trail byte is read again as a character of its own.
        skip = rest.empty() ? 0 : 1;
        return skip > 0;
    });
    return text;
}

}  // namespace harimo::platform
