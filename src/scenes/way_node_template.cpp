/*
 * Builds one path segment: a LineDot on the root, a gold and a red stroke under one line object,
 * two stars and two crosses. All variants exist from the start, and the segment changes its look
 * by switching them on and off; the gold stroke and the second star begin switched on. Orders rise
 * from the strokes at 150 through stars at 152 and crosses at 153 to the number at 154, so the
 * number stays readable over everything else in the segment.
 */
#include "scenes/way_node_template.h"

#include "engine/drawables.h"
#include "game/view/line_dot.h"
#include "scenes/play_screen_template.h"

namespace tess {
namespace {

// Paths draw above the tiles.
constexpr int32_t PATH_ORDER = 150;
// A flying star passes over the HUD and bursts on top of the bar it lands on.
constexpr int32_t STAR_FLIGHT_SORTING_LAYER = HUD_SORTING_LAYER + 1;

GameObject& child(GameObject& parent, const char* name) {
    return parent.scene().createObject(name, &parent);
}

// Makes a star whose three looks are separate children, so each can be switched by itself through
// the pointers set below. The "Eat" look starts hidden.
GameObject& star(GameObject& node, const char* name) {
    GameObject& object = child(node, name);
    auto& s = object.addComponent<Star>();
    GameObject& sprite = child(object, "Sprite");
    auto& picture = sprite.addComponent<Sprite>();
    picture.sprite = "star";
    picture.orderInLayer = PATH_ORDER + 2;
    picture.size = {0.5f, 0.5f};
    GameObject& glow = child(object, "Glow");
    glow.addComponent<Sprite>().sprite = "star_glow";
    GameObject& eat = child(object, "Eat");
    eat.addComponent<Sprite>().sprite = "star_eat";
    eat.setActive(false);
    s.sprite = &sprite;
    s.starEffect = &glow;
    s.eatEffect = &eat;
    s.flightSortingLayer = STAR_FLIGHT_SORTING_LAYER;
    return object;
}

GameObject& cross(GameObject& node, const char* name) {
    GameObject& x = child(node, name);
    auto& sprite = x.addComponent<Sprite>();
    sprite.sprite = "cross";
    sprite.orderInLayer = PATH_ORDER + 3;
    // This disables the sprite and not the object, so the cross can be hidden while a child such
    // as X1's "Point" still follows its own active flag.
    sprite.setEnabled(false);
    return x;
}

}  // namespace

Template makeWayNodeTemplate() {
    return [](GameObject& node) {
        auto& dot = node.addComponent<LineDot>();
        GameObject& line = child(node, "Line");
        GameObject& gold = child(line, "LineGold");
        auto& goldStroke = gold.addComponent<Sprite>();
        goldStroke.sprite = "line_gold";
        goldStroke.orderInLayer = PATH_ORDER;
        goldStroke.size = {LineDot::LINE_LENGTH, 0.2f};
        GameObject& red = child(line, "LineRed");
        auto& redStroke = red.addComponent<Sprite>();
        redStroke.sprite = "line_red";
        redStroke.orderInLayer = PATH_ORDER;
        redStroke.size = {LineDot::LINE_LENGTH, 0.2f};
        // Both strokes lie in the same place at the same order, so just one should be active at a
        // time.
        red.setActive(false);
        child(line, "Debug1");
        // Lies one LINE_LENGTH along x from the line's origin, matching the strokes' length.
        child(line, "Debug2").setLocalPosition({LineDot::LINE_LENGTH, 0, 0});

        GameObject& star1 = star(node, "Star1");
        star1.setActive(false);
        GameObject& star2 = star(node, "Star2");
        // The order matters to code that indexes the list: entry 0 is Star1, which starts
        // inactive, and entry 1 is Star2.
        dot.starList = {&star1, &star2};

        GameObject& x1 = cross(node, "X1");
        GameObject& point = child(x1, "Point");
        auto& number = child(point, "Text").addComponent<TextLabel>();
        number.orderInLayer = PATH_ORDER + 4;
        point.setActive(false);
        cross(node, "X2");
    };
}

}  // namespace tess
