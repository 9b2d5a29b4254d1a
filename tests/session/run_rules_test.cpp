/*
 * Runs a real game session in a frame loop without a display and checks what the session rules
 * report about it. One test sends the run to a level that cannot be loaded and expects it to end
 * by itself, with one screenshot and one printed line. The other lets the loop play for a short
 * time and collects the state reports passed to a callback.
 */
#include "session/run_rules.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/frame_loop.h"
#include "engine/prefs_store.h"
#include "session/game_session.h"
#include "support/scripted_platform.h"
#include "support/temp_dir.h"

namespace tess::app {
namespace {

// The real game session on a saved state of its own, with nobody to answer
// the consent form and no network to wait for.
struct SessionRun {
    // Declared before the session, so the folder is removed only after the session is gone. It
    // stays empty.
    test::TempDir levels{"run-rules"};
    test::ScriptedPlatform platform;
    GameSession session;

    explicit SessionRun(std::optional<int> level) {
        SessionSetup setup;
        setup.seed = 7;
        setup.prefs = std::make_shared<MemoryPrefsStore>();
        setup.levelsDir = levels.path();
        setup.level = level;
        setup.autoplay = true;
        setup.consentAnswer = false;
        setup.remoteConfigFile = std::filesystem::path(TESSALOO_ASSETS_DIR) / "remote_config.json";
        setup.remoteFetch.mode = RemoteFetchMode::Offline;
        session = startGameSession(setup);
        platform.onScreen = false;
    }

    // Frames until the loop ends, at most `limit`.
    int run(FrameLoop& loop, int limit) {
        // Starts at 1 to count the frame on which runFrame() returns false. A result below the
        // limit therefore means that the loop ended by itself.
        int frames = 1;
        while (frames < limit && loop.runFrame()) ++frames;
        return frames;
    }
};

TEST(SessionRules, TheNoDisplayRunEndsOnALevelItCannotLoadAndSaysWhereToLook) {
    SessionRun run(42);  // the level folder is empty
    SessionRules rules(run.session, ScriptedAbsence({}, {}));
    rules.endAfterOutcome("shots/last-board.png", "data/tessaloo.log");
    FrameLoop loop(*run.session.scene, run.platform, rules, {});
    testing::internal::CaptureStdout();
    const int frames = run.run(loop, 120 * 60);
    std::fflush(stdout);
    const std::string said = testing::internal::GetCapturedStdout();

    EXPECT_LT(frames, 120 * 60);
    EXPECT_EQ(rules.unloadable(), 42);
    EXPECT_EQ(run.platform.shots, std::vector<std::string>{"shots/last-board.png"});
    EXPECT_EQ(said,
              "Level 42 cannot be loaded (the reason is in data/tessaloo.log). Screen: "
              "shots/last-board.png\n");
}

TEST(SessionRules, APageHearsItsStateTwiceASecondOfPlayAndAtOnceWhenAsked) {
    SessionRun run(std::nullopt);
    SessionRules rules(run.session, ScriptedAbsence({}, {}));
    std::vector<double> states;
    std::vector<std::string> outcomes;
    rules.reportTo([&](const std::string& lines) { outcomes.push_back(lines); },
                   [&](double played) { states.push_back(played); });
    FrameLoop loop(*run.session.scene, run.platform, rules, {{}, 1.2, std::nullopt});
    run.run(loop, 1000);
    // The loop plays 1.2 s, so the reports are a first one, then those near 0.5 and 1.0; the next
    // would be due at 1.5.
    ASSERT_EQ(states.size(), 3u);
    EXPECT_NEAR(states[1], 0.5, 2 * FIXED_DT);
    EXPECT_NEAR(states[2], 1.0, 2 * FIXED_DT);
    // Adds a fourth report outside the half-second rhythm, carrying the time played so far.
    rules.reportStateNow();
    EXPECT_NEAR(states.back(), 1.2, 2 * FIXED_DT);
    EXPECT_TRUE(outcomes.empty());  // the tutorial is not decided in a second
}

}  // namespace
}  // namespace tess::app
