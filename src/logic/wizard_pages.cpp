/*
 * Leads the wizard forward from page to page. NextPageOf forks once, at TabSheet1, into the
 * keyboard path 2, 3, 4 or the path 5 through 13 (with 11 visited before 10). IsFinishingPage
 * marks the two pages where both paths end. PageName gives a page's name.
 */
#include "logic/wizard_pages.h"

namespace harimo::logic {

std::optional<TPage> NextPageOf(TPage page, bool keyboardPath) {
    switch (page) {
    case TPage::TabSheet1: return keyboardPath ? TPage::TabSheet2 : TPage::TabSheet5;
    case TPage::TabSheet2: return TPage::TabSheet3;
    case TPage::TabSheet3: return TPage::TabSheet4;
    case TPage::TabSheet5: return TPage::TabSheet6;
    case TPage::TabSheet6: return TPage::TabSheet7;
    case TPage::TabSheet7: return TPage::TabSheet8;
    case TPage::TabSheet8: return TPage::TabSheet9;
    case TPage::TabSheet9: return TPage::TabSheet11;  // font size comes before bold
    case TPage::TabSheet11: return TPage::TabSheet10;
    case TPage::TabSheet10: return TPage::TabSheet12;
    case TPage::TabSheet12: return TPage::TabSheet13;
    case TPage::TabSheet4:
    case TPage::TabSheet13: return std::nullopt;
    }
    // Reached only for a value outside the enumerators, which then has no next page.
    return std::nullopt;
}

bool IsFinishingPage(TPage page) { return page == TPage::TabSheet4 || page == TPage::TabSheet13; }

std::string_view PageName(TPage page) {
    static constexpr std::array<std::string_view, 13> kNames = {
        "TabSheet1", "TabSheet2", "TabSheet3",  "TabSheet4",  "TabSheet5",  "TabSheet6",  "TabSheet7",
        "TabSheet8", "TabSheet9", "TabSheet10", "TabSheet11", "TabSheet12", "TabSheet13",
    };
    // Indexes by the enumerator's underlying value, so kNames must follow the enum's order, not
    // kContainerOrder. For example, TabSheet10 is 9 and gives "TabSheet10".
    return kNames[static_cast<std::size_t>(page)];
}

}  // namespace harimo::logic
