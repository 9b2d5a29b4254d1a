/*
 * Fills small scenes with named sprites, flattens each into a DrawList and compares what comes
 * out, so a failure prints names instead of numbers. One helper adds a sprite with its two sorting
 * numbers, the other builds the list and reads the owners' names from back to front. The later
 * tests go past the order: to the tilt factors stored in an item, and to the object a tap hits
 * when sorting groups overlap.
 */
#include "art/draw_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"

namespace tess::art {
namespace {

std::vector<std::string> drawnNames(const Scene& scene) {
    DrawList list;
    list.build(scene);
    std::vector<std::string> names;
    for (const DrawItem& item : list.items()) names.push_back(item.drawable->gameObject().name());
    return names;
}

Sprite& sprite(Scene& scene, const char* name, int32_t layer, int32_t order,
               GameObject* parent = nullptr) {
    Sprite& s = scene.createObject(name, parent).addComponent<Sprite>();
    s.sortingLayer = layer;
    s.orderInLayer = order;
    return s;
}

// Order counts only within a layer: "hud" has the lowest order, 0, but layer 10 puts it last. The
// two sprites at 55 tie, so the one created first is drawn first.
TEST(DrawList, LayerThenOrderThenTreeOrder) {
    Scene scene;
    sprite(scene, "hud", 10, 0);
    sprite(scene, "tileHigh", 0, 60);
    sprite(scene, "tileLow", 0, 50);
    sprite(scene, "sameOrderFirst", 0, 55);
    sprite(scene, "sameOrderSecond", 0, 55);
    EXPECT_EQ(drawnNames(scene), (std::vector<std::string>{"tileLow", "sameOrderFirst",
                                                           "sameOrderSecond", "tileHigh", "hud"}));
}

TEST(DrawList, HiddenDisabledAndDestroyedAreLeftOut) {
    Scene scene;
    GameObject& hiddenParent = scene.createObject("hiddenParent");
    sprite(scene, "underHidden", 0, 0, &hiddenParent);
    // Only the parent is switched off, so the sprite below it must drop out through its ancestor.
    hiddenParent.setActive(false);
    sprite(scene, "disabled", 0, 0).setEnabled(false);
    // The list is built with no scene update in between, so a destroyed object has to be left out
    // at once.
    sprite(scene, "destroyed", 0, 0).gameObject().destroy();
    sprite(scene, "shown", 0, 0);
    scene.createObject("noDrawable");
    EXPECT_EQ(drawnNames(scene), std::vector<std::string>{"shown"});
}

TEST(DrawList, ATiltUpTheTreeNarrowsAndFlips) {
    Scene scene;
    GameObject& turned = scene.createObject("turned");
    // A half turn about the vertical axis gives cos 180 = -1 across and leaves the height at 1.
    // The child has no turn of its own, so both factors come from its parent.
    turned.setLocalEulerAngles({0, 180, 0});
    sprite(scene, "child", 0, 0, &turned);
    DrawList list;
    list.build(scene);
    ASSERT_EQ(list.items().size(), 1u);
    EXPECT_NEAR(list.items()[0].tiltWidth, -1.0f, 1e-5);
    EXPECT_NEAR(list.items()[0].tiltHeight, 1.0f, 1e-5);
}

// Two popups on one layer: the second, a later block, covers the first's
// contents whatever their orders, and takes the taps over them.
TEST(DrawList, ALaterSortingGroupCoversAnEarlierOneAndTakesItsTaps) {
    Scene scene;
    sprite(scene, "hudBehind", 10, 0);
    auto popup = [&](const char* name, int32_t groupOrder) -> GameObject& {
        GameObject& root = scene.createObject(name);
        SortingGroup& group = root.addComponent<SortingGroup>();
        group.sortingLayer = 20;
        group.orderInLayer = groupOrder;
        return root;
    };
    // The upper popup comes first in the tree, so tree order alone would put it below.
    GameObject& second = popup("second", 2);
    GameObject& first = popup("first", 1);
    // Order 0 is below the 3 of "firstButton", yet the shade is drawn later because group order 2
    // beats 1. Both boxes cover the tapped point, so the draw order decides the hit.
    sprite(scene, "secondShade", 20, 0, &second).gameObject().addComponent<BoxCollider>().size = {
        10, 10};
    sprite(scene, "secondPanel", 20, 1, &second);
    sprite(scene, "firstPanel", 20, 1, &first);
    sprite(scene, "firstButton", 20, 3, &first).gameObject().addComponent<BoxCollider>().size = {
        1, 1};
    // This sprite has no group and is sorted against whole groups: layer 30 lies above their 20,
    // as the HUD's 10 lies below.
    sprite(scene, "goldBar", 30, 0);
    EXPECT_EQ(drawnNames(scene),
              (std::vector<std::string>{"hudBehind", "firstPanel", "firstButton", "secondShade",
                                        "secondPanel", "goldBar"}));
    const GameObject* tapped = scene.hitTest({0, 0});
    ASSERT_NE(tapped, nullptr);
    EXPECT_EQ(tapped->name(), "secondShade");
}

}  // namespace
}  // namespace tess::art
