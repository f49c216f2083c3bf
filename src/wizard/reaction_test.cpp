#include "wizard/reaction_test.h"

#include "form/scan_frames.h"
#include "wizard/messages.h"

#include <cstdint>
#include <numeric>
#include <random>

namespace harimo::wizard {
namespace {

// The interval is given in tenths of a second (Edit1: 「1が0.1秒に相当します」).
constexpr std::int64_t kIntervalUnit = 100;
// A press timed more than this after the lighting came before it: the two
// times are on one clock, and the later counted round its wrap.
constexpr std::uint32_t kLongestReaction = 0x80000000u;

// Seeded at the first test, not when the window is made: a start that never
// comes to TabSheet6 pays nothing for it.
TReactionTest::TRandom SystemRandom() {
    return [engine = std::optional<std::minstd_rand>()](int low, int high) mutable {
        if (!engine) engine.emplace(std::random_device{}());
        return std::uniform_int_distribution<int>(low, high)(*engine);
    };
}

// Milliseconds as seconds with two decimals, rounded half up: 「0.58」.
std::string Seconds(std::uint64_t numerator, std::uint64_t denominator) {
    const std::uint64_t hundredths = (numerator + 5 * denominator) / (10 * denominator);
    const std::uint64_t fraction = hundredths % 100;
    return std::to_string(hundredths / 100) + (fraction < 10 ? ".0" : ".") + std::to_string(fraction);
}

std::string Tenths(int interval) { return std::to_string(interval / 10) + "." + std::to_string(interval % 10); }

// A text of sentences, each on a line of its own: the label is narrower
// than two of them.
std::string SentencePerLine(const std::string& text) {
    static const std::string kFullStop = "。";
    std::string lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find(kFullStop, at);
        const std::size_t next = end == std::string::npos ? text.size() : end + kFullStop.size();
        if (!lines.empty()) lines += '\n';
        lines.append(text, at, next - at);
        at = next;
    }
    return lines;
}

}  // namespace

int SuggestedInterval(std::span<const std::uint32_t> reactions) {
    const auto n = static_cast<std::int64_t>(reactions.size());
    std::int64_t sum = 0, squares = 0;
    for (const std::uint32_t r : reactions) {
        sum += r;
        squares += static_cast<std::int64_t>(r) * r;
    }
    // t tenths of a second hold the mean ÷ 0.65 when sum ≤ 0.65·100·t·n, and
    // the mean + 2 SD when 2·n·SD ≤ 100·t·n − sum = d, that is d ≥ 0 and
    // 4·n·(n·Σx² − sum²) ≤ (n − 1)·d² (SD² = (n·Σx² − sum²) / (n·(n − 1))).
    const std::int64_t spread = n * squares - sum * sum;
    for (int t = 1; t < form::kUpDownMax; ++t) {
        const std::int64_t d = kIntervalUnit * t * n - sum;
        if (sum <= 65 * t * n && d >= 0 && 4 * n * spread <= (n - 1) * d * d) return t;
    }
    return form::kUpDownMax;
}

TReactionTest::TReactionTest(const TPartContext& context, TPicture& picture, TRandom random)
    : TPart(context), picture_(picture), random_(random ? std::move(random) : SystemRandom()) {}

void TReactionTest::Toggle() {
    if (running_) {
        Finish();
        return;
    }
    running_ = true;
    trials_ = early_ = missed_ = 0;
    reactions_.clear();
    suggestion_.reset();
    // The press that started the test acts on nothing more: what is held of
    // it, and a double-click's second press.
    guard_.Appeared();
    picture_.Stop();
    dialog_.SetText(roles_.reactionButton, kReactionStopCaption);
    dialog_.SetText(roles_.takeSuggestion, roles_.takeSuggestion.caption);
    dialog_.SetEnabled(roles_.takeSuggestion, false);
    dialog_.SetText(roles_.reactionTold, kReactionStartText);
    Dark();
    NextTrial();
}

void TReactionTest::NextTrial() {
    if (static_cast<int>(reactions_.size()) >= kTimedPresses || trials_ >= kMostTrials) {
        Finish();
        return;
    }
    dialog_.SetTimer(TTimer::Reaction, random_(kShortestWait, kLongestWait));
}

void TReactionTest::Dark() {
    phase_ = TPhase::Waiting;
    litAt_ = TEventTime();
    dialog_.LightRow(std::nullopt);
}

void TReactionTest::TimerElapsed() {
    if (!running_) return;
    if (phase_ == TPhase::Waiting) {
        phase_ = TPhase::Lighting;
        dialog_.LightRow(random_(0, static_cast<int>(form::kScanFrames.size()) - 1));
        // Counted from now until the window tells when the row was drawn.
        dialog_.SetTimer(TTimer::Reaction, kMissedAfter);
        return;
    }
    ++missed_;
    TrialEnded(Filled(kReactionMissedText, {std::to_string(trials_ + 1)}));
}

void TReactionTest::RowDrawn(TEventTime when) {
    if (!running_ || phase_ != TPhase::Lighting) return;
    phase_ = TPhase::Lit;
    litAt_ = when;
    dialog_.SetTimer(TTimer::Reaction, kMissedAfter);
}

void TReactionTest::Pressed(bool leftButton, const TControlDef* over, TEventTime when) {
    if (!running_) return;
    if (leftButton && over == &roles_.reactionButton) {
        Finish();
        return;
    }
    // Its repeats, its release and its bounces act on nothing.
    guard_.Appeared();
    const std::uint32_t reaction = phase_ == TPhase::Lit ? when.Since(litAt_) : kLongestReaction;
    if (!when.Known() || !litAt_.Known() || reaction >= kLongestReaction) {
        ++early_;
        TrialEnded(Filled(kReactionEarlyText, {std::to_string(trials_ + 1)}));
        return;
    }
    reactions_.push_back(reaction);
    TrialEnded(Filled(kReactionTrialText, {std::to_string(trials_ + 1), Seconds(reaction, 1)}));
}

void TReactionTest::TrialEnded(const std::string& told) {
    ++trials_;
    dialog_.SetText(roles_.reactionTold, told);
    Dark();
    NextTrial();
}

std::string TReactionTest::Result() const {
    const auto timed = reactions_.size();
    std::string told = timed == 0 ? Filled(kReactionNoneText, {std::to_string(early_), std::to_string(missed_)})
                                  : Filled(kReactionMeanText,
                                           {Seconds(std::accumulate(reactions_.begin(), reactions_.end(), 0ull), timed),
                                            std::to_string(timed), std::to_string(early_), std::to_string(missed_)});
    // Errors first: a switch the person misses or presses too soon is to
    // be placed better before the speed is set by it.
    if (4 * (early_ + missed_) > trials_) return told + kReactionTooManyMissedText;
    if (!suggestion_) return told + kReactionTooFewText;
    return told + Filled(kReactionSuggestionText, {std::to_string(*suggestion_), Tenths(*suggestion_)});
}

void TReactionTest::Finish() {
    if (!running_) return;
    Stop();
    if (static_cast<int>(reactions_.size()) >= kFewestForASuggestion && 4 * (early_ + missed_) <= trials_)
        suggestion_ = SuggestedInterval(reactions_);
    dialog_.SetText(roles_.reactionButton, roles_.reactionButton.caption);
    dialog_.SetText(roles_.reactionTold, SentencePerLine(Result()));
    if (suggestion_) {
        dialog_.SetText(roles_.takeSuggestion, Filled(kReactionTakeCaption, {std::to_string(*suggestion_)}));
        dialog_.SetEnabled(roles_.takeSuggestion, true);
    }
    // The picture as the page shows it: the scan at the interval in the edit.
    dialog_.ShowScanFrame(std::nullopt);
    picture_.Scan();
}

void TReactionTest::Stop() {
    running_ = false;
    dialog_.SetTimer(TTimer::Reaction, 0);
}

void TReactionTest::End() { Stop(); }

void TReactionTest::Take() {
    if (suggestion_) dialog_.SetText(roles_.scanInterval, std::to_string(*suggestion_));
}

}  // namespace harimo::wizard
