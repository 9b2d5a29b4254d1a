// How a tile shows its value, theme, selection, hint, removal and tutorial
// highlight on the children of the tile template.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/drawables.h"
#include "support/headless_fixture.h"

namespace tess {
namespace {

using test::HeadlessFixture;
using test::levelFromText;

// Drives single tiles through their setters, or through taps on the board, and reads the result
// back from the template's child objects. The animal and the focus layer are separate skeletons:
// the animal plays on track 0 and the focus layer on track 1. Looks that change at once are
// checked without stepping; looks tied to an animation need frames to pass first. Animation
// sequences are compared from a mark in the history, which has to be taken just before the action
// under test.
class PuzzleTileLooks : public HeadlessFixture {
  protected:
    // The child must carry a drawable component, since the result is dereferenced unchecked.
    // Asking for the base type lets one helper read sprites and skeletons alike.
    static int32_t order(const Piece& p, std::string_view child) {
        return p.gameObject().findChild(child)->getComponent<Drawable>()->orderInLayer;
    }
    // Names the animations started since the history had `from` entries; with nothing new the
    // result is empty.
    static std::vector<std::string> played(const SkeletonAnimation& layer, size_t from) {
        std::vector<std::string> names;
        for (size_t i = from; i < layer.history().size(); ++i) {
            names.push_back(layer.history()[i].animation);
        }
        return names;
    }
};

TEST_F(PuzzleTileLooks, AValueShowsItsAnimalSkinItsRocketOrNothing) {
    playLevel(levelFromText(3, {"aa"}));
    Piece& p = *tile(0, 0);
    const GameObject& root = p.gameObject();
    struct Case {
        int32_t value;
        const char* skin;  // "" when no animal shows
        bool rocket;
        Color label;
    };
    const Color white{1, 1, 1, 1};
    // The skin number is the value plus one, so 0 gives animal01 and 19 gives animal20. All cases
    // run on the same tile, with the rocket and the blank value placed between animals, so a child
    // left on or off by the previous value would be noticed.
    for (const Case k : {Case{0, "animal01", false, white}, Case{NUMBER_ROCKET, "", true, white},
                         Case{1, "animal02", false, {1, 0, 0, 1}},
                         Case{6, "animal07", false, {0.5f, 0.5f, 0.5f, 1}},
                         Case{8, "animal09", false, {0, 1, 1, 1}},
                         Case{9, "animal10", false, {77 / 255.0f, 17 / 255.0f, 17 / 255.0f, 1}},
                         Case{NUMBER_NONE, "", false, white}, Case{19, "animal20", false, white}}) {
        p.setNumber(k.value);
        // Compared as a std::string because == on two char pointers would compare addresses.
        const bool animalShown = std::string(k.skin) != "";
        EXPECT_EQ(childActive(root, "Real"), animalShown) << k.value;
        EXPECT_EQ(childActive(root, "Rocket"), k.rocket) << k.value;
        if (animalShown) {
            EXPECT_EQ(animal(p).skin(), k.skin);
        }
        const TextLabel& label = *root.findChild("Debug/Text")->getComponent<TextLabel>();
        EXPECT_EQ(label.text, std::to_string(k.value));
        EXPECT_EQ(label.color, k.label) << k.value;
    }
}

TEST_F(PuzzleTileLooks, AThemeOutsideTheSetIsDrawnFromItAndAppliedAtTheSwapIcon) {
    playLevel(levelFromText(3, {"aa"}));
    // Lets the theme swap of the level's set-up finish, so that its own "swap_icon" event cannot
    // fall into the frames counted below.
    stepSeconds(1);
    Piece& p = *tile(0, 0);
    // Both lists are cut to 30 entries together, because one theme index picks the skeleton and
    // the focus skin. Valid indices then run from 0 to 29.
    p.listAsset = std::make_shared<const std::vector<SkeletonData>>(p.listAsset->begin(),
                                                                    p.listAsset->begin() + 30);
    p.pieceSkin = std::make_shared<const std::vector<std::string>>(p.pieceSkin->begin(),
                                                                   p.pieceSkin->begin() + 30);
    // -1 becomes 0 and 12 is kept. 30, the first index past the end, and 75 have no fixed result,
    // so for them only the range is checked.
    for (int32_t index : {-1, 12, 30, 75}) {
        p.setTheme(index);
        if (index == -1 || index == 12) {
            EXPECT_EQ(p.nextTheme, std::max(index, 0)) << index;
        }
        EXPECT_GE(p.nextTheme, 0) << index;
        EXPECT_LT(p.nextTheme, 30) << index;
        const std::string before = animal(p).skeletonData().name;
        stepFrames(14);
        EXPECT_EQ(animal(p).skeletonData().name, before) << "the look changes at \"swap_icon\"";
        stepFrames(1);  // 0.25 s into the swap animation
        EXPECT_EQ(animal(p).skeletonData().name, "theme" + std::to_string(p.nextTheme));
        EXPECT_EQ(focusLayer(p).skin(), "focus" + std::to_string(p.nextTheme));
        EXPECT_EQ(animal(p).skin(), "animal01") << "the value's skin on the new skeleton";
        stepSeconds(0.5f);
    }
}

TEST_F(PuzzleTileLooks, DrawingOrdersStackTheLayersOfATile) {
    playLevel(levelFromText(3, {"aa"}));
    Piece& p = *tile(0, 0);
    p.setOrderInLayer(37);
    // Offsets from the given order: square +0, focus +1, hint +2. With 37 that makes 37, 38 and
    // 39.
    EXPECT_EQ(order(p, "Square"), 37);
    EXPECT_EQ(order(p, "Focus"), 38);
    EXPECT_EQ(order(p, "Suggest"), 39);
    EXPECT_EQ(order(p, "Suggest/Skeleton"), 39);

    // The tutorial highlight uses fixed orders, not offsets from the 37 set above, which lifts the
    // tile over its neighbours.
    p.focusTutorial();
    EXPECT_TRUE(p.isFocusTut());
    EXPECT_EQ(order(p, "Square"), 201);
    EXPECT_EQ(order(p, "Focus"), 201);
    EXPECT_EQ(order(p, "Real/Skeleton"), 202);
    EXPECT_EQ(focusAnimation(p), "suggest");
    EXPECT_TRUE(focusLayer(p).current(1)->loop);
}

TEST_F(PuzzleTileLooks, AHintPlaysOnceAndReturnsToTheSelectedOrIdleLook) {
    playLevel(levelFromText(3, {"aab"}));
    stepSeconds(1);  // the set-up's theme swap has re-initialised the animals
    Piece& selected = *tile(0, 0);
    Piece& idle = *tile(0, 2);
    tap(0, 0);
    // Marked after the tap, so the "select" that the tap itself played is not counted. The
    // "select" expected below is the one that follows the hint.
    const size_t selectedMark = focusLayer(selected).history().size();
    const size_t idleMark = focusLayer(idle).history().size();
    const size_t animalMark = animal(selected).history().size();
    selected.showSuggest();
    idle.showSuggest();
    stepSeconds(1.2f);
    EXPECT_EQ(played(focusLayer(selected), selectedMark),
              (std::vector<std::string>{"suggest", "select"}));
    EXPECT_EQ(played(focusLayer(idle), idleMark), (std::vector<std::string>{"suggest", "idle"}));
    EXPECT_TRUE(focusLayer(selected).current(1)->loop);
    EXPECT_EQ(played(animal(selected), animalMark), (std::vector<std::string>{"suggest", "idle"}));
    EXPECT_EQ(board().currentFocus.get(), &selected) << "a hint changes no selection";
}

TEST_F(PuzzleTileLooks, ARemovedTileIsDrawnAboveAllAndLosesItsSquareAndBomb) {
    playLevel(levelFromText(3, {"aa"}));
    Piece& p = *tile(0, 0);
    // The bomb is shown first so that its absence after the match proves the removal hid it.
    p.showBomb(30);
    tapPair(0, 0, 0, 1);
    // No frame has passed since the second tap, so all of these changes belong to the match
    // itself. The order of 300 lies above even the tutorial's 202.
    EXPECT_EQ(focusAnimation(p), "special");
    EXPECT_FALSE(focusLayer(p).current(1)->loop);
    EXPECT_EQ(animal(p).currentAnimation(0), "special");
    EXPECT_EQ(order(p, "Real/Skeleton"), 300);
    EXPECT_FALSE(childActive(p.gameObject(), "Square"));
    EXPECT_FALSE(childActive(p.gameObject(), "Bomb"));
    EXPECT_EQ(p.getBombTime(), -1);
}

}  // namespace
}  // namespace tess
