/*
 * Checks which pictures, emoji or texts stand in for a skeleton, and how they move. A look is
 * worked out from the skeleton's skin and animation state, its own and its parent's names, and a
 * clock time, so the tests set these up and read the returned layers by index. Animation state
 * moves on only through update(), while the clock is passed in separately; the last test relies on
 * that split to find looks that change without an update.
 */
#include "art/skeleton_looks.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "art/animal_themes.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "game/view/tile_themes.h"
#include "scenes/tile_template.h"
#include "ui/game_stages.h"

namespace tess::art {
namespace {

// The motion of an animation sampled over one pass.
std::array<Motion, 8> sampled(std::string_view animation, bool loop) {
    // The samples run from 0 to 0.7 of a 0.8 second pass. They stop one step before the end, where
    // a looping animation starts over.
    std::array<Motion, 8> samples;
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = animalMotion(animation, 0.1f * static_cast<float>(i), 0.8f, loop);
    }
    return samples;
}

// Rotation is weighed at a tenth, so a gap of 10 counts as much as a scale gap of 1. Sideways
// shift and tint are not part of the sum.
float difference(const std::array<Motion, 8>& a, const std::array<Motion, 8>& b) {
    float sum = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        sum += std::abs(a[i].scale - b[i].scale) + std::abs(a[i].rotation - b[i].rotation) / 10 +
               std::abs(a[i].alpha - b[i].alpha) + std::abs(a[i].dy - b[i].dy);
    }
    return sum;
}

// Compares each of the six pairs once. The limit of 0.2 applies to the sum over eight samples, an
// average of 0.025 per sample.
TEST(SkeletonLooks, EachNamedAnimalAnimationMovesDifferently) {
    const std::array<std::string_view, 4> names = {"idle", "select", "suggest", "special"};
    for (size_t i = 0; i < names.size(); ++i) {
        for (size_t j = i + 1; j < names.size(); ++j) {
            EXPECT_GT(difference(sampled(names[i], true), sampled(names[j], true)), 0.2f)
                << names[i] << " vs " << names[j];
        }
    }
}

TEST(SkeletonLooks, RemovalPopsThenVanishesAndStaysGone) {
    EXPECT_GT(animalMotion("special", 0.25f, 1.0f, false).scale, 1.2f);
    EXPECT_NEAR(animalMotion("special", 1.0f, 1.0f, false).alpha, 0.0f, 1e-5);
    // Three seconds is far past the one second duration. Without looping the end state has to
    // hold, or a removed animal would show up again.
    EXPECT_NEAR(animalMotion("special", 3.0f, 1.0f, false).alpha, 0.0f, 1e-5);
}

class SkeletonOnObject : public ::testing::Test {
  protected:
    SkeletonAnimation& skeletonOn(const char* parentName, const char* name) {
        GameObject& parent = scene.createObject(parentName);
        return scene.createObject(name, &parent).addComponent<SkeletonAnimation>();
    }
    // Needs a skeleton with a parent, because the parent's name is read without a check. A
    // skeleton at the root has to call lookOf directly.
    SkeletonLook look(const SkeletonAnimation& s) {
        const GameObject& o = s.gameObject();
        return lookOf(s, o.name(), o.parent()->name(), scene.time());
    }
    Scene scene;
};

TEST_F(SkeletonOnObject, AnAnimalShowsItsThemesEmoji) {
    SkeletonAnimation& animal = skeletonOn("Real", "Skeleton");
    animal.setSkeletonData(tileThemeSkeleton(5));
    // Skin numbers start at 1 and kinds at 0, so "animal07" is kind 6 of theme 5.
    animal.setSkin("animal07");
    const SkeletonLook shown = look(animal);
    ASSERT_EQ(shown.count, 1u);
    EXPECT_EQ(shown.layers[0].source, LookLayer::Source::Emoji);
    EXPECT_EQ(shown.layers[0].emoji, themeAnimal(5, 6));
}

TEST_F(SkeletonOnObject, TheEffectLayerAddsARingWhenSelectedAndAHaloOnAHint) {
    SkeletonAnimation& focus = skeletonOn("Piece", "Focus");
    focus.setSkin(tileThemeFocusSkin(3));
    focus.setAnimation(1, "idle", true);
    SkeletonLook shown = look(focus);
    ASSERT_EQ(shown.count, 1u);
    EXPECT_EQ(shown.layers[0].art, "focus3");

    // The ring is added after the tile's own picture, so "focus3" keeps index 0.
    focus.setAnimation(1, "select", true);
    shown = look(focus);
    ASSERT_EQ(shown.count, 2u);
    EXPECT_EQ(shown.layers[1].art, "tile_select_ring");

    focus.setAnimation(1, "suggest", false);
    // Gives the glow time to build up before its alpha is read. It takes index 0, ahead of the
    // tile, and moves "focus3" to index 1.
    focus.update(0.4f);
    shown = look(focus);
    ASSERT_EQ(shown.count, 3u);
    EXPECT_EQ(shown.layers[0].art, "tile_suggest");
    EXPECT_GT(shown.layers[0].motion.alpha, 0.9f);
    EXPECT_EQ(shown.layers[1].art, "focus3");
}

TEST_F(SkeletonOnObject, TheComboBannerWritesItsStep) {
    SkeletonAnimation& banner = scene.createObject("ComboBanner").addComponent<SkeletonAnimation>();
    banner.setAnimation(1, "combo12", false);
    // The banner has no parent, so an empty name is passed in its place. The step number comes
    // from the animation's name: "combo12" gives "Combo x12".
    const SkeletonLook shown = lookOf(banner, "ComboBanner", "", 0);
    ASSERT_EQ(shown.count, 1u);
    EXPECT_EQ(shown.layers[0].source, LookLayer::Source::Text);
    EXPECT_STREQ(shown.layers[0].text.data(), "Combo x12");
}

TEST_F(SkeletonOnObject, BombsRocketsAndStrangersGetTheirOwnPictures) {
    struct Case {
        const char* parent;
        const char* name;
        std::string_view art;
    };
    // An object's own name is not enough: "Skeleton" is a rocket body under "Rocket" but a hint
    // under "Suggest". An unknown pair gets a placeholder picture, so it shows up on screen
    // instead of vanishing.
    const Case cases[] = {
        {"Piece", "Bomb", "bomb_body"},          {"Bomb", "Explosion", "explosion"},
        {"Rocket", "Boom", "explosion"},         {"Rocket", "Skeleton", "rocket_body"},
        {"Suggest", "Skeleton", "tile_suggest"}, {"Popup", "Stranger", "missing_skeleton_look"},
    };
    for (const Case& c : cases) {
        const SkeletonLook shown = look(skeletonOn(c.parent, c.name));
        ASSERT_EQ(shown.count, 1u) << c.name;
        EXPECT_EQ(shown.layers[0].art, c.art) << c.parent << "/" << c.name;
    }
}

TEST_F(SkeletonOnObject, TheResultBannersNameTheOutcomeAndSpringInBeforeTheyIdle) {
    for (const char* panel : {"Complete", "Failed"}) {
        SkeletonAnimation& banner = skeletonOn(panel, "Skeleton");
        // Both animations are queued on one track, so idle waits for the intro to end.
        banner.addAnimation(1, "intro", false, 0);
        banner.addAnimation(1, "idle", true, 0);
        banner.update(0.05f);
        const SkeletonLook intro = look(banner);
        ASSERT_EQ(intro.count, 1u) << panel;
        EXPECT_EQ(intro.layers[0].source, LookLayer::Source::Text);
        EXPECT_EQ(std::string(intro.layers[0].text.data()),
                  std::string(panel) == "Complete" ? "LEVEL COMPLETE" : "LEVEL FAILED");
        EXPECT_LT(intro.layers[0].motion.scale, 0.7f) << panel << " starts small";
        // With the first step this makes 1.55 seconds, enough to finish the intro. The assertion
        // on the current animation makes sure the scale read next belongs to idle.
        banner.update(1.5f);
        ASSERT_EQ(banner.currentAnimation(1), "idle");
        EXPECT_GT(look(banner).layers[0].motion.scale, 0.9f) << panel;
    }
}

TEST_F(SkeletonOnObject, ABombsPulseQuickensAsTheFuseBurns) {
    SkeletonAnimation& bomb = skeletonOn("Piece", "Bomb");
    bomb.setAnimation(1, "idle", false);
    // Colour drains towards red as the fuse runs.
    const float early = look(bomb).layers[0].motion.tint.b;
    bomb.update(2.7f);
    const float late = look(bomb).layers[0].motion.tint.b;
    EXPECT_LT(late, early - 0.4f);
}

TEST_F(SkeletonOnObject, AStageMascotIsItsAnimalLockedUntilTheUnlockPlaysOut) {
    SkeletonAnimation& mascot = skeletonOn("StageTitle1", "Mascot");
    // The data names the two animations with their lengths in seconds. The later update of 1.2
    // therefore runs the unlock exactly to its end.
    mascot.setSkeletonData({"stage_mascot", {{"lock", 0.6f}, {"unlock", 1.2f}}, {}});
    mascot.setSkin("fox");
    // Layer 0 is the badge, layer 1 the animal and layer 2, when there is one, the padlock.
    const int fox = look(mascot).layers[1].emoji;
    mascot.setSkin("panda");
    EXPECT_NE(look(mascot).layers[1].emoji, fox);
    // Set-up pose: badge and animal in full colour, no padlock.
    EXPECT_EQ(look(mascot).count, 2u);
    mascot.setAnimation(1, "lock", false);
    const SkeletonLook locked = look(mascot);
    ASSERT_EQ(locked.count, 3u);
    EXPECT_EQ(locked.layers[2].art, "mascot_lock");
    // A locked mascot is darkened through its tint; the emoji itself stays the same.
    EXPECT_LT(locked.layers[1].motion.tint.r, 0.6f);
    mascot.setAnimation(1, "unlock", false);
    mascot.update(1.2f);
    const SkeletonLook unlocked = look(mascot);
    EXPECT_FLOAT_EQ(unlocked.layers[1].motion.tint.r, 1);
    // Two endings are accepted: the padlock layer is gone, or it is still listed but fully
    // transparent.
    EXPECT_NEAR(unlocked.count == 3 ? unlocked.layers[2].motion.alpha : 0, 0, 1e-5);
}

TEST_F(SkeletonOnObject, EveryOtherLevelOfAStageShowsItsMascotFromTheFirst) {
    SkeletonAnimation& mascot = skeletonOn("StageTitle1", "Mascot");
    mascot.setSkeletonData({"stage_mascot", {{"lock", 0.6f}, {"unlock", 1.2f}}, {}});
    const StageTable& stages = *gameStages();
    // Holds the first level of the current stage. If a stage had 5 levels, 1, 3 and 5 would be
    // checked and the next stage would start at 6.
    int first = 1;
    for (int stage = 0; stage < stages.stageCount(); ++stage) {
        mascot.setSkin(stages.stageSkins[static_cast<size_t>(stage)]);
        const int animal = look(mascot).layers[1].emoji;
        const int count = stages.stageLevelCount[static_cast<size_t>(stage)];
        // Kind 0 is on every board; a level's first play uses theme level - 1.
        for (int level = first; level < first + count; level += 2) {
            EXPECT_EQ(themeAnimal(level - 1, 0), animal) << "level " << level;
        }
        first += count;
    }
}

// Floats are compared exactly on purpose: a look that ignores the clock computes the same values
// in both calls, so the smallest gap means movement. Emoji and text are not compared.
bool sameLook(const SkeletonLook& a, const SkeletonLook& b) {
    if (a.count != b.count) return false;
    for (size_t i = 0; i < a.count; ++i) {
        const Motion& x = a.layers[i].motion;
        const Motion& y = b.layers[i].motion;
        if (a.layers[i].art != b.layers[i].art || x.dx != y.dx || x.dy != y.dy ||
            x.scale != y.scale || x.rotation != y.rotation || x.alpha != y.alpha ||
            !(x.tint == y.tint)) {
            return false;
        }
    }
    return true;
}

// Switches each object on before going down to its children, so parts that the template keeps
// hidden are examined in their active state too.
void collectSkeletons(GameObject& object, std::vector<SkeletonAnimation*>& out) {
    object.setActive(true);
    if (auto* skeleton = object.getComponent<SkeletonAnimation>()) out.push_back(skeleton);
    for (const auto& child : object.children()) collectSkeletons(*child, out);
}

// An idle screen is not redrawn unless the scene sees a change: a look that
// moves with the clock alone must be on a skeleton the scene knows moves.
TEST_F(SkeletonOnObject, LooksThatMoveWithTheClockAreOnSkeletonsMarkedSo) {
    GameObject& tile = scene.instantiate(makeTileTemplate(), "Piece");
    std::vector<SkeletonAnimation*> skeletons;
    collectSkeletons(tile, skeletons);
    int moving = 0;
    for (SkeletonAnimation* skeleton : skeletons) {
        const GameObject& o = skeleton->gameObject();
        const std::string_view parent = o.parent()->name();
        // Nothing updates the skeleton between the two calls and only the clock argument differs,
        // so a change in the look can come only from the clock.
        const bool moves = !sameLook(lookOf(*skeleton, o.name(), parent, 0.1),
                                     lookOf(*skeleton, o.name(), parent, 0.37));
        moving += moves;
        // The rule runs one way: a moving look needs the mark, but a marked skeleton may stand
        // still in this state.
        if (moves) {
            EXPECT_TRUE(skeleton->movesWithClock) << parent << "/" << o.name();
        }
    }
    // Without this lower bound the test would also pass if no skeleton were found or none of them
    // moved.
    EXPECT_GE(moving, 3);  // the rocket, its blast, the bomb's explosion, the hint's glow
}

}  // namespace
}  // namespace tess::art
