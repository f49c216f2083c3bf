/*
 * Fills the %1, %2, … markers of a message text with the given values, copying every other
 * character as it stands.
 */
#include "wizard/messages.h"

namespace harimo::wizard {

std::string Filled(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string filled;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The value's index from the next character: "%2" gives 1. A character below '1' wraps to
        // a huge number, and a '%' at the end gets values.size(), so the '%' stays as text.
        const std::size_t value = i + 1 < text.size() ? static_cast<std::size_t>(text[i + 1] - '1') : values.size();
        if (text[i] == '%' && value < values.size()) {
            filled += values.begin()[value];
            // Skips the digit; the value is copied, not rescanned, so a '%' inside it stays as
            // text.
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

}  // namespace harimo::wizard
