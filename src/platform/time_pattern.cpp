// Reading a time pattern: the same on every platform. ICU writes the
// designator as "a" ("h:mm:ss a"), Windows as "tt" ("tt h:mm:ss"); both
// quote literal text with apostrophes.
#include "platform/user_locale.h"
#include "platform/utf8.h"

namespace harimo::platform {
namespace {

std::string Utf8Of(std::u16string_view text) {
    std::string utf8;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A high surrogate followed by a low one becomes one code point: D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600. Any other unit is encoded alone.
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        utf8 += EncodeUtf8(c);
    }
    return utf8;
}

// 't' covers Windows' "tt"; 'a', 'b' and 'B' are ICU's day-period fields.
bool IsDesignator(char16_t c) { return c == u'a' || c == u'b' || c == u'B' || c == u't'; }

}  // namespace

TTimeConventions TimeConventionsFromPattern(std::u16string_view pattern, std::string_view am, std::string_view pm) {
    TTimeConventions conventions;
    // Walk the pattern field by field; quoted text ('...', '' for a quote) is
    // literal, as are all non-letters.
    std::ptrdiff_t hourAt = -1, designatorAt = -1;
    bool afterHour = false, separatorDone = false;
    std::u16string separator;
    for (std::size_t i = 0; i < pattern.size();) {
        const char16_t c = pattern[i];
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        if (letter) {
            std::size_t run = 1;
            while (i + run < pattern.size() && pattern[i + run] == c) ++run;
            if (c == u'h' || c == u'H' || c == u'K' || c == u'k') {
                hourAt = static_cast<std::ptrdiff_t>(i);
                // h and K are the 12-hour fields, H and k the 24-hour ones. The last hour field in
                // the pattern wins.
                conventions.twelveHour = (c == u'h' || c == u'K');
                conventions.hourLeadingZero = run >= 2;
                afterHour = true;
                separator.clear();
            } else {
                if (IsDesignator(c)) designatorAt = static_cast<std::ptrdiff_t>(i);
                // The separator is only what lies between an hour field and a minute field that
                // follows it directly; any other letter between them discards it.
                if (afterHour && c == u'm') separatorDone = true;
                afterHour = false;
            }
            i += run;
            continue;
        }
        std::u16string literal;
        if (c == u'\'') {
            if (i + 1 < pattern.size() && pattern[i + 1] == u'\'') {
                literal += u'\'';
                i += 2;
            } else {
                std::size_t j = i + 1;
                while (j < pattern.size()) {
                    if (pattern[j] == u'\'') {
                        if (j + 1 < pattern.size() && pattern[j + 1] == u'\'') {
                            literal += u'\'';
                            j += 2;
                            continue;
                        }
                        break;
                    }
                    literal += pattern[j++];
                }
                // An unclosed quote runs to the end of the pattern, and i then passes the end,
                // which stops the loop.
                i = j + 1;
            }
        } else {
            literal += c;
            ++i;
        }
        if (afterHour && !separatorDone) separator += literal;
    }
    // In "h:mm:ss a" the separator is ":", and in "H 'h' mm" it is " h ". Without such an
    // hour-minute pair the default ":" stays.
    if (separatorDone) conventions.separator = Utf8Of(separator);
    if (conventions.twelveHour) {
        conventions.amDesignator = std::string(am);
        conventions.pmDesignator = std::string(pm);
        // "tt h:mm:ss" has the designator at 0 and the hour at 3, so it comes first. In "h:mm:ss
        // a" it is at 8 and comes after, and no designator leaves -1, which also means after.
        conventions.designatorFirst = designatorAt >= 0 && designatorAt < hourAt;
    }
    return conventions;
}

}  // namespace harimo::platform
