/*
 * Flattens the scene tree into one sorted list: a depth-first walk hands tilt, clip and group down
 * by value and gathers items that point into the scene, so they hold only while its objects live.
 */
#include "art/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"

namespace tess::art {

void DrawList::build(const Scene& scene) {
    items_.clear();
    sequence_ = 0;
    for (const auto& root : scene.roots()) visit(*root, 1, 1, nullptr, nullptr);
    // std::sort is not stable, so the walk's sequence number inside each order has to settle ties.
    std::sort(items_.begin(), items_.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.order < b.order; });
}

void DrawList::visit(const GameObject& object, float tiltWidth, float tiltHeight,
                     const ScrollView* clip, const SortingGroup* group) {
    // Leaving here drops the whole subtree, so children need no check of their parents.
    if (object.isDestroyed() || !object.activeSelf()) return;
    const SortingGroup* ownGroup = nullptr;
    const ScrollView* view = nullptr;
    for (const auto& component : object.components()) {
        if (!ownGroup) ownGroup = component->asSortingGroup();
        if (!view) view = component->asScrollView();
    }
    // The outermost enabled group wins; one nested inside it is ignored.
    if (!group && ownGroup && ownGroup->enabled()) group = ownGroup;
    const Vec3 euler = object.localEulerAngles();
    // Tilts multiply down the tree: 60 degrees under a parent's 60 gives 0.5 * 0.5 = 0.25.
    tiltWidth *= std::cos(euler.y * DEG_TO_RAD);
    tiltHeight *= std::cos(euler.x * DEG_TO_RAD);
    for (const auto& component : object.components()) {
        const Drawable* drawable = component->asDrawable();
        if (!drawable || !component->enabled()) continue;
        items_.push_back({drawable->drawOrder(sequence_++, group), drawable, drawable->kind(),
                          tiltWidth, tiltHeight, clip});
    }
    // The scroll view's own pictures frame the viewport; only what it holds is clipped.
    if (view && view->enabled()) clip = view;
    for (const auto& child : object.children()) visit(*child, tiltWidth, tiltHeight, clip, group);
}

}  // namespace tess::art
