/*
 * Looks a sprite name up in the art groups one after another and offers a fixed picture for names
 * that none of them knows. A lookup only returns a description with its painter; pixels appear
 * when paint is run. An unknown name gives nullopt, so the caller has to ask for the placeholder
 * itself.
 */
#include "art/art_catalog.h"

namespace tess::art {

std::optional<SpriteArt> findArt(std::string_view name) {
    // The first group that answers wins, so a name used in two groups would hide the later one.
    for (auto* group : {findTileArt, findPathArt, findHudArt, findEffectArt, findScreenArt,
                        findRewardArt, findMapArt, findOfferArt}) {
        if (std::optional<SpriteArt> art = group(name)) return art;
    }
    return std::nullopt;
}

SpriteArt placeholderArt() {
    SpriteArt art;
    art.width = 64;
    art.height = 64;
    art.paint = [](PixelCanvas& c) {
        const Vec2 m = c.centre();
        c.fill(
            [&](Vec2 p) {
                return shape::roundedBox(p, m, {31, 31}, 6);
            },
            {1.0f, 0.0f, 1.0f, 0.9f});
        c.fill([&](Vec2 p) { return shape::roundedBox(p, m, {24, 24}, 4); }, {0, 0, 0, 0.9f});
        const Color mark{1.0f, 0.0f, 1.0f, 1};
        // A question mark: the top of a ring, a stroke down, a dot.
        c.fill(
            [&](Vec2 p) {
                return shape::intersect(shape::ring(p, {32, 24}, 9, 3.5f), p.y - 26);
            },
            mark);
        c.fill([&](Vec2 p) { return shape::segment(p, {40, 27}, {32, 36}, 3.5f); }, mark);
        c.fill([&](Vec2 p) { return shape::circle(p, {32, 46}, 4); }, mark);
    };
    return art;
}

}  // namespace tess::art
