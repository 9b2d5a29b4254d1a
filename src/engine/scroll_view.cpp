/*
 * Turns drags and wheel steps into a normalized position and places the content object from it.
 * Both inputs divide a distance by the travel, so they leave early when there is nothing to
 * scroll, and both go through the one setter that clamps and re-places the content.
 */
#include "engine/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/look_hash.h"

namespace tess {

void ScrollView::setVerticalNormalizedPosition(float position) {
    position_ = std::clamp(position, 0.0f, 1.0f);
    place();
}

float ScrollView::travel() const {
    return std::max(contentHeight - viewportSize.y, 0.0f);
}

void ScrollView::dragBy(float worldDeltaY) {
    const float scaleY = gameObject().worldScale().y;
    if (travel() <= 0 || scaleY == 0) return;
    // Dragging up lifts the content, which shows what lies lower down.
    setVerticalNormalizedPosition(position_ - worldDeltaY / scaleY / travel());
}

void ScrollView::scrollWheel(float steps) {
    if (travel() <= 0) return;
    setVerticalNormalizedPosition(position_ + steps * wheelStep / travel());
}

void ScrollView::describeLook(LookHasher& look) const {
    look.add(viewportSize);
}

bool ScrollView::viewportContains(Vec2 worldPoint) const {
    const Vec3 local = gameObject().worldToLocal({worldPoint.x, worldPoint.y, 0});
    return std::abs(local.x) <= viewportSize.x * 0.5f && std::abs(local.y) <= viewportSize.y * 0.5f;
}

void ScrollView::place() {
    GameObject* moved = content.get();
    if (!moved) return;
    // With a viewport 4 high and content 10 high, travel is 6 and bottom is -2. Position 0 puts
    // the content's origin at -2, position 1 at -8, which brings its top edge to 2, the viewport's
    // top.
    const float bottom = -viewportSize.y * 0.5f;
    // Content shorter than the viewport hangs from its top edge.
    const float y =
        travel() > 0 ? bottom - position_ * travel() : viewportSize.y * 0.5f - contentHeight;
    const Vec3 at = moved->localPosition();
    moved->setLocalPosition({at.x, y, at.z});
}

}  // namespace tess
