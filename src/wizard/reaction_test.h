// TabSheet6's 「スイッチで試す」: the switch user's own presses give the scan
// interval. A row of the side picture's keyboard lights after a wait the
// user cannot foresee; the time from the moment it is on the screen to the
// moment the switch's press reaches Harimo is their reaction. Ten of them
// give a suggestion: the larger of the mean divided by 0.65 and the mean
// plus two standard deviations, a scan interval at which the person can
// still catch their key (Simpson, Koester and LoPresti's rule for switch
// scanning).
//
// A trial is one wait and one lit row. A press before the row is on the
// screen is early, and the trial starts again; no press within five
// seconds of the lighting is a miss. The test ends after ten timed presses,
// after twenty trials, when the button is pressed again, when the page is
// left or the window closes. One press is one action: the press that
// started the test, a switch held down (its repeats and release) and a
// bounce within the settle time act on nothing and are counted nowhere
// (the press guard, told after every press that the test took it).
#pragma once

#include "wizard/event_time.h"
#include "wizard/part.h"
#include "wizard/picture.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace harimo::wizard {

// The interval suggested for `reactions` (milliseconds each, at least two),
// in the edit's tenths of a second: the larger of mean ÷ 0.65 and mean +
// 2 SD (the sample's standard deviation), rounded up to the next tenth,
// within 1 and 100. Worked out in whole numbers, so that a reaction exactly
// on a tenth stays on it.
int SuggestedInterval(std::span<const std::uint32_t> reactions);

class TReactionTest : private TPart {
public:
    // A whole number from `low` to `high`, both included: the wait before
    // each lighting and the row lit. Tests give their own.
    using TRandom = std::function<int(int low, int high)>;

    static constexpr int kShortestWait = 1500, kLongestWait = 4000;  // milliseconds
    static constexpr int kMissedAfter = 5000;                        // milliseconds after the lighting
    static constexpr int kTimedPresses = 10, kMostTrials = 20;
    static constexpr int kFewestForASuggestion = 5;

    // `picture`: the scan rests while the test runs, and starts again after
    // it. `random`: nothing, the system's own randomness.
    TReactionTest(const TPartContext& context, TPicture& picture, TRandom random = {});

    bool Running() const { return running_; }
    // The button: the test begins; while it runs, it ends with what it
    // measured.
    void Toggle();
    // A press the guard let through while the test runs, `when` on the
    // clock of RowDrawn; `over`, for the left mouse button, the control it
    // was pressed over (the button again stops the test).
    void Pressed(bool leftButton, const TControlDef* over, TEventTime when);
    // The lit row is on the screen since `when` (the window tells it once
    // it has drawn the row, after LightRow).
    void RowDrawn(TEventTime when);
    // TTimer::Reaction: the wait is over (the row lights), or the lit row
    // was missed.
    void TimerElapsed();
    // The page left: the test ends with what it measured. The window going:
    // it ends without a word.
    void Finish();
    void End();
    // The take button: the suggestion into the edit.
    void Take();

private:
    enum class TPhase { Waiting, Lighting, Lit };

    void NextTrial();
    void Dark();
    void Stop();
    void TrialEnded(const std::string& told);
    std::string Result() const;

    TPicture& picture_;
    TRandom random_;
    bool running_ = false;
    TPhase phase_ = TPhase::Waiting;
    TEventTime litAt_;
    int trials_ = 0, early_ = 0, missed_ = 0;
    std::vector<std::uint32_t> reactions_;
    std::optional<int> suggestion_;
};

}  // namespace harimo::wizard
