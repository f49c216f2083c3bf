/*
 * NumberIn parses strictly and saturates at the int range. SteppedPosition steps from the parsed
 * number, or from the last position when there is none, and clamps to the range both before and
 * after the step.
 */
#include "wizard/spinner.h"

#include <algorithm>
#include <climits>

namespace harimo::wizard {

std::optional<int> NumberIn(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // Capping at INT_MAX + 1 after each digit keeps the long long from overflowing. A negated
        // cap is exactly INT_MIN, and a positive cap clamps to INT_MAX.
        value = std::min<long long>(value * 10 + (c - '0'), static_cast<long long>(INT_MAX) + 1);
    }
    if (negative) value = -value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

int SteppedPosition(std::string_view shown, int lastPosition, int delta, int minimum, int maximum) {
    // The clamp comes before the step. With "150" shown, a range of 1 to 100 and a delta of -1,
    // the result is 99, not 100.
    const int from = std::clamp(NumberIn(shown).value_or(lastPosition), minimum, maximum);
    return std::clamp(from + delta, minimum, maximum);
}

}  // namespace harimo::wizard
