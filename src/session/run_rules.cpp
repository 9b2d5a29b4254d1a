/*
 * Decides when a run ends and what it reports, from the board's outcome and the play time passed
 * in by the frame loop. Ending is opt-in through endAfterOutcome, reporting through reportTo, and
 * without them the matching methods do nothing. Both wait OUTCOME_SETTLE_SECONDS after a decision,
 * but each keeps its own due time.
 */
#include "session/run_rules.h"

#include <cstdio>
#include <utility>

#include "ui/owed_rewards.h"

namespace tess::app {
namespace {

constexpr double STATE_REPORT_SECONDS = 0.5;

}  // namespace

// The scene's time at construction becomes zero for reportStateNow.
SessionRules::SessionRules(GameSession& session, ScriptedAbsence script)
    : session_(&session), script_(std::move(script)), startTime_(session.scene->time()) {}

void SessionRules::endAfterOutcome(std::filesystem::path finalPicture,
                                   std::filesystem::path logFile) {
    endsOnOutcome_ = true;
    finalPicture_ = std::move(finalPicture);
    logFile_ = std::move(logFile);
    Board& board = *session_->board;
    // The earlier handler is moved into the new one and still runs after the level is noted. The
    // lambda holds this, so the board must not call it once these rules are gone.
    board.onLevelUnavailable = [shown = std::move(board.onLevelUnavailable), this](int32_t level) {
        unloadable_ = level;
        if (shown) shown(level);
    };
}

void SessionRules::reportTo(std::function<void(const std::string&)> outcomes,
                            std::function<void(double played)> state) {
    outcomeReport_ = std::move(outcomes);
    stateReport_ = std::move(state);
}

void SessionRules::reportStateNow() {
    if (stateReport_) stateReport_(session_->scene->time() - startTime_);
}

bool SessionRules::runOver(double played) {
    if (!endsOnOutcome_) return false;
    // Shown a second after the outcome, so the last stars have landed.
    if (!endsAt_ && (session_->board->outcome != LevelOutcome::Playing || unloadable_)) {
        // Set once: an outcome first seen at 42.0 ends the run at 43.0, even if the board changes
        // afterwards.
        endsAt_ = played + OUTCOME_SETTLE_SECONDS;
    }
    return (endsAt_ && played >= *endsAt_) || played >= DEMO_TIME_LIMIT_SECONDS;
}

std::optional<std::string> SessionRules::finalPicture() const {
    if (!endsOnOutcome_) return std::nullopt;
    return finalPicture_.string();
}

void SessionRules::reportEnd(double played) {
    if (!endsOnOutcome_) return;
    // The outcome line names the picture.
    if (unloadable_) {
        std::printf("Level %d cannot be loaded (the reason is in %s). Screen: %s\n", *unloadable_,
                    logFile_.string().c_str(), finalPicture_.string().c_str());
    } else {
        std::printf("%s\n", outcomeLine(*session_, played, finalPicture_.string()).c_str());
    }
}

void SessionRules::reportOutcome(double played) {
    const LevelOutcome outcome = session_->board->outcome;
    // A return to play forgets the last outcome, so winning twice in a row gives two lines; it
    // also drops a line still waiting to settle.
    if (outcome == LevelOutcome::Playing) {
        reportedOutcome_ = outcome;
        outcomeDueAt_.reset();
        return;
    }
    if (outcome == reportedOutcome_) return;
    if (!outcomeDueAt_) outcomeDueAt_ = played + OUTCOME_SETTLE_SECONDS;
    if (played < *outcomeDueAt_) return;
    const std::string line = outcomeLine(*session_, played, "on the page");
    std::printf("%s\n", line.c_str());
    outcomes_ += line + "\n";
    outcomeReport_(outcomes_);
    reportedOutcome_ = outcome;
    outcomeDueAt_.reset();
}

void SessionRules::frameDone(double played) {
    if (outcomeReport_) reportOutcome(played);
    if (stateReport_ && played >= nextStateReport_) {
        stateReport_(played);
        // Counted from this report, so a long frame causes one late report and no burst: after one
        // at 0.7 the next is due at 1.2.
        nextStateReport_ = played + STATE_REPORT_SECONDS;
    }
}

void SessionRules::quitting() {
    payAllOwed(*session_->scene);
}

}  // namespace tess::app
