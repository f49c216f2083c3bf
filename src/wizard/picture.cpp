#include "wizard/picture.h"

#include "form/scan_frames.h"
#include "wizard/spinner.h"

#include <algorithm>

namespace harimo::wizard {
namespace {

// The scan moves for five seconds at most each time it starts by itself,
// then rests: motion that starts by itself and lasts longer distracts, and
// cannot be stopped by someone who cannot reach the window's controls
// quickly.
constexpr int kLongestScan = 5000;
// The scan interval is given in tenths of a second.
constexpr int kIntervalUnit = 100;

}  // namespace

void TPicture::Scan() {
    const std::optional<int> interval = NumberIn(dialog_.Text(roles_.scanInterval));
    if (!interval || *interval <= 0 || *interval > form::kUpDownMax || dialog_.MotionReduced()) {
        Rest();
        return;
    }
    scanning_ = true;
    step_ = *interval * kIntervalUnit;
    run_ = 0;
    row_ = 0;
    dialog_.ShowScanFrame(row_);
    wait_ = std::min(step_, kLongestScan);
    dialog_.SetTimer(TTimer::Scan, wait_);
}

void TPicture::Rest() {
    const bool moved = scanning_;
    Stop();
    if (moved) dialog_.ShowScanFrame(std::nullopt);
}

void TPicture::Stop() {
    scanning_ = false;
    dialog_.SetTimer(TTimer::Scan, 0);
}

void TPicture::StepElapsed() {
    if (!scanning_) return;
    run_ += wait_;
    // Less motion asked for meanwhile: the picture rests at once.
    if (run_ >= kLongestScan || dialog_.MotionReduced()) {
        Rest();
        return;
    }
    row_ = (row_ + 1) % static_cast<int>(form::kScanFrames.size());
    dialog_.ShowScanFrame(row_);
    wait_ = std::min(step_, kLongestScan - run_);
    dialog_.SetTimer(TTimer::Scan, wait_);
}

}  // namespace harimo::wizard
