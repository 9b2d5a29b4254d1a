/*
 * Lays out one segment of a drawn path and switches its stars, crosses and corner number,
 * including the red look of a failed path. The angle and length setters reshape the "Line" child
 * and then move the far-end marks to its tip. The Star methods lift a star to its flight layer and
 * swap it for its eaten effect.
 */
#include "game/view/line_dot.h"

#include <cmath>
#include <string>

#include "engine/drawables.h"
#include "engine/game_object.h"
#include "engine/vec.h"

namespace tess {

GameObject* LineDot::getLineObject() const {
    return gameObject().findChild("Line");
}

// "Star2" and "X2" are looked up outside "Line", so their positions are copied from its "Debug2"
// child after each change of angle or length.
void LineDot::placeEndMarks() {
    GameObject* line = getLineObject();
    GameObject* end = line ? line->findChild("Debug2") : nullptr;
    if (!end) return;
    const Vec3 p = end->worldPosition();
    if (GameObject* star2 = gameObject().findChild("Star2")) star2->setWorldPosition(p);
    if (GameObject* x2 = gameObject().findChild("X2")) x2->setWorldPosition(p);
}

void LineDot::setAngle(float degrees) {
    angle = degrees;
    if (GameObject* line = getLineObject()) line->setLocalRotationZ(degrees);
    placeEndMarks();
}

void LineDot::setLength(float l) {
    length = l;
    GameObject* line = getLineObject();
    if (!line) return;
    const Vec3 scale = line->localScale();
    // Stretches along x only; a length equal to LINE_LENGTH gives scale 1.
    line->setLocalScale({l / LINE_LENGTH, scale.y, 0});
    GameObject* start = line->findChild("Debug1");
    GameObject* end = line->findChild("Debug2");
    if (start && end) {
        // Uses the angle stored by setAngle, so set that first. At 90 degrees and length 2, the
        // tip lands two units above "Debug1" in world space.
        const float a = angle * DEG_TO_RAD;
        const Vec3 from = start->worldPosition();
        end->setWorldPosition({from.x + l * std::cos(a), from.y + l * std::sin(a), from.z});
    }
    placeEndMarks();
}

void LineDot::showStar1() {
    gameObject().setChildActive("Star1", true);
}
void LineDot::hideStar1() {
    gameObject().setChildActive("Star1", false);
}
void LineDot::showX1() {
    gameObject().setChildActive("X1", true);
}

// Switches the sprite and not the object, so children of a hidden cross can still show;
// showCornerIndex relies on this for the number under "X1".
void LineDot::setCrossVisible(const char* cross, bool visible) {
    GameObject* x = gameObject().findChild(cross);
    if (auto* sprite = x ? x->getComponent<Sprite>() : nullptr) sprite->setEnabled(visible);
}

void LineDot::hideX1() {
    setCrossVisible("X1", false);
}
void LineDot::hideX2() {
    setCrossVisible("X2", false);
}

void LineDot::showCornerIndex(int32_t corner) {
    // Zero or less means no corner, and the cross stays as it is.
    if (corner <= 0) return;
    hideX1();
    GameObject* point = gameObject().findChild("X1/Point");
    if (!point) return;
    point->setActive(true);
    GameObject* text = point->findChild("Text");
    if (auto* label = text ? text->getComponent<TextLabel>() : nullptr) {
        label->text = std::to_string(corner);
    }
}

// Enables the cross sprites without activating their objects, which is showX1's part for "X1". It
// also brings back a cross hidden by showCornerIndex, so call that afterwards if the number should
// stand alone.
void LineDot::setFail() {
    if (GameObject* line = getLineObject()) {
        line->setChildActive("LineGold", false);
        line->setChildActive("LineRed", true);
    }
    setCrossVisible("X1", true);
    setCrossVisible("X2", true);
    gameObject().setChildActive("Star1", false);
    gameObject().setChildActive("Star2", false);
}

std::vector<GameObject*> LineDot::getVisibleStar() const {
    std::vector<GameObject*> visible;
    for (const ObjectRef& star : starList) {
        // Skips stars that are already destroyed as well as inactive ones; the pointers returned
        // are not owned by the caller.
        if (GameObject* s = star.get(); s && s->activeSelf()) visible.push_back(s);
    }
    return visible;
}

namespace {

// Walks the whole subtree, so effects nested below the object change layer with it.
void setSortingLayer(GameObject& object, int32_t layer) {
    for (const auto& component : object.components()) {
        if (auto* drawable = dynamic_cast<Drawable*>(component.get()))
            drawable->sortingLayer = layer;
    }
    for (const auto& child : object.children()) setSortingLayer(*child, layer);
}

}  // namespace

void Star::takeOff() {
    setSortingLayer(gameObject(), flightSortingLayer);
}

// Each reference may be empty, and the parts present still switch.
void Star::showEat() {
    if (GameObject* e = eatEffect.get()) e->setActive(true);
    if (GameObject* s = sprite.get()) s->setActive(false);
    if (GameObject* g = starEffect.get()) g->setActive(false);
}

}  // namespace tess
