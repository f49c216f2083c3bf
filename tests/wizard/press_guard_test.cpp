// One press, one action: the guard's verdict on each key and mouse-button
// event, read from event sequences as a window reports them.
#include "wizard/press_guard.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace harimo::wizard {
namespace {

constexpr std::uint32_t kEnter = 36, kSpace = 65, kTab = 23, kPrint = 0x2c;
constexpr std::uint32_t kLeft = 1;

// One event and what the guard must make of it. `acts`: the phase it is
// taken for, or "drop"; for a button, "acts" or "drop"; "appears" marks the
// moment something new is shown (a page, a box, a list).
struct TStep {
    enum { Key, Button, Appear } what;
    std::uint32_t code = 0;
    int phase = 0;  // TKeyPhase or TButtonPhase
    std::uint32_t time = 0;
    const char* expect = "";
};
constexpr TStep Press(std::uint32_t key, std::uint32_t t, const char* e) { return {TStep::Key, key, 0, t, e}; }
constexpr TStep Repeat(std::uint32_t key, std::uint32_t t, const char* e) { return {TStep::Key, key, 1, t, e}; }
constexpr TStep Release(std::uint32_t key, std::uint32_t t, const char* e) { return {TStep::Key, key, 2, t, e}; }
constexpr TStep Down(std::uint32_t t, const char* e) { return {TStep::Button, kLeft, 0, t, e}; }
constexpr TStep Up(std::uint32_t t, const char* e) { return {TStep::Button, kLeft, 1, t, e}; }
constexpr TStep Appears() { return {TStep::Appear}; }
// A time `ms` from the event clock's wrap: the X server's and Windows' event
// times are 32-bit milliseconds, which come round to 0 every 49.7 days.
constexpr std::uint32_t Wrap(std::int64_t ms) { return static_cast<std::uint32_t>((std::int64_t{1} << 32) + ms); }

struct TSequence {
    const char* name;
    std::uint32_t doubleClickTime;
    std::vector<TStep> steps;
};

const char* NameOf(std::optional<TKeyPhase> phase) {
    if (!phase) return "drop";
    switch (*phase) {
    case TKeyPhase::Press: return "press";
    case TKeyPhase::Repeat: return "repeat";
    case TKeyPhase::Release: return "release";
    case TKeyPhase::LoneRelease: return "lone";
    }
    return "?";
}

const TSequence kSequences[] = {
    {"ADoubleClickActsOnThePageItStartedOnOnly",
     500,
     {Down(1000, "acts"), Up(1050, "acts"), Appears(), Down(1130, "drop"), Up(1180, "drop"),
      // After the settle time a click acts at once.
      Down(1560, "acts"), Up(1600, "acts")}},
    {"AClickAfterTheSettleTimeActsAtOnce",
     500,
     {Down(1000, "acts"), Up(1050, "acts"), Appears(), Down(1549, "drop"), Up(1549, "drop"), Down(1550, "acts")}},
    {"TheSystemsLongerDoubleClickTimeCounts",
     800,
     {Down(1000, "acts"), Up(1000, "acts"), Appears(), Down(1700, "drop"), Up(1710, "drop"), Down(1801, "acts")}},
    {"ADesktopsShorterDoubleClickTimeDoesNot",
     400,
     {Down(1000, "acts"), Up(1000, "acts"), Appears(), Down(1450, "drop"), Up(1460, "drop")}},
    {"TwoQuickEntersMoveOnePage",
     500,
     {Press(kEnter, 1000, "press"), Appears(), Release(kEnter, 1060, "drop"), Press(kEnter, 1150, "drop"),
      Release(kEnter, 1210, "drop"), Press(kEnter, 1700, "press")}},
    {"AKeyHeldAcrossAPageChangeActsOnNothingUntilReleased",
     500,
     {Press(kEnter, 1000, "press"), Appears(), Repeat(kEnter, 1500, "drop"), Repeat(kEnter, 3000, "drop"),
      Release(kEnter, 3100, "drop"), Press(kEnter, 3500, "press"), Repeat(kEnter, 4000, "repeat")}},
    {"APressHeldRightAfterAPageChangeActsOnNothing",
     500,
     {Press(kEnter, 1000, "press"), Release(kEnter, 1050, "release"), Appears(), Press(kEnter, 1100, "drop"),
      Repeat(kEnter, 1600, "drop"), Repeat(kEnter, 1650, "drop"), Release(kEnter, 1700, "drop")}},
    // X11 sends some auto-repeats as a release and a press at one moment:
    // the press is the repeat of a key held, and acts on nothing new.
    {"AReleaseAndPressAtOnceIsTheKeysRepeat",
     500,
     {Press(kSpace, 1000, "press"), Release(kSpace, 1500, "release"), Press(kSpace, 1500, "drop"),
      Repeat(kSpace, 1530, "drop"), Release(kSpace, 2000, "drop"), Press(kSpace, 2300, "press")}},
    // The same key typed again a few milliseconds after its release, as a
    // program typing for a switch interface does: a press of its own.
    {"APressMillisecondsAfterItsReleaseIsANewPress",
     500,
     {Press(kEnter, 1000, "press"), Release(kEnter, 1012, "release"), Press(kEnter, 1024, "press"),
      Release(kEnter, 1036, "release"), Press(kEnter, 1037, "press")}},
    // A key held when Harimo's window opens (the Enter that started it).
    {"AKeyHeldBeforeItWasSeenGoingDownActsOnNothing",
     500,
     {Repeat(kEnter, 1000, "drop"), Release(kEnter, 1100, "drop"), Press(kEnter, 1500, "press")}},
    {"AnotherKeyActsWhileOneIsHeldAcrossThePageChange",
     500,
     {Press(kEnter, 1000, "press"), Appears(), Press(kTab, 1600, "press"), Repeat(kEnter, 1650, "drop"),
      Release(kTab, 1700, "release")}},
    // Windows keeps PrintScreen's press for its screenshot and gives
    // programs its release alone: the release stands for that press, and is
    // judged as it would be (dropped within the settle time).
    {"AReleaseAloneStandsForThePressThatNeverCame",
     500,
     {Release(kPrint, 1000, "lone"), Press(kEnter, 1100, "press"), Appears(), Release(kPrint, 1300, "drop"),
      Release(kEnter, 1350, "drop"), Release(kPrint, 1600, "lone"), Press(kPrint, 2000, "press"),
      Release(kPrint, 2100, "release")}},
    // Events without a time (made up by assistive technology) are never
    // held back by the settle time, and set none.
    {"AnUnknownTimeIsNeverWithinTheSettleTime",
     500,
     {Down(1000, "acts"), Up(1000, "acts"), Appears(), Down(0, "acts"), Up(0, "acts"), Appears(), Down(1100, "acts")}},
    // Across the clock's wrap, every rule holds as on either side of it.
    {"APageShownJustBeforeTheWrapSettlesAcrossIt",
     500,
     {Down(Wrap(-100), "acts"), Up(Wrap(-60), "acts"), Appears(), Down(Wrap(300), "drop"), Up(Wrap(350), "drop"),
      Down(Wrap(440), "acts"), Up(Wrap(480), "acts"), Press(kEnter, Wrap(2000), "press")}},
    {"AppearingAtTheRoundsLastMillisecond",
     500,
     {Down(Wrap(-1), "acts"), Appears(), Down(Wrap(498), "drop"), Up(Wrap(499), "drop"), Down(Wrap(499), "acts")}},
    {"AKeyHeldAcrossTheWrapActsOnNothingUntilReleased",
     500,
     {Press(kEnter, Wrap(-200), "press"), Appears(), Repeat(kEnter, Wrap(300), "drop"),
      Release(kEnter, Wrap(400), "drop"), Press(kEnter, Wrap(1000), "press"), Repeat(kEnter, Wrap(1500), "repeat")}},
    {"AReleaseAndPressAroundTheWrap",
     500,
     {Press(kSpace, Wrap(-700), "press"), Release(kSpace, Wrap(-1), "release"), Press(kSpace, Wrap(-1), "drop"),
      Release(kSpace, Wrap(5), "drop"), Press(kSpace, Wrap(7), "press")}},
    // 49.7 days after a page appeared the clock stands at its time again: the
    // page has long been seen, and what comes then acts.
    {"TheClockComingRoundAgainHoldsNothingBack",
     500,
     {Down(1000, "acts"), Appears(), Down(1200, "drop"), Up(1250, "drop"), Down(1600, "acts"), Up(1650, "acts"),
      Down(1100, "acts"), Up(1150, "acts")}},
    {"NothingAppearedNothingIsHeldBack",
     500,
     {Down(1000, "acts"), Up(1020, "acts"), Down(1080, "acts"), Up(1100, "acts"), Press(kEnter, 1150, "press")}},
};
void PrintTo(const TSequence& c, std::ostream* out) { *out << c.name; }

class PressGuard : public ::testing::TestWithParam<TSequence> {};

TEST_P(PressGuard, JudgesEachEventOfTheSequence) {
    const TSequence& c = GetParam();
    TPressGuard guard(c.doubleClickTime);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const TStep& step = c.steps[i];
        std::string got;
        switch (step.what) {
        case TStep::Appear: guard.Appeared(); continue;
        case TStep::Key: {
            const auto phase = static_cast<TKeyPhase>(step.phase);
            const bool wouldAct = guard.KeyWouldAct(step.code, phase, TEventTime(step.time));
            const auto verdict = guard.Key(step.code, phase, TEventTime(step.time));
            EXPECT_EQ(wouldAct, verdict.has_value()) << "step " << i << ": asking first tells the same";
            got = NameOf(verdict);
            break;
        }
        case TStep::Button:
            got =
                guard.Button(step.code, static_cast<TButtonPhase>(step.phase), TEventTime(step.time)) ? "acts" : "drop";
            break;
        }
        EXPECT_EQ(got, step.expect) << "step " << i << " at " << step.time;
    }
}
INSTANTIATE_TEST_SUITE_P(PressGuard, PressGuard, ::testing::ValuesIn(kSequences),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(PressGuardSettleTime, IsTheSystemsDoubleClickTimeAndNeverLessThanWindowsDefault) {
    EXPECT_EQ(TPressGuard(800).SettleTime(), 800u);
    EXPECT_EQ(TPressGuard(400).SettleTime(), TPressGuard::kLeastSettleTime);
    EXPECT_EQ(TPressGuard(0).SettleTime(), TPressGuard::kLeastSettleTime);
}

}  // namespace
}  // namespace harimo::wizard
