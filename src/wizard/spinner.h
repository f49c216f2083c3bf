// How a spinner steps, the same in every window: from the number its edit
// shows, limited to the spinner's range, by one, stopping at the ends.
#pragma once

#include <optional>
#include <string_view>

namespace harimo::wizard {

// The whole number that `text` holds: ASCII digits with an optional sign,
// blanks around them allowed. A number too large for an int is taken as
// the nearest int. Anything else is no number.
std::optional<int> NumberIn(std::string_view text);

// The spinner's new position after a step of `delta` from what its edit
// shows. Text that holds no number (typed letters, an emptied edit) steps
// from `lastPosition`, where the spinner last stood.
int SteppedPosition(std::string_view shown, int lastPosition, int delta, int minimum, int maximum);

}  // namespace harimo::wizard
