// The wizard's thirteen pages and the fixed rule that leads from one to the next.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace harimo::logic {

enum class TPage {
    TabSheet1,
    TabSheet2,
    TabSheet3,
    TabSheet4,
    TabSheet5,
    TabSheet6,
    TabSheet7,
    TabSheet8,
    TabSheet9,
    TabSheet10,
    TabSheet11,
    TabSheet12,
    TabSheet13,
};

inline constexpr TPage kStartPage = TPage::TabSheet1;

// The order in which the page container holds the pages. It has no visible
// effect (the tabs are hidden) but the window builds its container this way.
inline constexpr std::array<TPage, 13> kContainerOrder = {
    TPage::TabSheet1,  TPage::TabSheet2,  TPage::TabSheet3,  TPage::TabSheet4, TPage::TabSheet5,
    TPage::TabSheet6,  TPage::TabSheet7,  TPage::TabSheet8,  TPage::TabSheet9, TPage::TabSheet11,
    TPage::TabSheet12, TPage::TabSheet13, TPage::TabSheet10,
};

// The page that the forward button of `page` leads to. `keyboardPath` is the
// choice of TabSheet1 and matters only there. The two finishing pages,
// TabSheet4 and TabSheet13, lead nowhere: their button runs the finishing
// action instead.
std::optional<TPage> NextPageOf(TPage page, bool keyboardPath);

bool IsFinishingPage(TPage page);

// "TabSheet1" ... "TabSheet13": the page's name, also the window's object name.
std::string_view PageName(TPage page);

}  // namespace harimo::logic
