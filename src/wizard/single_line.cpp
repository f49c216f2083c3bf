#include "wizard/single_line.h"

#include <algorithm>

namespace harimo::wizard {

// The edit held no line break before, so the first one is the inserted
// part's, and the inserted part reaches up to the cursor: from there to
// the cursor is the rest of its lines. A line break past the cursor, which
// no insertion puts there, ends the text too.
std::optional<TSingleLine> FirstLineOfInsertion(std::string_view text, std::size_t cursor) {
    constexpr std::string_view kLineBreaks = "\r\n";
    const std::size_t lineBreak = text.find_first_of(kLineBreaks);
    if (lineBreak == std::string_view::npos) return std::nullopt;
    std::string kept(text.substr(0, lineBreak));
    if (cursor > lineBreak && cursor <= text.size()) kept += text.substr(cursor);
    kept.erase(std::min(kept.find_first_of(kLineBreaks), kept.size()));
    return TSingleLine{std::move(kept), std::min(cursor, lineBreak)};
}

}  // namespace harimo::wizard
