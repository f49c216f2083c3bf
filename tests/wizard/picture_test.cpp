// The side picture in the core: on TabSheet6 the scan steps from row to
// row at the interval in the edit, for five seconds, and rests; less motion
// asked for rests it.
#include "wizard/wizard_core.h"

#include "form/scan_frames.h"
#include "wizard/core_fixture.h"

#include <gtest/gtest.h>

#include <numeric>
#include <ostream>

namespace harimo::wizard {
namespace {

using logic::TPage;

class Picture : public CoreFixture {
protected:
    int& Timer(TTimer timer) { return dialog.Timer(timer); }
};

struct TScanCase {
    const char* text;
    bool reduced;
    int step;  // milliseconds a row; 0: the frame stands still
    friend void PrintTo(const TScanCase& p, std::ostream* os) {
        *os << '"' << p.text << '"' << (p.reduced ? ", less motion" : "");
    }
};

class Scan : public Picture, public ::testing::WithParamInterface<TScanCase> {};

// From the top row down and round, a row per step, ended at five seconds.
TEST_P(Scan, StepsAtTheIntervalForFiveSecondsThenRests) {
    const TScanCase& p = GetParam();
    GoTo(TPage::TabSheet6);
    dialog.motionReduced = p.reduced;
    dialog.calls.clear();
    dialog.Type("Edit1", p.text);
    core.TextChanged(dialog.Row("Edit1"));
    if (p.step == 0) {
        EXPECT_EQ(dialog.scanRow, std::nullopt);
        EXPECT_EQ(Timer(TTimer::Scan), 0);
        return;
    }
    std::vector<int> rows{*dialog.scanRow}, waits;
    while (Timer(TTimer::Scan) != 0) {
        waits.push_back(Timer(TTimer::Scan));
        core.TimerElapsed(TTimer::Scan);
        if (dialog.scanRow) rows.push_back(*dialog.scanRow);
        ASSERT_LT(waits.size(), 100u);
    }
    EXPECT_EQ(dialog.scanRow, std::nullopt);
    EXPECT_EQ(dialog.calls.back(), "Scan rest");
    EXPECT_EQ(std::accumulate(waits.begin(), waits.end(), 0), 5000);
    const int frames = (5000 + p.step - 1) / p.step;  // shown at 0, step, 2 step ... before 5 s
    ASSERT_EQ(static_cast<int>(rows.size()), frames);
    for (int i = 0; i < frames; ++i) EXPECT_EQ(rows[static_cast<std::size_t>(i)], i % 5) << i;
    for (std::size_t i = 0; i + 1 < waits.size(); ++i) EXPECT_EQ(waits[i], p.step);
}

INSTANTIATE_TEST_SUITE_P(Intervals, Scan,
                         ::testing::Values(TScanCase{"3", false, 300}, TScanCase{"6", false, 600},
                                           TScanCase{"10", false, 1000}, TScanCase{"1", false, 100},
                                           TScanCase{" 7 ", false, 700}, TScanCase{"100", false, 10000},
                                           TScanCase{"0", false, 0}, TScanCase{"abc", false, 0},
                                           TScanCase{"", false, 0}, TScanCase{"101", false, 0},
                                           TScanCase{"-3", false, 0}, TScanCase{"6", true, 0}));

TEST_F(Picture, LessMotionAskedForWhileTheFrameMovesRestsItAtTheNextStep) {
    GoTo(TPage::TabSheet6);
    core.TimerElapsed(TTimer::Scan);
    EXPECT_EQ(dialog.scanRow, 1);
    dialog.motionReduced = true;
    core.TimerElapsed(TTimer::Scan);
    EXPECT_EQ(dialog.scanRow, std::nullopt);
    EXPECT_EQ(Timer(TTimer::Scan), 0);
}

TEST_F(Picture, ArrivalStartsTheScanAndLeavingRestsIt) {
    GoTo(TPage::TabSheet6);
    EXPECT_EQ(dialog.scanRow, 0);
    EXPECT_EQ(Timer(TTimer::Scan), 600);
    core.TimerElapsed(TTimer::Scan);
    EXPECT_EQ(dialog.scanRow, 1);
    // A new value starts it again from the top.
    dialog.Type("Edit1", "3");
    core.TextChanged(dialog.Row("Edit1"));
    EXPECT_EQ(dialog.scanRow, 0);
    EXPECT_EQ(Timer(TTimer::Scan), 300);
    Press("Button5");
    EXPECT_EQ(core.ShownPage(), TPage::TabSheet7);
    EXPECT_EQ(dialog.scanRow, std::nullopt);
    EXPECT_EQ(Timer(TTimer::Scan), 0);
    // An edit of another page changes nothing here.
    dialog.calls.clear();
    core.TextChanged(dialog.Row("Edit1"));
    core.TextChanged(dialog.Row("Edit2"));
    EXPECT_TRUE(dialog.calls.empty());
    Press("btnBack");
    EXPECT_EQ(dialog.scanRow, 0);
    core.FormDestroy();
    EXPECT_EQ(Timer(TTimer::Scan), 0);
}

}  // namespace
}  // namespace harimo::wizard
