/*
 * Checks that the sprite names used by the game's scenes and popups lead to art that really draws
 * something. A test builds a scene from templates, a recursive walk gathers the names from its
 * object tree, and each name is looked up and painted on a blank canvas. Names that are not
 * reached that way are listed by hand. Two further checks cover the lookup of an unknown name and
 * the pivot of the line sprites.
 */
#include "art/art_catalog.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/game_object.h"
#include "scenes/buy_item_template.h"
#include "scenes/chest_reward_template.h"
#include "scenes/daily_template.h"
#include "scenes/free_gold_template.h"
#include "scenes/game_scene.h"
#include "scenes/level_result_template.h"
#include "scenes/map_template.h"
#include "scenes/offer_templates.h"
#include "scenes/spin_template.h"
#include "scenes/tile_template.h"
#include "scenes/way_node_template.h"
#include "ui/game_stages.h"

namespace tess::art {
namespace {

// Visits the object before its children and never asks whether it is active, which is how hidden
// popups are included. The set removes repeats, so a sprite used many times is painted once.
void collectSpriteNames(const GameObject& object, std::set<std::string>& names) {
    if (const auto* sprite = object.getComponent<Sprite>()) names.insert(sprite->sprite);
    if (const auto* image = object.getComponent<Image>()) names.insert(image->sprite);
    for (const auto& child : object.children()) collectSpriteNames(*child, names);
}

// Paints at the art's own size and looks at the alpha bytes alone, which sit at offsets 3, 7, 11
// and so on in the RGBA data. One pixel that is not fully transparent is enough.
bool paintsSomething(const SpriteArt& art) {
    PixelCanvas canvas(art.width, art.height);
    art.paint(canvas);
    const auto& rgba = canvas.rgba();
    for (size_t i = 3; i < rgba.size(); i += 4) {
        if (rgba[i] > 0) return true;
    }
    return false;
}

// Every sprite named anywhere in the scene, hidden objects included, is painted.
void expectPaintedLooks(const Scene& scene, size_t atLeast) {
    std::set<std::string> names;
    for (const auto& root : scene.roots()) collectSpriteNames(*root, names);
    // The minimum guards against a vacuous pass: an empty scene, or a walk that finds no
    // components, would otherwise succeed. It may need lowering when a template loses sprites.
    ASSERT_GE(names.size(), atLeast);
    for (const std::string& name : names) {
        const std::optional<SpriteArt> art = findArt(name);
        // A missing look ends this helper at once, so names later in the set are not reported
        // until it is added.
        ASSERT_TRUE(art) << "no look for \"" << name << "\"";
        EXPECT_TRUE(paintsSomething(*art)) << name << " paints nothing";
    }
}

TEST(ArtCatalog, EverySpriteOfTheGameSceneHasAPaintedLook) {
    Scene scene;
    buildGameScene(scene, {});
    // Tiles and way nodes come from templates of their own, so one of each is added for the walk
    // to find their sprites.
    scene.instantiate(makeTileTemplate(), "Piece");
    scene.instantiate(makeWayNodeTemplate(), "Way");
    expectPaintedLooks(scene, 16);
}

TEST(ArtCatalog, EverySpriteOfTheResultAndGoldPopupsHasAPaintedLook) {
    Scene scene;
    scene.instantiate(makeLevelResultTemplate(), "PopupLevelComplete");
    scene.instantiate(makeFreeGoldTemplate(), "PopupFreeGold");
    scene.instantiate(makeX2GoldTemplate(), "PopupX2Gold");
    expectPaintedLooks(scene, 8);
}

TEST(ArtCatalog, EverySpriteOfTheChestPopupHasAPaintedLook) {
    Scene scene;
    scene.instantiate(makeChestRewardTemplate(), "PopupBoxReward");
    expectPaintedLooks(scene, 6);
}

TEST(ArtCatalog, EverySpriteOfTheOfferPopupsHasAPaintedLook) {
    Scene scene;
    scene.instantiate(makeBuyItemTemplate(), "PopupBuyItem");
    scene.instantiate(makeSpinTemplate(), "PopupSpin");
    scene.instantiate(makeDailyTemplate(), "PopupDaily");
    scene.instantiate(makeUnlimitedTimeTemplate(), "PopupUnlimitedTime");
    scene.instantiate(makeNoadsTemplate(), "PopupNoads");
    expectPaintedLooks(scene, 17);
}

TEST(ArtCatalog, EverySpriteOfTheLevelMapHasAPaintedLook) {
    Scene scene;
    // Built from the game's real stage list, so the map is checked with the stages that players
    // see.
    scene.instantiate(makeMapTemplate(gameStages()), "PopupMap");
    expectPaintedLooks(scene, 10);
}

TEST(ArtCatalog, LooksOfTheSkeletonLayersAndThemeFacesArePainted) {
    for (const char* name :
         {"tile_select_ring", "tile_flash", "bomb_body", "explosion", "rocket_body", "star_eat",
          "combo_plate", "focus0", "focus23", "tutorial_overlay", "mascot_badge", "mascot_lock",
          // The map swaps these in for unlocked levels and stars.
          "map_level_unlocked", "map_star_unlocked"}) {
        const std::optional<SpriteArt> art = findArt(name);
        ASSERT_TRUE(art) << name;
        EXPECT_TRUE(paintsSomething(*art)) << name;
    }
    // An unknown name must give no art instead of the placeholder; otherwise the tests above would
    // accept sprites that have no look.
    EXPECT_FALSE(findArt("no_such_sprite"));
    EXPECT_TRUE(paintsSomething(placeholderArt()));
}

TEST(ArtCatalog, StrokesStartAtTheSegmentsOrigin) {
    for (const char* name : {"line_gold", "line_red"}) {
        const std::optional<SpriteArt> art = findArt(name);
        ASSERT_TRUE(art) << name;
        // The pivot is the middle of the left edge. A line stretched to length 3 then covers 0 to
        // 3 from its start, where a centred pivot would cover -1.5 to 1.5.
        EXPECT_FLOAT_EQ(art->pivot.x, 0.0f) << name;
        EXPECT_FLOAT_EQ(art->pivot.y, 0.5f) << name;
    }
}

}  // namespace
}  // namespace tess::art
