/*
 * Checks TPageNavigator, which starts on TabSheet1, keeps a history stack of the pages it left,
 * and has Forward(keyboardPath) choose one of two page sequences. Back pops that stack and reports
 * false when it is empty. An optional TNavigatorView is told each step through ShowPage,
 * SetBackEnabled, MoveBevel and MoveImage, whose order the recording view captures. Tests cover
 * the full walk along each path and back, switching paths after going back, the view's call order,
 * and duplicate history entries from GoToPage.
 */
#include "logic/page_navigator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace harimo::logic {
namespace {

using enum TPage;

// Records what the navigator tells its view, in order.
class TRecordingView : public TNavigatorView {
public:
    // One text per view call, in arrival order, so a whole-vector comparison checks order as well
    // as content.
    std::vector<std::string> calls;
    void ShowPage(TPage page, TPage leaving) override {
        // Records both the page shown and the page being left, so a wrong "leaving" argument shows
        // up in the text.
        calls.push_back("show " + std::string(PageName(page)) + " for " + std::string(PageName(leaving)));
    }
    void SetBackEnabled(bool enabled) override { calls.push_back(enabled ? "back on" : "back off"); }
    void MoveBevel(TPage page) override { calls.push_back("bevel " + std::string(PageName(page))); }
    void MoveImage(TPage page) override { calls.push_back("image " + std::string(PageName(page))); }
};

TEST(PageNavigator, StartsOnFirstPageWithBackDisabled) {
    TPageNavigator navigator;
    EXPECT_EQ(navigator.CurrentPage(), TabSheet1);
    EXPECT_TRUE(navigator.FPageHistory().empty());
    EXPECT_FALSE(navigator.BackEnabled());
    EXPECT_EQ(navigator.DecorationPage(), TabSheet1);
    EXPECT_FALSE(navigator.Back()) << "Back with an empty history must change nothing";
    EXPECT_EQ(navigator.CurrentPage(), TabSheet1);
}

// pages[0] is always TabSheet1; keyboardPath is passed unchanged to every Forward call of the
// walk.
struct TWalk {
    const char* name;
    bool keyboardPath;
    std::vector<TPage> pages;  // from TabSheet1 to the finishing page
};
void PrintTo(const TWalk& row, std::ostream* out) { *out << row.name; }

// The environment path goes TabSheet9, TabSheet11, TabSheet10, so the navigator's order is not the
// numeric order of the names.
const TWalk kWalks[] = {
    {"KeyboardPath", true, {TabSheet1, TabSheet2, TabSheet3, TabSheet4}},
    {"EnvironmentPath",
     false,
     {TabSheet1, TabSheet5, TabSheet6, TabSheet7, TabSheet8, TabSheet9, TabSheet11, TabSheet10, TabSheet12,
      TabSheet13}},
};

class Walks : public ::testing::TestWithParam<TWalk> {};

// Forward to the finishing page, then Back to the start, checking history,
// Back state and decoration after every step.
TEST_P(Walks, ForwardToTheEndAndBackToTheStart) {
    const TWalk& walk = GetParam();
    TPageNavigator navigator;
    for (std::size_t i = 1; i < walk.pages.size(); ++i) {
        ASSERT_TRUE(navigator.Forward(walk.keyboardPath));
        EXPECT_EQ(navigator.CurrentPage(), walk.pages[i]);
        // After step i the history holds pages[0..i-1]; for example, after step 2 on the keyboard
        // path it is {TabSheet1, TabSheet2}.
        EXPECT_EQ(navigator.FPageHistory(),
                  std::vector<TPage>(walk.pages.begin(), walk.pages.begin() + static_cast<std::ptrdiff_t>(i)));
        EXPECT_TRUE(navigator.BackEnabled());
        EXPECT_EQ(navigator.DecorationPage(), walk.pages[i]);
    }
    EXPECT_TRUE(IsFinishingPage(navigator.CurrentPage()));
    EXPECT_FALSE(navigator.Forward(walk.keyboardPath)) << "a finishing page has no next page";
    EXPECT_EQ(navigator.FPageHistory().size(), walk.pages.size() - 1);

    // The test `i-- > 0` decrements after the check, so the unsigned index never wraps; with 4
    // pages i runs 2, 1, 0.
    for (std::size_t i = walk.pages.size() - 1; i-- > 0;) {
        ASSERT_TRUE(navigator.Back());
        EXPECT_EQ(navigator.CurrentPage(), walk.pages[i]);
        EXPECT_EQ(navigator.FPageHistory().size(), i);
        // Back stays enabled only while the history still has an entry left to pop.
        EXPECT_EQ(navigator.BackEnabled(), i > 0);
        EXPECT_EQ(navigator.DecorationPage(), walk.pages[i]);
    }
    EXPECT_FALSE(navigator.Back());
}

INSTANTIATE_TEST_SUITE_P(PageNavigator, Walks, ::testing::ValuesIn(kWalks),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(PageNavigator, ChoosingTheOtherPathAfterGoingBackKeepsOnlyTheStartInHistory) {
    TPageNavigator navigator;
    navigator.Forward(true);
    navigator.Back();
    navigator.Forward(false);
    EXPECT_EQ(navigator.CurrentPage(), TabSheet5);
    EXPECT_EQ(navigator.FPageHistory(), std::vector<TPage>{TabSheet1});
}

TEST(PageNavigator, ToldToTheViewInTheOrderOfTheSteps) {
    TRecordingView view;
    TPageNavigator navigator(&view);
    navigator.Forward(true);
    navigator.Back();
    // Going forward turns Back on before showing the page; going back shows the page before
    // turning Back off. Bevel and image follow in both cases.
    EXPECT_EQ(view.calls, (std::vector<std::string>{
                              "back on",
                              "show TabSheet2 for TabSheet1",
                              "bevel TabSheet2",
                              "image TabSheet2",
                              "show TabSheet1 for TabSheet2",
                              "back off",
                              "bevel TabSheet1",
                              "image TabSheet1",
                          }));
}

TEST(PageNavigator, HistoryKeepsDuplicatesOfAGoToPage) {
    // GoToPage is a plain push: going "forward" to a page already in the
    // history stacks it again, and Back unwinds each entry.
    TPageNavigator navigator;
    navigator.GoToPage(TabSheet2);
    navigator.GoToPage(TabSheet1);
    navigator.GoToPage(TabSheet2);
    // Each GoToPage pushes the page being left, so the current TabSheet2 itself is not in the
    // history.
    EXPECT_EQ(navigator.FPageHistory(), (std::vector<TPage>{TabSheet1, TabSheet2, TabSheet1}));
}

}  // namespace
}  // namespace harimo::logic
