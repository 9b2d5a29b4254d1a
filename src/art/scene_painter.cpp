/*
 * Turns a scene's drawables into clipped, textured quads on a paint surface, lowest layer first. A
 * frame builds the draw list, searches it from the top down for a picture that hides all below it,
 * then draws upwards from there, or from the backdrop when nothing does. Camera, viewport, scale,
 * time and surface travel together in a View made afresh for the call. Placements go from world
 * units to output pixels first, and only then take on a motion or a picture's own extent. Between
 * frames the painter keeps its draw list and a table of fitted text sizes.
 */
#include "art/scene_painter.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "art/skeleton_looks.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/skeleton_animation.h"

namespace tess::art {
namespace {

// Text layers of skeletons are rendered at this share of the drawable's height.
constexpr float SKELETON_TEXT_SHARE = 0.6f;
constexpr int MIN_TEXT_PIXELS = 4;
constexpr int MAX_TEXT_PIXELS = 256;
constexpr int UNWRAPPED = 1 << 14;
// A button that takes no taps is drawn dimmed.
constexpr Color DISABLED_TINT{0.55f, 0.55f, 0.6f, 1};
// A picture placed to cover the viewport misses its edges by float rounding:
// this much of a pixel still counts as covered.
constexpr float COVER_SLACK = 0.01f;

Color multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Rounds to the nearest step, so an alpha of 0.999 becomes 254.7 and then 255, which hidesViewport
// accepts as fully opaque.
uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// Moves a placement by an animation's motion, given in drawable sizes.
ScreenPlacement moved(const ScreenPlacement& at, const Motion& m, float extent) {
    // The offset is a share of the box before extent and scale, so a growing picture does not
    // travel further. Absolute sizes keep a flipped box from mirroring the motion. Motion's y
    // points up and output y down, hence the minus below: dy 0.25 on an upright box 100 pixels
    // high lowers the centre's y by 25, which is higher on screen.
    const Vec3 offset =
        rotateZ({m.dx * std::abs(at.size.x), m.dy * std::abs(at.size.y), 0}, at.rotation);
    return {{at.centre.x + offset.x, at.centre.y - offset.y},
            {at.size.x * extent * m.scale, at.size.y * extent * m.scale},
            at.rotation + m.rotation};
}

Quad pictureQuad(const Picture& picture, Color color) {
    return {picture.texture, std::nullopt, picture.pivot,  1,
            color,           true,         picture.opaque, picture.uniform};
}

}  // namespace

void ScenePainter::paint(const Scene& scene, const PixelRect& viewport, PaintSurface& surface) {
    surface.clear();
    surface.setClip(viewport);
    const Camera* camera = scene.instance<Camera>();
    // A camera size of zero would divide by zero in the scale below. With a viewport 1920 high and
    // a size of 5 the scale is 1920 / 10 = 192 pixels per world unit.
    if (camera && camera->orthographicSize > 0 && viewport.h > 0) {
        const View view{camera, viewport,
                        static_cast<float>(viewport.h) / (2 * camera->orthographicSize),
                        scene.time(), &surface};
        drawList_.build(scene);
        const std::span<const DrawItem> items = drawList_.items();
        // What an opaque picture over the whole viewport hides is not drawn:
        // a software renderer pays for every pixel of every layer.
        size_t first = items.size();
        while (first > 0 && !hidesViewport(items[first - 1], view)) --first;
        // The scan leaves first one past the topmost hiding item, or at 0 when there is none. If
        // item 3 of items 0 to 4 hides the viewport, the loop stops at 4 and the step back starts
        // the drawing with item 3 itself.
        if (first == 0) {
            surface.drawBackdrop(viewport);
        } else {
            --first;
        }
        // Null stands for the whole viewport, the clip already set above, so the surface is told
        // of a clip only where it changes between neighbouring items.
        const ScrollView* clipView = nullptr;
        for (size_t i = first; i < items.size(); ++i) {
            if (items[i].clip != clipView) {
                clipView = items[i].clip;
                surface.setClip(clipRect(clipView, view));
            }
            drawItem(items[i], view);
        }
    } else {
        surface.drawBackdrop(viewport);
    }
    surface.endFrame();
}

// A wrong true would drop the backdrop and leave bare pixels, while a wrong false only costs some
// drawing, so every doubtful case answers false. Texts and skeletons are not considered.
bool ScenePainter::hidesViewport(const DrawItem& item, const View& view) {
    if (item.kind != DrawItem::Kind::Sprite && item.kind != DrawItem::Kind::Image) return false;
    Color color;
    std::string_view sprite;
    if (item.kind == DrawItem::Kind::Sprite) {
        const auto& drawn = static_cast<const Sprite&>(*item.drawable);
        color = drawn.color;
        sprite = drawn.sprite;
    } else {
        const auto& drawn = static_cast<const Image&>(*item.drawable);
        // A partly filled image leaves its right side bare. A disabled button's dimming needs no
        // check, as that tint has alpha 1.
        if (drawn.fillAmount < 1) return false;
        color = drawn.color;
        sprite = drawn.sprite;
    }
    if (toByte(color.a) < 255) return false;
    const Picture& art = view.surface->sprite(sprite);
    if (!art.opaque) return false;
    // Has to stay the same box that drawSprite and drawImage ask for, or the test judges a picture
    // other than the one drawn.
    const ScreenPlacement at = moved(place(item, view), {}, art.extent);
    if (std::abs(at.rotation) >= 0.01f) return false;
    const float w = std::abs(at.size.x), h = std::abs(at.size.y);
    const float left = at.centre.x - art.pivot.x * w;
    const float top = at.centre.y - art.pivot.y * h;
    // A scroll view that cuts into the viewport would let lower layers show around the picture, so
    // its clip must contain the viewport too.
    const PixelRect clip = clipRect(item.clip, view);
    const PixelRect& v = view.viewport;
    const bool clipCovers = clip.x <= v.x && clip.y <= v.y && clip.x + clip.w >= v.x + v.w &&
                            clip.y + clip.h >= v.y + v.h;
    return clipCovers && left <= static_cast<float>(v.x) + COVER_SLACK &&
           top <= static_cast<float>(v.y) + COVER_SLACK &&
           left + w >= static_cast<float>(v.x + v.w) - COVER_SLACK &&
           top + h >= static_cast<float>(v.y + v.h) - COVER_SLACK;
}

PixelRect ScenePainter::clipRect(const ScrollView* scrollView, const View& view) const {
    const PixelRect& v = view.viewport;
    if (!scrollView) return v;
    const GameObject& object = scrollView->gameObject();
    const Vec2 half{scrollView->viewportSize.x * 0.5f, scrollView->viewportSize.y * 0.5f};
    const Vec3 a = object.localToWorld({-half.x, -half.y, 0});
    const Vec3 b = object.localToWorld({half.x, half.y, 0});
    const Vec2 p = worldToOutput(*view.camera, a, v);
    const Vec2 q = worldToOutput(*view.camera, b, v);
    // Which corner is left or top depends on the projection and the object's scale, so min and max
    // sort them. A view lying wholly outside gets an empty clip: from 120 to 180 in a viewport 100
    // wide, right becomes 100 and the width max(-20, 0) = 0.
    const int left = std::max(v.x, static_cast<int>(std::lround(std::min(p.x, q.x))));
    const int top = std::max(v.y, static_cast<int>(std::lround(std::min(p.y, q.y))));
    const int right = std::min(v.x + v.w, static_cast<int>(std::lround(std::max(p.x, q.x))));
    const int bottom = std::min(v.y + v.h, static_cast<int>(std::lround(std::max(p.y, q.y))));
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

ScreenPlacement ScenePainter::place(const DrawItem& item, const View& view) const {
    const GameObject& object = item.drawable->gameObject();
    const Vec3 scale = object.worldScale();
    const Vec2 size = item.drawable->size;
    // The size keeps the sign of the world scale, so a mirrored object arrives here with a
    // negative side; code that needs a length takes the absolute value.
    return {worldToOutput(*view.camera, object.worldPosition(), view.viewport),
            {size.x * scale.x * item.tiltWidth * view.pixelsPerUnit,
             size.y * scale.y * item.tiltHeight * view.pixelsPerUnit},
            object.worldRotationZ()};
}

void ScenePainter::drawItem(const DrawItem& item, const View& view) {
    const ScreenPlacement at = place(item, view);
    switch (item.kind) {
        case DrawItem::Kind::Sprite:
            drawSprite(item, at, view);
            break;
        case DrawItem::Kind::Image:
            drawImage(item, at, view);
            break;
        case DrawItem::Kind::Text: {
            const auto& label = static_cast<const TextLabel&>(*item.drawable);
            const float scaleY = std::abs(label.gameObject().worldScale().y);
            // The font follows the vertical scale alone, so a label squeezed sideways gets smaller
            // letters through the fitting, not distorted ones.
            const int pixels =
                static_cast<int>(std::lround(label.fontSize * scaleY * view.pixelsPerUnit));
            const Vec2 box{std::abs(at.size.x), std::abs(at.size.y)};
            drawText(label.text, label.color, at, fittedTextSize(label.text, pixels, box, view),
                     static_cast<int>(box.x), 1, view);
            break;
        }
        case DrawItem::Kind::Skeleton:
            drawSkeleton(item, at, view);
            break;
    }
}

void ScenePainter::drawSprite(const DrawItem& item, const ScreenPlacement& at, const View& view) {
    const auto& sprite = static_cast<const Sprite&>(*item.drawable);
    const Picture& art = view.surface->sprite(sprite.sprite);
    ScreenPlacement shown = moved(at, {}, art.extent);
    // Negating, instead of forcing a sign, lets a flip on an already mirrored object cancel out.
    if (sprite.flipX) shown.size.x = -shown.size.x;
    view.surface->drawQuad(pictureQuad(art, sprite.color), shown);
}

void ScenePainter::drawImage(const DrawItem& item, const ScreenPlacement& at, const View& view) {
    const auto& image = static_cast<const Image&>(*item.drawable);
    const Picture& art = view.surface->sprite(image.sprite);
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (fill <= 0) return;
    Color color = image.color;
    const Button* button = image.gameObject().getComponent<Button>();
    if (button && !button->interactable) color = multiply(color, DISABLED_TINT);
    Quad quad = pictureQuad(art, color);
    // Crops from the left in whole pixels, at least one, while fill keeps the exact share and the
    // placement stays that of the full picture. A texture 200 wide at 0.25 gives a source 50 wide.
    quad.source =
        PixelRect{0, 0, std::max(1, static_cast<int>(std::lround(art.width * fill))), art.height};
    quad.fill = fill;
    view.surface->drawQuad(quad, moved(at, {}, art.extent));
}

int ScenePainter::fittedTextSize(std::string_view text, int pixelSize, Vec2 box, const View& view) {
    pixelSize = std::min(pixelSize, MAX_TEXT_PIXELS);
    if (text.empty() || pixelSize <= MIN_TEXT_PIXELS) return pixelSize;
    // The asked size and the box change the answer as much as the text does, so all go into the
    // key; boxes that round to the same pixels share an entry.
    std::string key(text);
    key += '\x1f' + std::to_string(pixelSize) + 'x' + std::to_string(std::lround(box.x)) + 'x' +
           std::to_string(std::lround(box.y));
    if (const auto found = fittedSizes_.find(key); found != fittedSizes_.end()) {
        return found->second;
    }
    int size = pixelSize;
    // Each step drops about a sixteenth and at least one pixel, so the loop ends: 64, 60, 56, 52,
    // then one at a time from 16 down. At the minimum a text is accepted even if it overflows.
    for (; size > MIN_TEXT_PIXELS; size = std::min(size - 1, size * 15 / 16)) {
        // For a label, drawText works out the same wrap from the same numbers, so what is measured
        // here is what gets drawn. Change both together.
        const int wrap = std::max(size, static_cast<int>(box.x));
        const std::optional<Picture> rendered = view.surface->text(text, size, wrap);
        if (!rendered) break;  // no font: the placeholder bar keeps the asked size
        if (rendered->width <= box.x && rendered->height <= box.y) break;
    }
    size = std::max(size, MIN_TEXT_PIXELS);
    // Texts that change every frame (counters) must not grow the table for ever.
    if (fittedSizes_.size() > 1024) fittedSizes_.clear();
    fittedSizes_.emplace(std::move(key), size);
    return size;
}

void ScenePainter::drawText(std::string_view text, Color color, const ScreenPlacement& at,
                            int pixelSize, int wrapWidth, float scale, const View& view) {
    // Also catches zero and negative sizes, which fittedTextSize hands back unchanged.
    if (text.empty() || pixelSize < MIN_TEXT_PIXELS || color.a <= 0) return;
    pixelSize = std::min(pixelSize, MAX_TEXT_PIXELS);
    const int wrap = std::max(pixelSize, wrapWidth);
    const std::optional<Picture> rendered = view.surface->text(text, pixelSize, wrap);
    if (!rendered) {
        // No font: a bar as wide as the text would be, so the layout still shows.
        const float w = 0.5f * static_cast<float>(pixelSize * text.size()) * scale;
        // The width counts the text's bytes: ten at 20 pixels and scale 1 make a bar 100 wide and
        // 20 high.
        const float h = static_cast<float>(pixelSize) * scale;
        view.surface->fillRect({at.centre.x - w / 2, at.centre.y - h / 2}, {w, h},
                               {color.r, color.g, color.b, 160.0f / 255.0f});
        return;
    }
    if (!rendered->texture) return;
    const ScreenPlacement shown{
        at.centre,
        {static_cast<float>(rendered->width) * scale, static_cast<float>(rendered->height) * scale},
        at.rotation};
    // A soft shadow keeps light text readable on light tiles.
    const float drop = std::max(1.0f, static_cast<float>(pixelSize) * 0.06f);
    // Goes first so that it lies under the text, 3 pixels right and down at size 50. Its alpha
    // follows the text's, so both fade together. Neither quad is marked lasting, unlike those for
    // art and emoji.
    view.surface->drawQuad(
        {rendered->texture, std::nullopt, {0.5f, 0.5f}, 1, {0.05f, 0.03f, 0.15f, 0.55f * color.a}},
        {{shown.centre.x + drop, shown.centre.y + drop}, shown.size, shown.rotation});
    view.surface->drawQuad({rendered->texture, std::nullopt, {0.5f, 0.5f}, 1, color}, shown);
}

void ScenePainter::drawSkeleton(const DrawItem& item, const ScreenPlacement& at, const View& view) {
    const auto& skeleton = static_cast<const SkeletonAnimation&>(*item.drawable);
    const GameObject& object = skeleton.gameObject();
    const GameObject* parent = object.parent();
    const SkeletonLook look =
        lookOf(skeleton, object.name(), parent ? std::string_view(parent->name()) : "",
               skeleton.movesWithClock ? skeleton.swayTime() : view.time);
    for (size_t i = 0; i < look.count; ++i) {
        const LookLayer& layer = look.layers[i];
        // Later layers land on top of earlier ones. Alphas multiply: a skeleton at 0.5 with a
        // layer at 0.6 shows at 0.3.
        Color color = multiply(skeleton.color, layer.motion.tint);
        color.a *= layer.motion.alpha;
        if (color.a <= 0.005f) continue;
        switch (layer.source) {
            case LookLayer::Source::Art: {
                const Picture& art = view.surface->sprite(layer.art);
                view.surface->drawQuad(pictureQuad(art, color),
                                       moved(at, layer.motion, art.extent));
                break;
            }
            case LookLayer::Source::Emoji: {
                Quad quad{view.surface->emojiTexture(),
                          view.surface->emojiCell(layer.emoji),
                          {0.5f, 0.5f},
                          1,
                          color,
                          true};
                // The share takes the place of a picture's extent: a box of 100 pixels with a
                // motion scale of 1.1 gives 100 * 0.8 * 1.1 = 88.
                view.surface->drawQuad(quad, moved(at, layer.motion, EMOJI_SHARE_OF_TILE));
                break;
            }
            case LookLayer::Source::Text: {
                // Taken from the box without the layer's scale, which drawText applies later, so
                // the size and its table entry hold still while a banner pops.
                const int pixels = static_cast<int>(std::abs(at.size.y) * SKELETON_TEXT_SHARE);
                // A banner's text keeps to one line, shrunk until that fits its box.
                const Vec2 box{std::abs(at.size.x), std::abs(at.size.y)};
                drawText(layer.text.data(), color, at,
                         fittedTextSize(layer.text.data(), pixels, box, view), UNWRAPPED,
                         layer.motion.scale, view);
                break;
            }
        }
    }
}

}  // namespace tess::art
