// TabSheet6's reaction test, in the core, on a clock of the test's own: the
// rule that turns reactions into an interval at its edges, whole runs of
// trials (timed, early, missed, held, bounced presses through the real press
// guard) with what the label tells, the suggestion and the timers, and how
// a run ends.
#include "wizard/reaction_test.h"

#include "support/recording_dialog.h"
#include "support/temp_folder.h"
#include "wizard/messages.h"
#include "wizard/wizard_core.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace harimo::wizard {
namespace {

using logic::TPage;

// ---- The rule -------------------------------------------------------------

struct TRule {
    const char* what;
    std::vector<std::uint32_t> reactions;
    int interval;
    friend void PrintTo(const TRule& r, std::ostream* os) { *os << r.what; }
};

class Rule : public ::testing::TestWithParam<TRule> {};

TEST_P(Rule, GivesTheIntervalInTenths) { EXPECT_EQ(SuggestedInterval(GetParam().reactions), GetParam().interval); }

INSTANTIATE_TEST_SUITE_P(Edges, Rule,
                         ::testing::Values(
                             // 0.600 ÷ 0.65 = 0.923 s: up to 1.0 s.
                             TRule{"TenAt600", std::vector<std::uint32_t>(10, 600), 10},
                             // 0.650 ÷ 0.65 is exactly 1.0 s, which stays; a millisecond more is 1.1 s.
                             TRule{"DivisionExactlyOnATenth", std::vector<std::uint32_t>(5, 650), 10},
                             TRule{"DivisionJustOverATenth", std::vector<std::uint32_t>(5, 651), 11},
                             // Mean 200, SD 150: the mean + 2 SD is exactly 0.5 s (and larger than
                             // 200 ÷ 0.65 = 0.31 s); a millisecond more lifts it over.
                             TRule{"SpreadExactlyOnATenth", {50, 200, 350}, 5},
                             TRule{"SpreadJustOverATenth", {50, 200, 351}, 6},
                             // Mean 400 ± 50: 400 ÷ 0.65 = 0.615 s outweighs 400 + 2·52.7 = 0.505 s.
                             TRule{"Mean400Spread50", {350, 450, 350, 450, 350, 450, 350, 450, 350, 450}, 7},
                             // A wide spread outweighs the division: mean 500, SD 400 → 1.3 s.
                             TRule{"WideSpread", {100, 900, 100, 900, 500}, 13},
                             TRule{"FastestIsOne", std::vector<std::uint32_t>(5, 20), 1},
                             TRule{"SlowestIsAHundred", std::vector<std::uint32_t>(5, 7000), 100},
                             TRule{"JustUnderAHundred", std::vector<std::uint32_t>(5, 6435), 99}),
                         [](const auto& row) { return std::string(row.param.what); });

// ---- Runs through the core ------------------------------------------------

// The core on a Mivo folder, on TabSheet6, with the reaction test's waits and
// rows chosen by the test, and a clock of its own that the presses go by.
class Reaction : public ::testing::Test {
protected:
    testing::TTempFolder folder;
    testing::TRecordingDialog dialog;
    TPressGuard guard;
    std::deque<int> chosen;  // the random numbers, in turn; none left: the lowest
    TWizardCore core{dialog, guard, folder.Utf8(), form::FormControls(), [this](int low, int high) {
                         if (chosen.empty()) return low;
                         const int n = chosen.front();
                         chosen.pop_front();
                         EXPECT_GE(n, low);
                         EXPECT_LE(n, high);
                         return n;
                     }};
    std::uint32_t now = 1000000;  // milliseconds, on the events' clock

    static constexpr std::uint32_t kSwitch = 65;  // the switch's key code (a keyboard's scan code)
    static constexpr TVirtualKey kSwitchKey = 0x20;

    void SetUp() override {
        core.FormCreate();
        core.Start();
        dialog.Check("RadioButton2");
        for (const char* button : {"BtnNext1", "Button4"}) Click(button);
        ASSERT_EQ(core.ShownPage(), TPage::TabSheet6);
    }
    void Click(const char* button) {
        dialog.focus = &dialog.Row(button);
        core.Click(dialog.Row(button));
    }
    int Timer(TTimer timer) { return dialog.Timer(timer); }
    std::string Told() { return dialog.State("Label78").text; }

    // The test started by a click, as a window reports it: the mouse's press
    // and release pass the guard, and the button is clicked.
    void Start() {
        now += 1000;
        ASSERT_TRUE(guard.Button(1, TButtonPhase::Press, TEventTime(now)));
        now += 90;
        ASSERT_TRUE(guard.Button(1, TButtonPhase::Release, TEventTime(now)));
        Click("Button15");
        ASSERT_TRUE(core.TakesPresses());
    }
    // A key event of the switch as the front-end gives it: to the guard
    // first, and a press it lets through to the core.
    void Key(TKeyPhase phase) {
        const auto verdict = guard.Key(kSwitch, phase, TEventTime(now));
        if (core.TakesPresses() && (verdict == TKeyPhase::Press || verdict == TKeyPhase::LoneRelease))
            core.Pressed(kSwitchKey, nullptr, TEventTime(now));
    }
    // A press `held` milliseconds long.
    void Tap(std::uint32_t held = 80) {
        Key(TKeyPhase::Press);
        now += held;
        Key(TKeyPhase::Release);
    }
    // The wait runs out: the row lights, and is drawn `drawn` ms later.
    void Light(std::uint32_t drawn = 4) {
        now += static_cast<std::uint32_t>(Timer(TTimer::Reaction));
        core.TimerElapsed(TTimer::Reaction);
        ASSERT_TRUE(dialog.litRow);
        EXPECT_EQ(Timer(TTimer::Reaction), TReactionTest::kMissedAfter);
        now += drawn;
        core.RowDrawn(TEventTime(now));
    }
    // A trial answered `after` ms after the lit row was drawn.
    void Timed(std::uint32_t after) {
        Light();
        now += after;
        Tap();
        EXPECT_FALSE(dialog.litRow);
    }
    void Missed() {
        Light();
        now += TReactionTest::kMissedAfter;
        core.TimerElapsed(TTimer::Reaction);
        EXPECT_FALSE(dialog.litRow);
    }
    // A press in the wait before the row lights.
    void Early() {
        now += 700;
        Tap();
    }
};

// What a run of trials ends with.
struct TRun {
    const char* what;
    std::string trials;  // a digit per trial: 6 → a press 600 ms after the lighting; 'm' missed, 'e' early
    std::string told;
    std::optional<int> suggestion;
    friend void PrintTo(const TRun& r, std::ostream* os) { *os << r.what; }
};

class Runs : public Reaction, public ::testing::WithParamInterface<TRun> {};

TEST_P(Runs, EndWithTheirResult) {
    const TRun& run = GetParam();
    Start();
    for (const char c : run.trials) {
        ASSERT_TRUE(core.ReactionTestRunning()) << "trial " << c;
        if (c == 'm')
            Missed();
        else if (c == 'e')
            Early();
        else
            Timed(static_cast<std::uint32_t>(c - '0') * 100);
    }
    if (core.ReactionTestRunning()) Click("Button15");  // the helper stops it
    EXPECT_FALSE(core.ReactionTestRunning());
    EXPECT_FALSE(core.TakesPresses());
    EXPECT_EQ(Told(), run.told);
    EXPECT_EQ(Timer(TTimer::Reaction), 0);
    EXPECT_EQ(dialog.State("Button15").text, "スイッチで試す");
    // The picture scans again at the interval in the edit (6: 0.6 s).
    EXPECT_EQ(dialog.scanRow, 0);
    EXPECT_EQ(Timer(TTimer::Scan), 600);
    EXPECT_EQ(dialog.State("Button16").enabled, run.suggestion.has_value());
    EXPECT_EQ(dialog.State("Button16").text,
              run.suggestion ? std::to_string(*run.suggestion) + " にする" : std::string("おすすめにする"));
}

INSTANTIATE_TEST_SUITE_P(
    Trials, Runs,
    ::testing::Values(
        TRun{"TenAt600", "6666666666",
             "反応の平均 0.60 秒（10回、早すぎ 0回、見逃し 0回）。\nおすすめは 10（1.0 秒）です。", 10},
        TRun{"Mean350Spread50", "3434343434" /* 300 and 400: mean 350 */,
             "反応の平均 0.35 秒（10回、早すぎ 0回、見逃し 0回）。\nおすすめは 6（0.6 秒）です。", 6},
        TRun{"OneEarly", "6e666666666",
             "反応の平均 0.60 秒（10回、早すぎ 1回、見逃し 0回）。\nおすすめは 10（1.0 秒）です。", 10},
        TRun{"ThreeMissed", "5m5m55m555555",
             "反応の平均 0.50 秒（10回、早すぎ 0回、見逃し 3回）。\nおすすめは 8（0.8 秒）です。", 8},
        // Five misses and an early press in sixteen trials: more than a quarter.
        TRun{"TooManyMissed", "5mm5m5e55m5m5555",
             "反応の平均 0.50 秒（10回、早すぎ 1回、見逃し 5回）。\n見逃しが多いため、おすすめを出せません。\n"
             "スイッチの位置や押しやすさを確かめてください。",
             std::nullopt},
        TRun{"StoppedAfterFour", "6666",
             "反応の平均 0.60 秒（4回、早すぎ 0回、見逃し "
             "0回）。\n押した回数が5回に満たないため、おすすめを出せません。",
             std::nullopt},
        TRun{"StoppedAfterFive", "66666",
             "反応の平均 0.60 秒（5回、早すぎ 0回、見逃し 0回）。\nおすすめは 10（1.0 秒）です。", 10},
        TRun{
            "StoppedAtOnce", "",
            "反応を測れませんでした（早すぎ 0回、見逃し 0回）。\n押した回数が5回に満たないため、おすすめを出せません。",
            std::nullopt},
        TRun{"NoPressesEndAfterTwentyTrials", "mmmmmmmmmmmmmmmmmmmm",
             "反応を測れませんでした（早すぎ 0回、見逃し 20回）。\n見逃しが多いため、おすすめを出せません。\n"
             "スイッチの位置や押しやすさを確かめてください。",
             std::nullopt}),
    [](const auto& row) { return std::string(row.param.what); });

TEST_F(Reaction, TellsEachTrialAndWaitsAsTheRandomSourceSays) {
    chosen = {2300, 3};  // the first wait, the row lit
    Start();
    EXPECT_EQ(Told(), kReactionStartText);
    EXPECT_EQ(dialog.State("Button15").text, "やめる");
    EXPECT_EQ(Timer(TTimer::Reaction), 2300);
    EXPECT_FALSE(dialog.litRow);
    Light();
    EXPECT_EQ(dialog.litRow, 3);
    now += 583;
    Tap();
    EXPECT_EQ(Told(), "1 回目 0.58 秒");
    EXPECT_EQ(Timer(TTimer::Reaction), TReactionTest::kShortestWait);
    Missed();
    EXPECT_EQ(Told(), "2 回目 見逃し");
    Early();
    EXPECT_EQ(Told(), "3 回目 早すぎ");
    EXPECT_FALSE(dialog.litRow);
}

// The reaction runs from the moment the row was drawn, not from the timer:
// a window slow to draw it does not make the person slower.
TEST_F(Reaction, TimesFromTheDrawingNotFromTheTimer) {
    Start();
    Light(/*drawn=*/120);
    now += 450;
    Tap();
    EXPECT_EQ(Told(), "1 回目 0.45 秒");
    // A press that reaches the core after the lighting but before the
    // window drew the row was made before the person could see it.
    now += static_cast<std::uint32_t>(Timer(TTimer::Reaction));
    core.TimerElapsed(TTimer::Reaction);
    now += 30;
    Tap();
    EXPECT_EQ(Told(), "2 回目 早すぎ");
}

// One press is one action: the press that started the test, a switch held
// down and its bounce each count once, or not at all.
TEST_F(Reaction, HeldBouncedAndStartingPressesCountOnce) {
    // Started with Enter on the button, held: its repeats and release are
    // nothing to the test.
    now += 1000;
    ASSERT_EQ(guard.Key(36, TKeyPhase::Press, TEventTime(now)), TKeyPhase::Press);
    Click("Button15");
    for (int i = 0; i < 20; ++i) {
        now += 30;
        EXPECT_FALSE(guard.Key(36, TKeyPhase::Repeat, TEventTime(now)));
    }
    EXPECT_FALSE(guard.Key(36, TKeyPhase::Release, TEventTime(now)));
    EXPECT_EQ(Told(), kReactionStartText);

    // A press held a second and a half, repeating all the while.
    Light();
    now += 500;
    Key(TKeyPhase::Press);
    for (int i = 0; i < 45; ++i) {
        now += 33;
        Key(TKeyPhase::Repeat);
    }
    Key(TKeyPhase::Release);
    EXPECT_EQ(Told(), "1 回目 0.50 秒");
    EXPECT_EQ(Timer(TTimer::Reaction), TReactionTest::kShortestWait);

    // A press that bounces 40 ms after its release.
    Light();
    now += 600;
    Tap(60);
    now += 40;
    Tap(30);
    EXPECT_EQ(Told(), "2 回目 0.60 秒");
    EXPECT_FALSE(dialog.litRow);

    // The next press comes after the settle time and is a trial of its own.
    Light();
    now += 700;
    Tap();
    EXPECT_EQ(Told(), "3 回目 0.70 秒");
}

TEST_F(Reaction, TheButtonAgainStopsIt) {
    Start();
    Timed(600);
    // Clicked while presses are the test's: the window gives the click as a
    // press over the button.
    now += 800;
    ASSERT_TRUE(guard.Button(1, TButtonPhase::Press, TEventTime(now)));
    core.Pressed(VirtualKeyOf(TMouseButton::Left), &dialog.Row("Button15"), TEventTime(now));
    EXPECT_FALSE(core.ReactionTestRunning());
    EXPECT_EQ(
        Told(),
        "反応の平均 0.60 秒（1回、早すぎ 0回、見逃し 0回）。\n押した回数が5回に満たないため、おすすめを出せません。");
    // Another mouse button over it is a switch like any other.
    Start();
    Light();
    now += 400;
    core.Pressed(VirtualKeyOf(TMouseButton::Right), &dialog.Row("Button15"), TEventTime(now));
    EXPECT_TRUE(core.ReactionTestRunning());
    EXPECT_EQ(Told(), "1 回目 0.40 秒");
}

TEST_F(Reaction, LeavingThePageOrClosingEndsIt) {
    Start();
    Timed(600);
    // A screen reader's action clicks 戻る without a press.
    Click("btnBack");
    EXPECT_EQ(core.ShownPage(), TPage::TabSheet5);
    EXPECT_FALSE(core.ReactionTestRunning());
    EXPECT_EQ(Timer(TTimer::Reaction), 0);
    EXPECT_EQ(Timer(TTimer::Scan), 0);
    EXPECT_FALSE(dialog.scanRow);
    Click("Button4");
    Start();
    core.FormDestroy();
    EXPECT_EQ(Timer(TTimer::Reaction), 0);
}

// The scan rests while the test lights its rows, and a change of the edit
// meanwhile does not start it.
TEST_F(Reaction, TheScanRestsWhileItRuns) {
    ASSERT_EQ(Timer(TTimer::Scan), 600);
    Start();
    EXPECT_EQ(Timer(TTimer::Scan), 0);
    EXPECT_EQ(dialog.calls.back(), "Light none");
    dialog.Type("Edit1", "8");
    core.TextChanged(dialog.Row("Edit1"));
    EXPECT_EQ(Timer(TTimer::Scan), 0);
    core.TimerElapsed(TTimer::Scan);
    EXPECT_EQ(Timer(TTimer::Scan), 0);
}

// Less motion asked for: the automatic scan stands still, but the test,
// started by the user and whose lighting is all it is, runs.
TEST_F(Reaction, RunsWhereLessMotionIsAskedFor) {
    dialog.motionReduced = true;
    Start();
    for (int i = 0; i < 10; ++i) Timed(600);
    EXPECT_FALSE(core.ReactionTestRunning());
    EXPECT_EQ(dialog.State("Button16").text, "10 にする");
    EXPECT_EQ(Timer(TTimer::Scan), 0);
}

TEST_F(Reaction, TheTakeButtonPutsTheNumberIntoTheEditAndWritesNothing) {
    Start();
    for (int i = 0; i < 10; ++i) Timed(400);
    Click("Button16");
    EXPECT_EQ(dialog.State("Edit1").text, "7");
    EXPECT_TRUE(folder.Entries().empty());
    // A later test replaces the result, and the take button waits for it.
    Start();
    EXPECT_FALSE(dialog.State("Button16").enabled);
    EXPECT_EQ(dialog.State("Button16").text, "おすすめにする");
    Click("Button15");
    Click("Button16");
    EXPECT_EQ(dialog.State("Edit1").text, "7");
}

// The times are the window system's wrapping clock: a lighting just before
// the wrap and a press after it are 0.5 s apart.
TEST_F(Reaction, TimesAcrossTheClocksWrap) {
    now = 0xFFFFFFFFu - 3000;
    Start();
    Light();
    now += 500;
    ASSERT_LT(now, 1000u);
    Tap();
    EXPECT_EQ(Told(), "1 回目 0.50 秒");
}

}  // namespace
}  // namespace harimo::wizard
