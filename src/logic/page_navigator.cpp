/*
 * Keeps the page shown and a stack of earlier pages, and tells an optional view of each change in
 * turn: the page, then Back's state, then the decoration.
 */
#include "logic/page_navigator.h"

namespace harimo::logic {

void TPageNavigator::GoToPage(TPage page) {
    const TPage leaving = current_;
    history_.push_back(current_);
    backEnabled_ = true;
    if (view_) view_->SetBackEnabled(true);
    current_ = page;
    if (view_) view_->ShowPage(page, leaving);
    MoveDecoration();
}

bool TPageNavigator::Forward(bool keyboardPath) {
    const auto next = NextPageOf(current_, keyboardPath);
    if (!next) return false;
    GoToPage(*next);
    return true;
}

bool TPageNavigator::Back() {
    if (history_.empty()) return false;
    const TPage leaving = current_;
    current_ = history_.back();
    // ShowPage runs before the pop, so the view still finds the returning page at the end of
    // FPageHistory.
    if (view_) view_->ShowPage(current_, leaving);
    history_.pop_back();
    backEnabled_ = !history_.empty();
    if (view_) view_->SetBackEnabled(backEnabled_);
    MoveDecoration();
    return true;
}

void TPageNavigator::MoveDecoration() {
    if (view_) {
        view_->MoveBevel(current_);
        view_->MoveImage(current_);
    }
}

}  // namespace harimo::logic
