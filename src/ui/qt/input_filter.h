// Every key and mouse-button event of Harimo's windows - the wizard, its
// boxes, its choosers, the key list's popup - goes to the press guard once,
// as it reaches its window and before any widget acts on it; what the guard
// refuses is dropped there. A widget that acts on a key itself (the wizard's
// push buttons, through the core) asks for the verdict on the event it is
// given, which is the one its window was given. A press the guard lets
// through may be taken before any widget sees it (TakePresses).
#pragma once

#include "wizard/press_guard.h"

#include <QEvent>
#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>

class QKeyEvent;

namespace harimo::ui::qt {

class TInputFilter : public QObject {
    Q_OBJECT
public:
    // Installed on the application while it exists.
    explicit TInputFilter(wizard::TPressGuard& guard);
    ~TInputFilter() override;

    wizard::TPressGuard& Guard() const { return guard_; }

    // The phase the guard took `key` for, or nothing when it is to act on
    // nothing. An event sent straight to a widget (as tests send them) is
    // judged here, the first time it is asked for.
    std::optional<wizard::TKeyPhase> Judge(const QKeyEvent* key);

    // Each key press (not its repeats) and mouse-button press that the guard
    // lets through, a key's release it finds alone (which no widget sees
    // then), and each turn of the wheel, is offered to `taker` first,
    // as it reaches its window; one it takes (true) reaches no widget, nor
    // does a mouse button's release after it. An empty function takes
    // nothing.
    void TakePresses(std::function<bool(const QEvent&)> taker) { taker_ = std::move(taker); }
    // Every key event, as it reaches its window and before the guard judges
    // it, with the phase the window system gave it, to `watcher`: how the
    // switch's key presses (its release, its repeats, its bounce), which the
    // guard keeps from every widget.
    void WatchKeys(std::function<void(const QKeyEvent&, wizard::TKeyPhase)> watcher) { watcher_ = std::move(watcher); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    wizard::TPressGuard& guard_;
    // The key event judged last, so that each is judged once: Qt passes the
    // same event on from the window to the widget with the focus.
    struct TJudged {
        const QEvent* event = nullptr;
        QEvent::Type type = QEvent::None;
        wizard::TEventTime time;
        std::uint32_t code = 0;
        std::optional<wizard::TKeyPhase> phase;
    };
    TJudged judged_;
    std::function<bool(const QEvent&)> taker_;
    std::function<void(const QKeyEvent&, wizard::TKeyPhase)> watcher_;
};

}  // namespace harimo::ui::qt
