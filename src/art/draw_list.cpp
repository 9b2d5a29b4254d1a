/*
 * Flattens a scene tree into a sorted list of drawables. build() walks the roots depth first;
 * visit() hands tilt, clip and sorting group down by value, so a change reaches an object's
 * subtree but not its siblings. The items keep raw pointers into the scene, so the list must be
 * rebuilt after components are destroyed.
 */
#include "art/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/skeleton_animation.h"

namespace tess::art {
namespace {

// On false `kind` is left unset, so the result must be tested before reading it.
bool kindOf(const Component& component, DrawItem::Kind& kind) {
    if (dynamic_cast<const SkeletonAnimation*>(&component)) {
        kind = DrawItem::Kind::Skeleton;
    } else if (dynamic_cast<const Sprite*>(&component)) {
        kind = DrawItem::Kind::Sprite;
    } else if (dynamic_cast<const Image*>(&component)) {
        kind = DrawItem::Kind::Image;
    } else if (dynamic_cast<const TextLabel*>(&component)) {
        kind = DrawItem::Kind::Text;
    } else {
        return false;
    }
    return true;
}

}  // namespace

void DrawList::build(const Scene& scene) {
    items_.clear();
    sequence_ = 0;
    for (const auto& root : scene.roots()) visit(*root, 1, 1, nullptr, nullptr);
    // std::sort is not stable; drawables of equal rank keep tree order through the sequence number
    // given to drawOrder.
    std::sort(items_.begin(), items_.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.order < b.order; });
}

void DrawList::visit(const GameObject& object, float tiltWidth, float tiltHeight,
                     const ScrollView* clip, const SortingGroup* group) {
    if (object.isDestroyed() || !object.activeSelf()) return;
    // The outermost enabled group wins; groups nested inside it are ignored.
    if (!group) {
        const SortingGroup* own = object.getComponent<SortingGroup>();
        if (own && own->enabled()) group = own;
    }
    const Vec3 euler = object.localEulerAngles();
    // Tilts multiply down the tree: 60 degrees under 60 gives 0.25, and 180 gives -1.
    tiltWidth *= std::cos(euler.y * DEG_TO_RAD);
    tiltHeight *= std::cos(euler.x * DEG_TO_RAD);
    for (const auto& component : object.components()) {
        DrawItem::Kind kind;
        if (!component->enabled() || !kindOf(*component, kind)) continue;
        const auto* drawable = static_cast<const Drawable*>(component.get());
        items_.push_back(
            {drawable->drawOrder(sequence_++, group), drawable, kind, tiltWidth, tiltHeight, clip});
    }
    // The scroll view's own pictures frame the viewport; only what it holds is clipped.
    if (const ScrollView* view = object.getComponent<ScrollView>(); view && view->enabled()) {
        clip = view;
    }
    for (const auto& child : object.children()) visit(*child, tiltWidth, tiltHeight, clip, group);
}

}  // namespace tess::art
