// The game's rules for a run, as the frame loop asks them: a scripted
// absence, the no-display run's end on its board's outcome, the outcome lines
// and state a page shows its tests, and the clean quit paying what is owed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/frame_platform.h"
#include "session/game_session.h"
#include "session/scripted_absence.h"

namespace tess::app {

// How long a decided level's board shows before its outcome is told, so the
// last stars have landed.
inline constexpr double OUTCOME_SETTLE_SECONDS = 1.0;
// The no-display run stops after this much game time, whatever happened.
inline constexpr double DEMO_TIME_LIMIT_SECONDS = 900.0;

class SessionRules final : public FrameRules {
  public:
    // The session outlives the rules.
    SessionRules(GameSession& session, ScriptedAbsence script);
    SessionRules(const SessionRules&) = delete;
    SessionRules& operator=(const SessionRules&) = delete;

    // The no-display run: it ends once its level is decided (or found
    // unloadable, said as such instead of idling to the time limit), with the
    // final board saved at `finalPicture`; the reason for an unloadable level
    // is in `logFile`.
    void endAfterOutcome(std::filesystem::path finalPicture, std::filesystem::path logFile);
    // The level the no-display run could not load.
    std::optional<int32_t> unloadable() const { return unloadable_; }

    // A page's reports: every decided level's outcome line (all of them so
    // far, one a line, also printed), and its state twice a second of play.
    void reportTo(std::function<void(const std::string&)> outcomes,
                  std::function<void(double played)> state);
    // The state now, not at its next report.
    void reportStateNow();

    bool scriptedAway(double sinceLaunch) override { return script_.away(sinceLaunch); }
    std::optional<double> nextScriptedChange() const override { return script_.nextChange(); }
    bool runOver(double played) override;
    std::optional<std::string> finalPicture() const override;
    void reportEnd(double played) override;
    void frameDone(double played) override;
    void quitting() override;

  private:
    void reportOutcome(double played);

    GameSession* session_;
    ScriptedAbsence script_;
    // The no-display run.
    bool endsOnOutcome_ = false;
    std::filesystem::path finalPicture_;
    std::filesystem::path logFile_;
    std::optional<int32_t> unloadable_;
    std::optional<double> endsAt_;
    // A page's reports.
    std::function<void(const std::string&)> outcomeReport_;
    std::function<void(double played)> stateReport_;
    std::string outcomes_;
    LevelOutcome reportedOutcome_ = LevelOutcome::Playing;
    std::optional<double> outcomeDueAt_;
    double startTime_;
    double nextStateReport_ = 0;
};

}  // namespace tess::app
