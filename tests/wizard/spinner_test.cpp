// How a spinner steps, from what its edit shows: a table of texts and steps.
#include "wizard/spinner.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace harimo::wizard {
namespace {

// One row: what the edit shows, the spinner's last position, the step, and the position expected
// after it.
struct TStepCase {
    const char* name;
    const char* shown;
    // last is where the step starts when shown holds no number: letters, empty, full-width digits,
    // a lone sign, or digits followed by letters.
    int last, delta, expected;
};
// A number outside the range is taken as its nearer end before stepping: "250" down gives 100 - 1
// = 99, and "-5" up gives 0 + 1 = 1.
constexpr TStepCase kStepCases[] = {
    {"Up", "6", 6, +1, 7},
    {"Down", "6", 6, -1, 5},
    {"FromWhatWasTyped", "12", 6, +1, 13},
    {"TooLargeIsTakenAsTheTop", "250", 6, +1, 100},
    {"TooLargeDown", "250", 6, -1, 99},
    {"NegativeIsTakenAsTheBottom", "-5", 6, +1, 1},
    {"StopsAtTheTop", "100", 6, +1, 100},
    {"StopsAtTheBottom", "0", 6, -1, 0},
    {"BlanksAround", " 12 ", 6, +1, 13},
    {"HugeNumber", "99999999999999999999", 6, -1, 99},
    {"LettersStepFromTheLastPosition", "abc", 6, +1, 7},
    {"EmptyStepsFromTheLastPosition", "", 42, -1, 41},
    {"FullWidthDigitsAreNoNumber", "１２", 6, +1, 7},
    {"ANumberWithLettersIsNoNumber", "12a", 6, +1, 7},
    {"ASignAloneIsNoNumber", "-", 6, +1, 7},
};
void PrintTo(const TStepCase& c, std::ostream* out) { *out << c.name; }
class SpinnerStep : public ::testing::TestWithParam<TStepCase> {};
TEST_P(SpinnerStep, TakesTheNumberShownWithinTheRange) {
    const TStepCase& c = GetParam();
    // Every row uses the range 0 to 100.
    EXPECT_EQ(SteppedPosition(c.shown, c.last, c.delta, 0, 100), c.expected);
}
INSTANTIATE_TEST_SUITE_P(Spinner, SpinnerStep, ::testing::ValuesIn(kStepCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace harimo::wizard
