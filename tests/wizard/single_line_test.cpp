// What a one-line edit keeps of a text pasted or dropped into it: the first
// line of the inserted part, with what stood after the cursor, as Windows'
// edit keeps it.
#include "wizard/single_line.h"

#include <gtest/gtest.h>

namespace harimo::wizard {
namespace {

struct TInsertion {
    const char* name;
    const char* text;    // the edit's text just after the insertion
    std::size_t cursor;  // where the insertion ended
    std::optional<TSingleLine> kept;
};
void PrintTo(const TInsertion& row, std::ostream* out) { *out << row.name; }

const TInsertion kInsertions[] = {
    {"OneLineIsLeftAsItIs", "a12b", 3, std::nullopt},
    {"IntoAnEmptyEdit", "12\n34", 5, TSingleLine{"12", 2}},
    {"IntoTheMiddleKeepsWhatFollows", "a12\n34b", 6, TSingleLine{"a12b", 3}},
    {"WindowsLineBreak", "a12\r\n34b", 7, TSingleLine{"a12b", 3}},
    {"OldMacLineBreak", "12\r34", 5, TSingleLine{"12", 2}},
    {"SeveralLines", "x1\n2\r\n3y", 7, TSingleLine{"x1y", 2}},
    {"ALineBreakFirstInsertsNothing", "a\n34b", 4, TSingleLine{"ab", 1}},
    {"ALineBreakLast", "6\n", 2, TSingleLine{"6", 1}},
    // Cut between whole characters, in bytes: ひ is three.
    {"JapaneseText", "ひら\nがなb", 13, TSingleLine{"ひらb", 6}},
    // Not from an insertion that ends at the cursor (a whole text set):
    // the first line all the same.
    {"ALineBreakAfterTheCursor", "ab\ncd", 0, TSingleLine{"ab", 0}},
};

class Insertions : public ::testing::TestWithParam<TInsertion> {};

TEST_P(Insertions, KeepTheirFirstLine) {
    const TInsertion& row = GetParam();
    const auto kept = FirstLineOfInsertion(row.text, row.cursor);
    ASSERT_EQ(kept.has_value(), row.kept.has_value());
    if (!kept) return;
    EXPECT_EQ(kept->text, row.kept->text);
    EXPECT_EQ(kept->cursor, row.kept->cursor);
}

INSTANTIATE_TEST_SUITE_P(SingleLine, Insertions, ::testing::ValuesIn(kInsertions),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace harimo::wizard
