// The side picture: at rest on every page, and on the scan interval's page
// scanning as Mivo will, its frame stepping from row to row at the interval
// in the edit, for five seconds each time the page is shown or the number
// changes.
#pragma once

#include "wizard/part.h"

namespace harimo::wizard {

class TPicture : private TPart {
public:
    explicit TPicture(const TPartContext& context) : TPart(context) {}

    // The frame steps from the top row down and round again, a row each
    // interval; it stands still for an interval Mivo would not scan at (0,
    // no number, out of the spinner's range) and where the system asks for
    // less motion.
    void Scan();
    void Rest();
    // Stopped without a word to the picture: the window is going.
    void Stop();
    void StepElapsed();
    bool Scanning() const { return scanning_; }

private:
    // While it moves: the row framed, the time to the next step and the
    // time it has run, in milliseconds.
    int row_ = 0, step_ = 0, wait_ = 0, run_ = 0;
    bool scanning_ = false;
};

}  // namespace harimo::wizard
