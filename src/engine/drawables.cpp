/*
 * Feeds the fields that decide a component's picture to a look hasher, and tests points against
 * colliders. A new field that affects drawing must be added here too, or a change to it goes
 * unnoticed in the look.
 */
#include "engine/drawables.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/look_hash.h"

namespace tess {

void SortingGroup::describeLook(LookHasher& look) const {
    look.add(sortingLayer);
    look.add(orderInLayer);
}

void Drawable::describeLook(LookHasher& look) const {
    look.add(sortingLayer);
    look.add(orderInLayer);
    look.add(color.r);
    look.add(color.g);
    look.add(color.b);
    look.add(color.a);
    look.add(size);
}

void Sprite::describeLook(LookHasher& look) const {
    Drawable::describeLook(look);
    look.add(std::string_view(sprite));
    look.add(flipX);
}

void Image::describeLook(LookHasher& look) const {
    Drawable::describeLook(look);
    look.add(std::string_view(sprite));
    look.add(fillAmount);
}

void TextLabel::describeLook(LookHasher& look) const {
    Drawable::describeLook(look);
    look.add(std::string_view(text));
    look.add(fontSize);
}

bool BoxCollider::contains(Vec2 worldPoint) const {
    // In local space the rectangle follows the object's rotation and scale; size 2 covers -1 to 1,
    // edges included.
    const Vec3 local = gameObject().worldToLocal({worldPoint.x, worldPoint.y, 0});
    return std::abs(local.x) <= size.x * 0.5f && std::abs(local.y) <= size.y * 0.5f;
}

}  // namespace tess
