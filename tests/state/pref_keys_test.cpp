/*
 * Compares the key builders' results with literal strings, so a changed prefix, which would cut
 * the game off from values already saved, fails here.
 */
#include "state/pref_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace tess {
namespace {

// Saved files of earlier versions hold these exact names.
TEST(PrefKeysTest, PrefixedKeysPutTheNumberOrNameRightAfterThePrefix) {
    // Numbers are plain decimals without padding: 0 gives "hasplayed_0" and 120 gives
    // "hasfailed_120".
    const std::pair<std::string, std::string> cases[] = {
        {keys::starMark(12), "star_4_lv_12"},
        {keys::starMark(0), "star_4_lv_0"},
        {keys::stageUnlockShowed(0), "StageUnlockShowed0"},
        {keys::stageUnlockShowed(10), "StageUnlockShowed10"},
        {keys::eventSent("funnel_17_play_d1"), "1event_funnel_17_play_d1"},
        {keys::hasPlayed(0), "hasplayed_0"},
        {keys::hasComplete(7), "hascomplete_7"},
        {keys::hasFailed(120), "hasfailed_120"},
    };
    for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
}

}  // namespace
}  // namespace tess
