/*
 * Decodes and encodes single UTF-8 characters, turns a byte path into a display string by walking
 * it with the decoder, and compares texts ignoring ASCII case. ShownPath steps through its input
 * by the length that DecodeUtf8 reports, so the two must agree on what counts as well-formed.
 */
#include "platform/utf8.h"

namespace harimo::platform {

// The lead byte fixes the length and its payload bits, and each continuation byte adds 6 more
// bits. For example, C3 A9 gives 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 = 0xE9. `length` is set
// before the continuation bytes are checked, so on nullopt it may already hold 2 to 4.
std::optional<char32_t> DecodeUtf8(std::string_view s, std::size_t& length) {
    if (s.empty()) return std::nullopt;
    const auto b0 = static_cast<unsigned char>(s[0]);
    char32_t c;
    if (b0 < 0x80) {
        length = 1;
        return b0;
    }
    if ((b0 & 0xE0) == 0xC0) {
        length = 2;
        c = b0 & 0x1Fu;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3;
        c = b0 & 0x0Fu;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4;
        c = b0 & 0x07u;
    } else
        return std::nullopt;
    // A sequence cut short by the end of `s` is refused before any byte past the end is read.
    if (s.size() < length) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (b & 0x3Fu);
    }
    // Overlong forms, surrogates and values past U+10FFFF are malformed too:
    // the converters reject them, and they must not be taken for a character.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // kSmallest is indexed by length. For example, C0 80 decodes to 0, which is below 0x80, so
    // that two-byte form is refused.
    if (c < kSmallest[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return std::nullopt;
    return c;
}

// The byte count follows the value's range. For example, U+20AC is below 0x10000, so it takes
// three bytes: E2 82 AC.
std::string EncodeUtf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

std::string ShownPath(std::string_view path) {
    std::string shown;
    shown.reserve(path.size());
    while (!path.empty()) {
        // A failed decode may already have changed `length`, so the else branch sets it back to 1.
        std::size_t length = 1;
        if (DecodeUtf8(path, length)) {
            shown.append(path.substr(0, length));
        } else {
            shown += "\uFFFD";
            length = 1;  // the next byte may begin a character again
        }
        path.remove_prefix(length);
    }
    return shown;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    // Only A to Z are folded, so the bytes of multibyte characters must match exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // Folding ASCII never changes a length, so texts of different sizes can never be equal.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace harimo::platform
