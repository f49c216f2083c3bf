// Page navigation: the page shown, the history that Back walks, the Back
// button's state and the page that holds the shared decoration.
//
// The navigator owns the state; a window that wants to follow it implements
// TNavigatorView and is told of every change, in the order the steps happen.
#pragma once

#include "logic/wizard_pages.h"

#include <vector>

namespace harimo::logic {

class TNavigatorView {
public:
    virtual ~TNavigatorView() = default;
    // `page` is shown in place of `leaving`; CurrentPage() is `page` already.
    virtual void ShowPage(TPage page, TPage leaving) = 0;
    virtual void SetBackEnabled(bool enabled) = 0;
    // Called when the decoration moves: first the bevel, then the picture.
    virtual void MoveBevel(TPage page) = 0;
    virtual void MoveImage(TPage page) = 0;
};

class TPageNavigator {
public:
    explicit TPageNavigator(TNavigatorView* view = nullptr) : view_(view) {}

    TPage CurrentPage() const { return current_; }
    const std::vector<TPage>& FPageHistory() const { return history_; }
    bool BackEnabled() const { return backEnabled_; }
    // The decoration moves with every page change, so it is always on the
    // page shown.
    TPage DecorationPage() const { return current_; }

    // The forward move: remembers the page shown now, enables Back, shows `page`.
    void GoToPage(TPage page);

    // GoToPage(NextPageOf(current)); false on a finishing page, which has no
    // next page.
    bool Forward(bool keyboardPath);

    // Returns to the page shown before; false (and nothing changes) when the
    // history is empty.
    bool Back();

private:
    void MoveDecoration();

    TNavigatorView* view_;
    TPage current_ = kStartPage;
    std::vector<TPage> history_;
    bool backEnabled_ = false;
};

}  // namespace harimo::logic
