// Drawable data of the scene graph: what a back end draws, in drawing order.
// Nothing here draws; a renderer walks the scene and reads these components.
#pragma once

#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/vec.h"

namespace tess {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

// Draws everything under its object as one block at its own layer and order:
// a later block covers an earlier one whatever orders their contents use (a
// popup opened over another hides it). Within a block the contents sort by
// their own layer and order; a group inside a group joins the outer block.
class SortingGroup : public Component {
  public:
    int32_t sortingLayer = 0;
    int32_t orderInLayer = 0;

    void describeLook(LookHasher& look) const override;
    const SortingGroup* asSortingGroup() const final { return this; }
};

// Later layers draw over earlier ones, then higher orders, then later objects.
// A drawable outside any group is a block of its own.
struct DrawOrder {
    int32_t blockLayer = 0;
    int32_t blockOrder = 0;
    int32_t sortingLayer = 0;
    int32_t orderInLayer = 0;
    int64_t sequence = 0;
    friend auto operator<=>(const DrawOrder&, const DrawOrder&) = default;
};

class Drawable : public Component {
  public:
    enum class Kind { Sprite, Image, Text, Skeleton };

    int32_t sortingLayer = 0;
    int32_t orderInLayer = 0;
    Color color{};
    Vec2 size{1, 1};  // in the object's local units

    DrawOrder drawOrder(int64_t sequence, const SortingGroup* group = nullptr) const {
        if (!group) return {sortingLayer, orderInLayer, sortingLayer, orderInLayer, sequence};
        return {group->sortingLayer, group->orderInLayer, sortingLayer, orderInLayer, sequence};
    }
    void describeLook(LookHasher& look) const override;
    const Drawable* asDrawable() const final { return this; }
    virtual Kind kind() const = 0;
};

// A named picture from the game's art set.
class Sprite : public Drawable {
  public:
    std::string sprite;
    bool flipX = false;

    void describeLook(LookHasher& look) const override;
    Kind kind() const override { return Kind::Sprite; }
};

// A UI picture that can be partly filled (bars, radial timers).
class Image : public Drawable {
  public:
    std::string sprite;
    float fillAmount = 1.0f;

    void describeLook(LookHasher& look) const override;
    Kind kind() const override { return Kind::Image; }
};

class TextLabel : public Drawable {
  public:
    std::string text;
    float fontSize = 0.5f;  // world units

    void describeLook(LookHasher& look) const override;
    Kind kind() const override { return Kind::Text; }
};

// Receives taps inside a rectangle centred on the object.
class BoxCollider : public Component {
  public:
    Vec2 size{1, 1};
    bool contains(Vec2 worldPoint) const;
};

}  // namespace tess
