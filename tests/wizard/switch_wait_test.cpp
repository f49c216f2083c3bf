// TabSheet9's switch button, in the core: which press names the key, what
// is told, when the waiting ends, and that the press that started it and a
// switch held on act once, wherever the event clock stands.
#include "wizard/wizard_core.h"

#include "wizard/core_fixture.h"
#include "wizard/messages.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace harimo::wizard {
namespace {

using logic::TPage;

class SwitchWait : public CoreFixture {
protected:
    std::string Keys() { return dialog.State("ComboBox1").text; }
    std::string Told() { return dialog.State("Label64").text; }
    int& Timer(TTimer timer) { return dialog.Timer(timer); }
};

struct TSwitchPress {
    const char* what;
    std::optional<TVirtualKey> key;
    const char* over;  // a mouse button's control, nullptr for a key
    const char* keys;  // ComboBox1 after it
    std::string told;
    friend void PrintTo(const TSwitchPress& p, std::ostream* os) { *os << p.what; }
};

class SwitchPress : public SwitchWait, public ::testing::WithParamInterface<TSwitchPress> {};

TEST_P(SwitchPress, NamesTheKeyOrKeepsTheText) {
    const TSwitchPress& p = GetParam();
    GoTo(TPage::TabSheet9);
    Press("Button14");
    ASSERT_TRUE(core.WaitingForSwitch());
    EXPECT_EQ(Told(), kSwitchWaitingText);
    EXPECT_EQ(Timer(TTimer::SwitchWait), 10000);
    core.SwitchPressed(p.key, p.over ? &dialog.Row(p.over) : nullptr);
    EXPECT_FALSE(core.WaitingForSwitch());
    EXPECT_EQ(Keys(), p.keys);
    EXPECT_EQ(Told(), p.told);
    EXPECT_EQ(Timer(TTimer::SwitchWait), 0);
    // Waiting no more, a press is nothing to the core.
    core.SwitchPressed(0x20, nullptr);
    EXPECT_EQ(Keys(), p.keys);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, SwitchPress,
    ::testing::Values(TSwitchPress{"F13", 0x7c, nullptr, "F13", "F13 を指定しました"},
                      TSwitchPress{"NonConvert", 0x1d, nullptr, "NonConvert", "NonConvert を指定しました"},
                      TSwitchPress{"Enter", 0x0d, nullptr, "Enter", "Enter を指定しました"},
                      TSwitchPress{"Digit", 0x37, nullptr, "7", "7 を指定しました"},
                      TSwitchPress{"LeftClickOnTheNextButton", 0x01, "Button8", "Lbutton", "Lbutton を指定しました"},
                      TSwitchPress{"RightClickOnTheKeyList", 0x02, "ComboBox1", "Rbutton", "Rbutton を指定しました"},
                      TSwitchPress{"MediaKey", 0xb3, nullptr, "NonConvert", kSwitchUnnamedText},
                      TSwitchPress{"ForwardMouseButton", 0x06, "Label42", "NonConvert", kSwitchUnnamedText},
                      TSwitchPress{"KeyWithoutAVirtualKey", std::nullopt, nullptr, "NonConvert", kSwitchUnnamedText},
                      TSwitchPress{"RightClickOnTheButton", 0x02, "Button14", "Rbutton", "Rbutton を指定しました"},
                      TSwitchPress{"TheButtonAgain", 0x01, "Button14", "NonConvert", kSwitchNoKeyText}),
    [](const auto& row) { return std::string(row.param.what); });

TEST_F(SwitchWait, TenSecondsWithoutAPressEndTheWaitAndKeepTheText) {
    GoTo(TPage::TabSheet9);
    Press("Button14");
    EXPECT_TRUE(core.WaitingForSwitch());
    core.TimerElapsed(TTimer::SwitchWait);
    EXPECT_FALSE(core.WaitingForSwitch());
    EXPECT_EQ(Keys(), "NonConvert");
    EXPECT_EQ(Told(), kSwitchNoKeyText);
}

// What the label told speaks of the key list's text as the wait left it:
// once the list holds another (typed, picked, stepped by a key or the
// wheel), the label is cleared; the same text again keeps it.
struct TLaterText {
    const char* what;
    std::optional<TVirtualKey> pressed;  // in the wait; nothing: the wait times out
    const char* then;                    // the list's text after
    std::string told;                    // Label64 after
    friend void PrintTo(const TLaterText& c, std::ostream* os) { *os << c.what; }
};

class SwitchToldLater : public SwitchWait, public ::testing::WithParamInterface<TLaterText> {};

TEST_P(SwitchToldLater, IsClearedOnceTheListHoldsAnotherText) {
    const TLaterText& c = GetParam();
    GoTo(TPage::TabSheet9);
    Press("Button14");
    if (c.pressed) {
        core.SwitchPressed(c.pressed, nullptr);
    } else {
        core.TimerElapsed(TTimer::SwitchWait);
    }
    const std::string told = Told();
    core.TextChanged(R("ComboBox1"));  // the text written by the wait itself
    EXPECT_EQ(Told(), told);
    dialog.Type("ComboBox1", c.then);
    core.TextChanged(R("ComboBox1"));
    EXPECT_EQ(Told(), c.told);
    // Cleared, it stays so when the text comes back.
    dialog.Type("ComboBox1", "Hyper");
    core.TextChanged(R("ComboBox1"));
    dialog.Type("ComboBox1", c.then);
    core.TextChanged(R("ComboBox1"));
    EXPECT_EQ(Told(), "");
}

INSTANTIATE_TEST_SUITE_P(Texts, SwitchToldLater,
                         ::testing::Values(TLaterText{"AnotherNameTyped", 0x7c, "F1", ""},
                                           TLaterText{"TheNextItem", 0x7c, "F14", ""},
                                           TLaterText{"EmptiedByTyping", 0x7c, "", ""},
                                           TLaterText{"TheSameNameTyped", 0x7c, "F13", "F13 を指定しました"},
                                           TLaterText{"AfterNoKey", std::nullopt, "Space", ""},
                                           TLaterText{"AfterAnUnnamedKey", 0xb3, "Space", ""}),
                         [](const auto& row) { return std::string(row.param.what); });

// The press that started the wait, and a switch held on, act once: their
// repeats and release act on nothing, nor does a bounce right after. The
// same wherever the event clock stands, and across its wrap (32-bit
// milliseconds, round every 49.7 days of uptime) within the settle time.
struct TClockStart {
    const char* name;
    std::uint32_t at;  // the time of the press that starts the wait
    friend void PrintTo(const TClockStart& c, std::ostream* os) { *os << c.name; }
};

class SwitchWaitOnTheClock : public SwitchWait, public ::testing::WithParamInterface<TClockStart> {};

TEST_P(SwitchWaitOnTheClock, ThePressThatStartsTheWaitAndAHeldSwitchActOnce) {
    GoTo(TPage::TabSheet9);
    constexpr std::uint32_t kEnter = 36, kSpace = 65;
    const auto at = [start = GetParam().at](std::uint32_t after) { return TEventTime(start + after); };
    ASSERT_EQ(guard.Key(kEnter, TKeyPhase::Press, at(0)), TKeyPhase::Press);
    Press("Button14");                                                      // Enter pressed it
    EXPECT_EQ(guard.Key(kSpace, TKeyPhase::Press, at(100)), std::nullopt);  // a bounce within the settle time
    EXPECT_EQ(guard.Key(kSpace, TKeyPhase::Release, at(150)), std::nullopt);
    EXPECT_EQ(guard.Key(kEnter, TKeyPhase::Repeat, at(500)), std::nullopt);
    EXPECT_EQ(guard.Key(kEnter, TKeyPhase::Release, at(600)), std::nullopt);
    ASSERT_EQ(guard.Key(kSpace, TKeyPhase::Press, at(2000)), TKeyPhase::Press);
    core.SwitchPressed(0x20, nullptr);
    EXPECT_EQ(Keys(), "Space");
    for (std::uint32_t t = 2500; t < 5000; t += 33)
        EXPECT_EQ(guard.Key(kSpace, TKeyPhase::Repeat, at(t)), std::nullopt) << t;
    EXPECT_EQ(guard.Key(kSpace, TKeyPhase::Release, at(5000)), std::nullopt);
    // The next wait takes the next press after its settle time.
    ASSERT_EQ(guard.Key(kEnter, TKeyPhase::Press, at(6000)), TKeyPhase::Press);
    Press("Button14");
    EXPECT_EQ(guard.Key(kEnter, TKeyPhase::Release, at(6100)), std::nullopt);
    EXPECT_EQ(guard.Button(1, TButtonPhase::Press, at(6400)), false);
    EXPECT_EQ(guard.Button(1, TButtonPhase::Release, at(6450)), false);
    EXPECT_EQ(guard.Button(1, TButtonPhase::Press, at(6500)), true);
}

INSTANTIATE_TEST_SUITE_P(Clock, SwitchWaitOnTheClock,
                         ::testing::Values(TClockStart{"EarlyInItsRound", 10000},
                                           TClockStart{"WrappingWithinTheSettleTime", 0xffffffffu - 299},
                                           TClockStart{"WrappingInTheNextWaitsSettleTime", 0xffffffffu - 6099}),
                         [](const auto& row) { return std::string(row.param.name); });

// After it took a key, the switch button listens to it for a second more:
// Label79 tells how long it was held and whether it auto-repeated or bounced
// (down again within 100 ms of its release), as the window system timed each
// event. Nothing of this changes the key taken.
struct THowItPressed {
    const char* what;
    // After the press at 0: each event of the key (R: a repeat, U: the
    // release, D: down again) at its time in ms.
    std::vector<std::pair<char, std::uint32_t>> events;
    std::string told;
    friend void PrintTo(const THowItPressed& c, std::ostream* os) { *os << c.what; }
};

class SwitchHowItPressed : public SwitchWait, public ::testing::WithParamInterface<THowItPressed> {};

TEST_P(SwitchHowItPressed, IsToldASecondAfterThePress) {
    GoTo(TPage::TabSheet9);
    Press("Button14");
    constexpr TVirtualKey kF13 = 0x7c;
    constexpr std::uint32_t at = 0xffffffffu - 200;  // across the clock's wrap, too
    const auto time = [](std::uint32_t after) { return TEventTime(at + after); };
    core.SwitchKeyEvent(kF13, TKeyPhase::Press, time(0));
    core.SwitchPressed(kF13, nullptr);
    EXPECT_EQ(Keys(), "F13");
    EXPECT_EQ(Timer(TTimer::SwitchWait), 1000);
    const std::map<char, TKeyPhase> phases{
        {'R', TKeyPhase::Repeat}, {'U', TKeyPhase::Release}, {'D', TKeyPhase::Press}};
    for (const auto& [what, t] : GetParam().events) core.SwitchKeyEvent(kF13, phases.at(what), time(t));
    // Another key meanwhile is nothing to it.
    core.SwitchKeyEvent(0x20, TKeyPhase::Release, time(20));
    core.SwitchKeyEvent(0x20, TKeyPhase::Press, time(30));
    EXPECT_EQ(dialog.State("Label79").text, "");
    core.TimerElapsed(TTimer::SwitchWait);
    EXPECT_EQ(dialog.State("Label79").text, GetParam().told);
    EXPECT_EQ(Keys(), "F13");
    EXPECT_EQ(Told(), "F13 を指定しました");
    // A new wait takes the line back.
    Press("Button14");
    EXPECT_EQ(dialog.State("Label79").text, "");
}

const std::string kTwice = std::string("\n") + kSwitchTwiceText + "\n" + kSwitchFilterText;

INSTANTIATE_TEST_SUITE_P(
    Presses, SwitchHowItPressed,
    ::testing::Values(
        THowItPressed{"Held210", {{'U', 210}}, "押していた時間 0.21 秒"},
        THowItPressed{"Held300", {{'U', 300}}, "押していた時間 0.30 秒"},
        THowItPressed{"HeldPastTheSecond", {}, "押していた時間 1 秒以上"},
        THowItPressed{"Repeated", {{'R', 600}, {'R', 633}, {'U', 650}}, "押していた時間 0.65 秒" + kTwice},
        THowItPressed{"BouncedAfter40", {{'U', 120}, {'D', 160}, {'U', 190}}, "押していた時間 0.12 秒" + kTwice},
        THowItPressed{"BouncedAtTheLimit", {{'U', 120}, {'D', 220}}, "押していた時間 0.12 秒" + kTwice},
        // X11's auto-repeat as a release and a press at one moment.
        THowItPressed{"RepeatedAsReleaseAndPress",
                      {{'U', 660}, {'D', 660}, {'U', 693}, {'D', 693}},
                      "押していた時間 1 秒以上" + kTwice},
        THowItPressed{"PressedAgainLater", {{'U', 120}, {'D', 221}, {'U', 300}}, "押していた時間 0.12 秒"}),
    [](const auto& row) { return std::string(row.param.what); });

// A press the window gave no event time (assistive technology's, a test's)
// or a mouse button: nothing to listen to.
TEST_F(SwitchWait, AKeyWithoutItsPressTimedIsNotListenedTo) {
    GoTo(TPage::TabSheet9);
    Press("Button14");
    core.SwitchKeyEvent(0x7c, TKeyPhase::Press, TEventTime());
    core.SwitchPressed(0x7c, nullptr);
    EXPECT_EQ(Timer(TTimer::SwitchWait), 0);
    Press("Button14");
    core.SwitchKeyEvent(0x7c, TKeyPhase::Press, TEventTime(5000));
    core.SwitchPressed(VirtualKeyOf(TMouseButton::Left), &R("Label42"));
    EXPECT_EQ(Keys(), "Lbutton");
    EXPECT_EQ(Timer(TTimer::SwitchWait), 0);
    EXPECT_EQ(dialog.State("Label79").text, "");
}

}  // namespace
}  // namespace harimo::wizard
