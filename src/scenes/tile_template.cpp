/*
 * Assembles one board tile: a root that carries Piece, the swap animation and movement, with child
 * objects for the looks, effects and tap area. Effects needed later, such as the hint, bomb and
 * rocket, are built up front and left inactive, so showing one needs no new objects. Draw orders
 * of the animal, bomb and rocket parts are offsets from ANIMAL_ORDER, so they keep their stacking
 * if that base moves. Apart from the rocket's effects, no pointers to children are stored here, so
 * rename or move a child with care.
 */
#include "scenes/tile_template.h"

#include "anim/chase_component.h"
#include "anim/move_component.h"
#include "engine/animator.h"
#include "engine/drawables.h"
#include "engine/skeleton_animation.h"
#include "game/board/board.h"
#include "game/board/piece.h"
#include "game/view/rocket.h"
#include "game/view/tile_themes.h"

namespace tess {
namespace {

// Adding a board theme without a matching tile look stops the build here, before a board could ask
// for a theme that has no skeleton.
static_assert(TILE_THEME_COUNT >= Board::THEME_COUNT, "every board theme needs a tile look");

// Animals sit above every tile background and below the tutorial overlay.
constexpr int32_t ANIMAL_ORDER = 100;
constexpr float TILE_SIZE = 1.5f;

GameObject& child(GameObject& parent, const char* name) {
    return parent.scene().createObject(name, &parent);
}

// The armed bomb is a badge in the tile's top right corner, so the animal
// stays recognisable beside its countdown.
constexpr Vec3 BOMB_BADGE_POSITION{0.42f, 0.42f, 0};
constexpr float BOMB_BADGE_SCALE = 0.9f;

// Builds the countdown badge with its blast. The body draws at order 102, the count and spark at
// 103 and the blast at 104, so the blast hides the whole badge and the animal at 100.
void addBomb(GameObject& tile) {
    GameObject& bomb = child(tile, "Bomb");
    bomb.setLocalPosition(BOMB_BADGE_POSITION);
    bomb.setLocalScale({BOMB_BADGE_SCALE, BOMB_BADGE_SCALE, 1});
    auto& bombSkeleton = bomb.addComponent<SkeletonAnimation>();
    bombSkeleton.orderInLayer = ANIMAL_ORDER + 2;
    SkeletonData bombData;
    bombData.name = "bomb";
    // The fuse's "idle" runs 3 s at speed 1; arming scales it to the whole fuse.
    bombData.durations = {{"idle", 3.0f}, {"special", 1.0f}, {"bomb_defuse", 1.0f}};
    bombSkeleton.setSkeletonData(bombData);
    // The count fills the dark disc of the body; the spark sits on the fuse's tip.
    auto& count = child(bomb, "TimeText").addComponent<TextLabel>();
    count.orderInLayer = ANIMAL_ORDER + 3;
    count.size = {0.5f, 0.4f};
    count.fontSize = 0.4f;
    GameObject& spark = child(bomb, "detonator");
    spark.setLocalPosition({0.13f, 0.3f, 0});
    auto& sparkSprite = spark.addComponent<Sprite>();
    sparkSprite.sprite = "bomb_detonator";
    sparkSprite.orderInLayer = ANIMAL_ORDER + 3;
    // The blast covers the whole tile, wherever the badge sits.
    GameObject& explosion = child(bomb, "Explosion");
    // Cancels the badge's offset. A child's position is scaled by its parent, so -0.42 / 0.9,
    // about -0.467, becomes -0.42 again and meets the badge's own 0.42, which puts the blast on
    // the tile's centre.
    explosion.setLocalPosition(
        {-BOMB_BADGE_POSITION.x / BOMB_BADGE_SCALE, -BOMB_BADGE_POSITION.y / BOMB_BADGE_SCALE, 0});
    // The badge's 0.9 times 1 / 0.9 is 1, so the blast plays at the tile's own scale.
    explosion.setLocalScale({1 / BOMB_BADGE_SCALE, 1 / BOMB_BADGE_SCALE, 1});
    auto& blast = explosion.addComponent<SkeletonAnimation>();
    blast.orderInLayer = ANIMAL_ORDER + 4;
    blast.movesWithClock = true;
    explosion.setActive(false);
    bomb.setActive(false);
}

// Builds the rocket with its flight and impact effects. Its body draws one step above the animal,
// while the boom at order 105 covers even a bomb's blast at 104.
void addRocket(GameObject& tile) {
    GameObject& rocketObject = child(tile, "Rocket");
    auto& rocket = rocketObject.addComponent<Rocket>();
    auto& skeleton = child(rocketObject, "Skeleton").addComponent<SkeletonAnimation>();
    skeleton.orderInLayer = ANIMAL_ORDER + 1;
    skeleton.size = {TILE_SIZE, TILE_SIZE};
    skeleton.movesWithClock = true;
    GameObject& fire = child(rocketObject, "Fire");
    fire.addComponent<Sprite>().sprite = "rocket_fire";
    GameObject& tail = child(rocketObject, "Tail");
    tail.addComponent<Sprite>().sprite = "rocket_tail";
    GameObject& boom = child(rocketObject, "Boom");
    auto& boomSkeleton = boom.addComponent<SkeletonAnimation>();
    boomSkeleton.orderInLayer = ANIMAL_ORDER + 5;
    boomSkeleton.movesWithClock = true;
    boom.setActive(false);
    // The three effects are children of the object that carries the Rocket, so these pointers stay
    // within one subtree.
    rocket.fire = &fire;
    rocket.tail = &tail;
    rocket.boom = &boom;
    rocketObject.addComponent<ChaseComponent>();
    rocketObject.setActive(false);
}

}  // namespace

Template makeTileTemplate() {
    return [](GameObject& tile) {
        auto& piece = tile.addComponent<Piece>();
        // The piece gets the skeletons and focus skins of all themes at once, so a tile can change
        // theme without being rebuilt.
        piece.listAsset = allTileThemeSkeletons();
        piece.pieceSkin = allTileThemeFocusSkins();

        AnimatorState swap;
        swap.duration = SWAP_ANIMATION_LENGTH;
        // Fires at 0.25 s of the 0.5 s clip, so the look changes halfway through. Keep the event
        // time within the duration, or the clip ends before reaching it.
        swap.events = {{SWAP_ICON_TIME, "swap_icon"}};
        tile.addComponent<Animator>().states.emplace("Piece", swap);
        tile.addComponent<MoveComponent>();

        GameObject& real = child(tile, "Real");
        auto& animal = child(real, "Skeleton").addComponent<SkeletonAnimation>();
        // Theme 0 is just a starting look. The focus below starts from the same index so that the
        // two match.
        animal.setSkeletonData(tileThemeSkeleton(0));
        animal.orderInLayer = ANIMAL_ORDER;
        animal.size = {TILE_SIZE, TILE_SIZE};

        auto& focus = child(tile, "Focus").addComponent<SkeletonAnimation>();
        focus.setSkin(tileThemeFocusSkin(0));
        focus.size = {TILE_SIZE, TILE_SIZE};

        auto& square = child(tile, "Square").addComponent<Sprite>();
        square.sprite = "tile_square";
        square.size = {TILE_SIZE, TILE_SIZE};

        GameObject& suggest = child(tile, "Suggest");
        suggest.addComponent<Sprite>().sprite = "tile_suggest";
        child(suggest, "Skeleton").addComponent<SkeletonAnimation>().movesWithClock = true;
        suggest.setActive(false);

        addBomb(tile);

        addRocket(tile);

        GameObject& debug = child(tile, "Debug");
        child(debug, "Text").addComponent<TextLabel>();
        debug.setActive(false);

        GameObject& click = child(tile, "Click");
        // Taps count over the same 1.5 by 1.5 area that the animal and the square cover.
        click.addComponent<BoxCollider>().size = {TILE_SIZE, TILE_SIZE};
        click.addComponent<PieceClickable>();
    };
}

}  // namespace tess
