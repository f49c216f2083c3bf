// What a one-line edit keeps of a text pasted or dropped into it: the first
// line of what was inserted, as Windows' own edit takes it, with what stood
// after the cursor kept. A line break left in the text would be shown as a
// blank and only refused at 「決定」.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace harimo::wizard {

struct TSingleLine {
    std::string text;
    std::size_t cursor = 0;  // in bytes of the UTF-8 text
};

// `text` (UTF-8) is an edit's text just after an insertion that ended at
// `cursor` (a byte offset): the text as the edit is to hold it, and where
// its cursor then stands; nothing when it holds no line break (CR or LF).
std::optional<TSingleLine> FirstLineOfInsertion(std::string_view text, std::size_t cursor);

}  // namespace harimo::wizard
