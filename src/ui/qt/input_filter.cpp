#include "ui/qt/input_filter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace harimo::ui::qt {
namespace {

using wizard::TKeyPhase;

// The key's code, the same for its press, repeats and release: the keyboard's
// own where there is one (events made up by tests and assistive technology
// have none).
std::uint32_t CodeOf(const QKeyEvent* key) {
    return key->nativeScanCode() ? key->nativeScanCode() : static_cast<std::uint32_t>(key->key()) | 0x80000000u;
}

TKeyPhase PhaseOf(const QKeyEvent* key) {
    if (key->isAutoRepeat()) return TKeyPhase::Repeat;
    return key->type() == QEvent::KeyRelease ? TKeyPhase::Release : TKeyPhase::Press;
}

}  // namespace

TInputFilter::TInputFilter(wizard::TPressGuard& guard) : guard_(guard) { qApp->installEventFilter(this); }

TInputFilter::~TInputFilter() {
    if (qApp) qApp->removeEventFilter(this);
}

std::optional<TKeyPhase> TInputFilter::Judge(const QKeyEvent* key) {
    const std::uint32_t code = CodeOf(key);
    const wizard::TEventTime time(key->timestamp());
    if (judged_.event != key || judged_.type != key->type() || judged_.time != time || judged_.code != code) {
        judged_ = {key, key->type(), time, code, guard_.Key(code, PhaseOf(key), time)};
    }
    return judged_.phase;
}

bool TInputFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Qt asks the focused widget whether it overrides a shortcut before it
    // delivers a key press at all: a press that is to act on nothing must
    // not reach a shortcut either.
    if (type == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (guard_.KeyWouldAct(CodeOf(key), PhaseOf(key), wizard::TEventTime(key->timestamp()))) return false;
        event->accept();
        return true;
    }
    // Input reaches its window first, once, and widgets after: it is judged
    // there.
    if (!watched->isWindowType()) return false;
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        if (watcher_) watcher_(*static_cast<QKeyEvent*>(event), PhaseOf(static_cast<QKeyEvent*>(event)));
        const auto phase = Judge(static_cast<QKeyEvent*>(event));
        const bool pressed = (phase == TKeyPhase::Press && type == QEvent::KeyPress) || phase == TKeyPhase::LoneRelease;
        const bool taken = pressed && taker_ && taker_(*event);
        if (phase && phase != TKeyPhase::LoneRelease && !taken) return false;
        event->accept();
        return true;
    }
    case QEvent::Wheel:
        if (taker_ && taker_(*event)) {
            event->accept();
            return true;
        }
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto phase =
            type == QEvent::MouseButtonRelease ? wizard::TButtonPhase::Release : wizard::TButtonPhase::Press;
        const auto button = static_cast<std::uint32_t>(mouse->button());
        if (!guard_.Button(button, phase, wizard::TEventTime(mouse->timestamp()))) {
            event->accept();
            return true;
        }
        if (phase == wizard::TButtonPhase::Press && taker_ && taker_(*event)) {
            guard_.Took(button);
            event->accept();
            return true;
        }
        return false;
    }
    default: return false;
    }
}

}  // namespace harimo::ui::qt
