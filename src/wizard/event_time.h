// An input event's time as the window system stamps it: milliseconds on a
// 32-bit clock that comes round every 2^32 ms, 49.7 days - the X server's
// time (from the server's or the machine's start), Windows' MSG::time (its
// tick count since the system started). A machine that runs a switch user's
// keyboard is often left on for months, so the clock wraps while Harimo is
// open: two times are compared only as the time from one to the other,
// counted round the wrap, never by their numbers, which this type keeps to
// itself. Time 0 is no time: an event made up by assistive technology or by
// a test, which a toolkit gives none (an event of the real clock's one
// millisecond at 0 in each round is taken for one of those).
#pragma once

#include <chrono>
#include <cstdint>

namespace harimo::wizard {

class TEventTime {
public:
    constexpr TEventTime() = default;  // no time
    // The toolkit's count of milliseconds. A wider count than the system's
    // 32 bits (Qt's timestamp, which holds the X server's time, or its own
    // count from the program's start for events it makes) is read as its
    // low 32 bits, which go on round the wrap as the system's clock does.
    constexpr explicit TEventTime(std::uint64_t milliseconds) : ms_(static_cast<std::uint32_t>(milliseconds)) {}

    constexpr bool Known() const { return ms_ != 0; }
    // The milliseconds from `earlier` to this time, counted forward round the
    // wrap: right for times less than 49.7 days apart, this one the later.
    constexpr std::uint32_t Since(TEventTime earlier) const { return ms_ - earlier.ms_; }

    constexpr bool operator==(const TEventTime&) const = default;

private:
    std::uint32_t ms_ = 0;
};

// Now, on the machine's steady clock, as a time of this kind: the clock on
// which a front-end times the moments the reaction test compares, a press
// reaching the window and a lit row drawn. (Each window system's event times
// are stamped where the event was made, and a drawing has none: the two are
// timed by the window alike, on one clock.)
inline TEventTime SteadyNow() {
    using namespace std::chrono;
    return TEventTime(
        static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count()));
}

}  // namespace harimo::wizard
