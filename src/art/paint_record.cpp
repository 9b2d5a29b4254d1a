#include "art/paint_record.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tess::art {
namespace {

// How far past its exact edges a surface may colour pixels: rounding the
// edges of an upright picture reaches one pixel, a turned copy two.
constexpr int UPRIGHT_BLEED = 1;
constexpr int TURNED_BLEED = 2;

// How many of the last frame's steps a step is looked for among: enough for
// the steps of the pieces that come and go in a frame.
constexpr size_t MATCH_AHEAD = 256;

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.w, b.x + b.w), bottom = std::max(a.y + a.h, b.y + b.h);
    return {left, top, right - left, bottom - top};
}

PixelRect around(float left, float top, float right, float bottom, int bleed = UPRIGHT_BLEED) {
    const int x = static_cast<int>(std::floor(left)) - bleed;
    const int y = static_cast<int>(std::floor(top)) - bleed;
    return {x, y, static_cast<int>(std::ceil(right)) + bleed - x,
            static_cast<int>(std::ceil(bottom)) + bleed - y};
}

// Where a quad lands, as the surfaces place it: its pivot at `at.centre`, its
// width cut to `fill`, turned counter-clockwise about the pivot.
PixelRect quadBounds(const Quad& quad, const ScreenPlacement& at) {
    const float w = std::abs(at.size.x), h = std::abs(at.size.y);
    const float pivotX = at.size.x < 0 ? 1 - quad.pivot.x : quad.pivot.x;
    const float pivotY = at.size.y < 0 ? 1 - quad.pivot.y : quad.pivot.y;
    const float left = -pivotX * w, top = -pivotY * h;
    const float right = left + w * quad.fill, bottom = top + h;
    if (std::abs(at.rotation) < 0.01f) {
        return around(at.centre.x + left, at.centre.y + top, at.centre.x + right,
                      at.centre.y + bottom);
    }
    // Screen y points down, so a counter-clockwise turn is a negative angle here.
    const float radians = -at.rotation * DEG_TO_RAD;
    const float c = std::cos(radians), s = std::sin(radians);
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const Vec2 corner :
         {Vec2{left, top}, Vec2{right, top}, Vec2{left, bottom}, Vec2{right, bottom}}) {
        const float x = corner.x * c - corner.y * s, y = corner.x * s + corner.y * c;
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    return around(at.centre.x + minX, at.centre.y + minY, at.centre.x + maxX, at.centre.y + maxY,
                  TURNED_BLEED);
}

int64_t areaOf(const PixelRect& r) {
    return static_cast<int64_t>(r.w) * r.h;
}

bool touch(const PixelRect& a, const PixelRect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

}  // namespace

ScreenPlacement onWholePixels(const Quad& quad, const ScreenPlacement& at) {
    if (at.size.x <= 0 || at.size.y <= 0 || std::abs(at.rotation) >= 0.01f) return at;
    const float w = std::round(at.size.x), h = std::round(at.size.y);
    const float left = std::round(at.centre.x - quad.pivot.x * at.size.x);
    const float top = std::round(at.centre.y - quad.pivot.y * at.size.y);
    return {{left + quad.pivot.x * w, top + quad.pivot.y * h}, {w, h}, 0};
}

// Rectangles that touch become one, so no pixel is repainted twice; past
// MAX_AREAS the two whose union adds the least become one.
void PaintRecord::addArea(std::vector<PixelRect>& areas, PixelRect added) {
    for (size_t i = 0; i < areas.size();) {
        if (touch(areas[i], added)) {
            added = unite(areas[i], added);
            areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;
        } else {
            ++i;
        }
    }
    areas.push_back(added);
    if (areas.size() <= MAX_AREAS) return;
    size_t bestA = 0, bestB = 1;
    int64_t bestCost = INT64_MAX;
    for (size_t a = 0; a < areas.size(); ++a) {
        for (size_t b = a + 1; b < areas.size(); ++b) {
            const int64_t cost =
                areaOf(unite(areas[a], areas[b])) - areaOf(areas[a]) - areaOf(areas[b]);
            if (cost < bestCost) bestCost = cost, bestA = a, bestB = b;
        }
    }
    const PixelRect merged = unite(areas[bestA], areas[bestB]);
    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bestB));
    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bestA));
    addArea(areas, merged);
}

void PaintRecord::reset() {
    steps_.clear();
    clip_.reset();
}

void PaintRecord::clear() {
    clip_.reset();
    steps_.push_back({Clear{}, clip_});
}

void PaintRecord::drawBackdrop(const PixelRect& viewport) {
    steps_.push_back({Backdrop{viewport}, clip_});
}

void PaintRecord::setClip(const PixelRect& clip) {
    clip_ = clip;
    steps_.push_back({Clip{clip}, clip_});
}

void PaintRecord::drawQuad(const Quad& quad, const ScreenPlacement& at) {
    // A rocket bobbing by a tenth of a pixel a frame moves on screen a few
    // times a second: only those frames differ.
    steps_.push_back(
        {DrawnQuad{quad, placementShown(quad, at), pictures_->uploadOf(quad.texture)}, clip_});
}

void PaintRecord::fillRect(Vec2 topLeft, Vec2 size, Color color) {
    steps_.push_back({Fill{topLeft, size, color}, clip_});
}

void PaintRecord::replay(PaintSurface& target, const std::optional<PixelRect>& area) const {
    for (const Step& step : steps_) {
        const bool draws =
            std::holds_alternative<DrawnQuad>(step.what) || std::holds_alternative<Fill>(step.what);
        if (area && draws) {
            const std::optional<PixelRect> touched = reach(step, *area);
            if (!touched) continue;
        }
        std::visit(
            [&target](const auto& what) {
                using T = std::decay_t<decltype(what)>;
                if constexpr (std::is_same_v<T, Clear>) target.clear();
                if constexpr (std::is_same_v<T, Backdrop>) target.drawBackdrop(what.viewport);
                if constexpr (std::is_same_v<T, Clip>) target.setClip(what.clip);
                if constexpr (std::is_same_v<T, DrawnQuad>) target.drawQuad(what.quad, what.at);
                if constexpr (std::is_same_v<T, Fill>)
                    target.fillRect(what.topLeft, what.size, what.color);
            },
            step.what);
    }
    target.endFrame();
}

std::optional<PixelRect> PaintRecord::reach(const Step& step, const PixelRect& output) {
    std::optional<PixelRect> drawn = std::visit(
        [&output](const auto& what) -> std::optional<PixelRect> {
            using T = std::decay_t<decltype(what)>;
            if constexpr (std::is_same_v<T, Clear>) return output;
            if constexpr (std::is_same_v<T, Backdrop>) return what.viewport;
            if constexpr (std::is_same_v<T, Clip>) return std::nullopt;
            if constexpr (std::is_same_v<T, DrawnQuad>) return quadBounds(what.quad, what.at);
            if constexpr (std::is_same_v<T, Fill>)
                return around(what.topLeft.x, what.topLeft.y, what.topLeft.x + what.size.x,
                              what.topLeft.y + what.size.y);
        },
        step.what);
    if (!drawn) return std::nullopt;
    drawn = intersect(*drawn, output);
    if (drawn && step.clip) drawn = intersect(*drawn, *step.clip);
    return drawn;
}

std::vector<PixelRect> PaintRecord::changedSince(const PaintRecord& before,
                                                 PixelRect output) const {
    // Steps both frames take in the same order draw alike wherever no other
    // step reaches: a pixel is painted by the same steps in the same order.
    // Each step is matched to the earliest equal one after the last match, a
    // short way ahead (a tile gone or a spark added shifts the rest); the
    // others, new or gone, change what they reach.
    const std::vector<Step>& now = steps_;
    const std::vector<Step>& then = before.steps_;
    std::vector<bool> matched(then.size(), false);
    std::vector<PixelRect> areas;
    const auto add = [&](const Step& step) {
        if (const std::optional<PixelRect> touched = reach(step, output)) {
            addArea(areas, *touched);
        }
    };
    size_t next = 0;
    for (const Step& step : now) {
        const size_t end = std::min(then.size(), next + MATCH_AHEAD);
        size_t at = next;
        while (at < end && !(then[at] == step)) ++at;
        if (at < end) {
            matched[at] = true;
            next = at + 1;
        } else {
            add(step);
        }
    }
    for (size_t i = 0; i < then.size(); ++i) {
        if (!matched[i]) add(then[i]);
    }
    return areas;
}

}  // namespace tess::art
