#include "platform/sdl/scene_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "engine/game_object.h"
#include "engine/skeleton_animation.h"
#include "ui/button.h"

namespace tess::sdl {
namespace {

constexpr Color SKY_TOP{0.33f, 0.42f, 0.86f, 1};
constexpr Color SKY_BOTTOM{0.62f, 0.38f, 0.78f, 1};
constexpr SDL_Color LETTERBOX{18, 14, 36, 255};
// The animal sits inside its tile face.
constexpr float EMOJI_SHARE_OF_TILE = 0.8f;
// Text layers of skeletons are rendered at this share of the drawable's height.
constexpr float SKELETON_TEXT_SHARE = 0.6f;
constexpr int MIN_TEXT_PIXELS = 4;
constexpr int MAX_TEXT_PIXELS = 256;
constexpr int UNWRAPPED = 1 << 14;
// A button that takes no taps is drawn dimmed.
constexpr Color DISABLED_TINT{0.55f, 0.55f, 0.6f, 1};

Uint8 toByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

void setModulation(SDL_Texture* texture, Color color, bool opaque) {
    SDL_SetTextureColorMod(texture, toByte(color.r), toByte(color.g), toByte(color.b));
    SDL_SetTextureAlphaMod(texture, toByte(color.a));
    const bool blend = !opaque || toByte(color.a) < 255;
    SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
}

Color multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Moves a placement by an animation's motion, given in drawable sizes.
ScreenPlacement moved(const ScreenPlacement& at, const Motion& m, float extent) {
    const Vec3 offset =
        rotateZ({m.dx * std::abs(at.size.x), m.dy * std::abs(at.size.y), 0}, at.rotation);
    return {{at.centre.x + offset.x, at.centre.y - offset.y},
            {at.size.x * extent * m.scale, at.size.y * extent * m.scale},
            at.rotation + m.rotation};
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const FontPaths& fonts)
    : renderer_(renderer),
      art_(renderer),
      emoji_(renderer, fonts.emoji),
      text_(renderer, fonts.text) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        prescaled_.emplace(renderer);
    }
}

void SceneRenderer::draw(const Scene& scene, const PixelRect& viewport) {
    SDL_SetRenderDrawColor(renderer_, LETTERBOX.r, LETTERBOX.g, LETTERBOX.b, LETTERBOX.a);
    SDL_RenderClear(renderer_);
    clip_ = {viewport.x, viewport.y, viewport.w, viewport.h};
    SDL_RenderSetClipRect(renderer_, &clip_);
    const Camera* camera = scene.instance<Camera>();
    if (camera && camera->orthographicSize > 0 && viewport.h > 0) {
        const View view{camera, viewport,
                        static_cast<float>(viewport.h) / (2 * camera->orthographicSize),
                        scene.time()};
        drawList_.build(scene);
        const std::span<const DrawItem> items = drawList_.items();
        // What an opaque picture over the whole viewport hides is not drawn:
        // the software renderer pays for every pixel of every layer.
        size_t first = items.size();
        while (first > 0 && !hidesViewport(items[first - 1], view)) --first;
        if (first == 0) {
            drawBackground(viewport);
        } else {
            --first;
        }
        clipView_ = nullptr;
        for (size_t i = first; i < items.size(); ++i) {
            if (items[i].clip != clipView_) setClip(items[i].clip, view);
            drawItem(items[i], view);
        }
    } else {
        drawBackground(viewport);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    text_.endFrame();
    if (prescaled_) prescaled_->endFrame();
}

bool SceneRenderer::hidesViewport(const DrawItem& item, const View& view) {
    if (item.kind != DrawItem::Kind::Sprite && item.kind != DrawItem::Kind::Image) return false;
    Color color;
    std::string_view sprite;
    if (item.kind == DrawItem::Kind::Sprite) {
        const auto& drawn = static_cast<const Sprite&>(*item.drawable);
        color = drawn.color;
        sprite = drawn.sprite;
    } else {
        const auto& drawn = static_cast<const Image&>(*item.drawable);
        if (drawn.fillAmount < 1) return false;
        color = drawn.color;
        sprite = drawn.sprite;
    }
    if (toByte(color.a) < 255) return false;
    const ArtTexture& art = art_.get(sprite);
    if (!art.opaque) return false;
    const ScreenPlacement at = moved(place(item, view), {}, art.extent);
    if (std::abs(at.rotation) >= 0.01f) return false;
    const float w = std::abs(at.size.x), h = std::abs(at.size.y);
    const float left = at.centre.x - art.pivot.x * w;
    const float top = at.centre.y - art.pivot.y * h;
    const SDL_Rect clip = clipRect(item.clip, view);
    const PixelRect& v = view.viewport;
    const bool clipCovers = clip.x <= v.x && clip.y <= v.y && clip.x + clip.w >= v.x + v.w &&
                            clip.y + clip.h >= v.y + v.h;
    return clipCovers && left <= static_cast<float>(v.x) && top <= static_cast<float>(v.y) &&
           left + w >= static_cast<float>(v.x + v.w) && top + h >= static_cast<float>(v.y + v.h);
}

void SceneRenderer::drawBackground(const PixelRect& v) {
    // Painted once per viewport size and copied unscaled: a gradient drawn
    // as geometry every frame costs the software renderer most of a frame.
    if (!background_ || backgroundSize_.w != v.w || backgroundSize_.h != v.h) {
        PixelCanvas canvas(v.w, v.h);
        canvas.paint([](Vec2) { return -1.0f; },
                     [&](Vec2 p) {
                         return mix(SKY_TOP, SKY_BOTTOM,
                                    verticalShare(p, 0, static_cast<float>(v.h)));
                     });
        // A few soft light spots, placed by share of the screen.
        constexpr std::array<std::array<float, 3>, 6> SPOTS = {{{0.15f, 0.12f, 0.22f},
                                                                {0.85f, 0.3f, 0.3f},
                                                                {0.3f, 0.55f, 0.18f},
                                                                {0.8f, 0.72f, 0.25f},
                                                                {0.1f, 0.88f, 0.3f},
                                                                {0.6f, 0.95f, 0.15f}}};
        const float unit = static_cast<float>(v.w);
        for (const auto& [x, y, r] : SPOTS) {
            const Vec2 centre{x * unit, y * static_cast<float>(v.h)};
            const float radius = r * unit;
            canvas.paintAround(
                centre, {radius, radius}, [&](Vec2 p) { return shape::circle(p, centre, radius); },
                [&](Vec2 p) {
                    const float d = std::hypot(p.x - centre.x, p.y - centre.y) / radius;
                    return Color{1, 1, 1, 0.07f * (1 - d * d)};
                });
        }
        background_ = uploadRgba(renderer_, canvas.rgba().data(), v.w, v.h);
        backgroundSize_ = v;
    }
    const SDL_Rect target{v.x, v.y, v.w, v.h};
    SDL_SetTextureBlendMode(background_.get(), SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, background_.get(), nullptr, &target);
}

void SceneRenderer::setClip(const ScrollView* scrollView, const View& view) {
    clipView_ = scrollView;
    clip_ = clipRect(scrollView, view);
    SDL_RenderSetClipRect(renderer_, &clip_);
}

SDL_Rect SceneRenderer::clipRect(const ScrollView* scrollView, const View& view) const {
    const PixelRect& v = view.viewport;
    if (!scrollView) return {v.x, v.y, v.w, v.h};
    const GameObject& object = scrollView->gameObject();
    const Vec2 half{scrollView->viewportSize.x * 0.5f, scrollView->viewportSize.y * 0.5f};
    const Vec3 a = object.localToWorld({-half.x, -half.y, 0});
    const Vec3 b = object.localToWorld({half.x, half.y, 0});
    const Vec2 p = worldToOutput(*view.camera, a, v);
    const Vec2 q = worldToOutput(*view.camera, b, v);
    const int left = std::max(v.x, static_cast<int>(std::lround(std::min(p.x, q.x))));
    const int top = std::max(v.y, static_cast<int>(std::lround(std::min(p.y, q.y))));
    const int right = std::min(v.x + v.w, static_cast<int>(std::lround(std::max(p.x, q.x))));
    const int bottom = std::min(v.y + v.h, static_cast<int>(std::lround(std::max(p.y, q.y))));
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

ScreenPlacement SceneRenderer::place(const DrawItem& item, const View& view) const {
    const GameObject& object = item.drawable->gameObject();
    const Vec3 scale = object.worldScale();
    const Vec2 size = item.drawable->size;
    return {worldToOutput(*view.camera, object.worldPosition(), view.viewport),
            {size.x * scale.x * item.tiltWidth * view.pixelsPerUnit,
             size.y * scale.y * item.tiltHeight * view.pixelsPerUnit},
            object.worldRotationZ()};
}

void SceneRenderer::drawItem(const DrawItem& item, const View& view) {
    const ScreenPlacement at = place(item, view);
    switch (item.kind) {
        case DrawItem::Kind::Sprite:
            drawSprite(item, at);
            break;
        case DrawItem::Kind::Image:
            drawImage(item, at);
            break;
        case DrawItem::Kind::Text: {
            const auto& label = static_cast<const TextLabel&>(*item.drawable);
            const float scaleY = std::abs(label.gameObject().worldScale().y);
            const int pixels =
                static_cast<int>(std::lround(label.fontSize * scaleY * view.pixelsPerUnit));
            drawText(label.text, label.color, at, pixels, static_cast<int>(std::abs(at.size.x)), 1);
            break;
        }
        case DrawItem::Kind::Skeleton:
            drawSkeleton(item, at, view);
            break;
    }
}

void SceneRenderer::drawSprite(const DrawItem& item, const ScreenPlacement& at) {
    const auto& sprite = static_cast<const Sprite&>(*item.drawable);
    const ArtTexture& art = art_.get(sprite.sprite);
    ScreenPlacement shown = moved(at, {}, art.extent);
    if (sprite.flipX) shown.size.x = -shown.size.x;
    drawQuad({art.texture, nullptr, art.pivot, 1, sprite.color, true, art.opaque, art.uniform},
             shown);
}

void SceneRenderer::drawImage(const DrawItem& item, const ScreenPlacement& at) {
    const auto& image = static_cast<const Image&>(*item.drawable);
    const ArtTexture& art = art_.get(image.sprite);
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (fill <= 0) return;
    const SDL_Rect source{0, 0, std::max(1, static_cast<int>(std::lround(art.width * fill))),
                          art.height};
    Color color = image.color;
    const Button* button = image.gameObject().getComponent<Button>();
    if (button && !button->interactable) color = multiply(color, DISABLED_TINT);
    drawQuad({art.texture, &source, art.pivot, fill, color, true, art.opaque, art.uniform},
             moved(at, {}, art.extent));
}

void SceneRenderer::drawText(std::string_view text, Color color, const ScreenPlacement& at,
                             int pixelSize, int wrapWidth, float scale) {
    if (text.empty() || pixelSize < MIN_TEXT_PIXELS || color.a <= 0) return;
    pixelSize = std::min(pixelSize, MAX_TEXT_PIXELS);
    const int wrap = std::max(pixelSize, wrapWidth);
    const TextTexture* rendered = text_.get(text, pixelSize, wrap);
    if (!rendered) {
        // No font: a bar as wide as the text would be, so the layout still shows.
        const float w = 0.5f * static_cast<float>(pixelSize * text.size()) * scale;
        const float h = static_cast<float>(pixelSize) * scale;
        const SDL_FRect bar{at.centre.x - w / 2, at.centre.y - h / 2, w, h};
        SDL_SetRenderDrawColor(renderer_, toByte(color.r), toByte(color.g), toByte(color.b), 160);
        SDL_RenderFillRectF(renderer_, &bar);
        return;
    }
    if (!rendered->texture) return;
    const ScreenPlacement shown{
        at.centre,
        {static_cast<float>(rendered->width) * scale, static_cast<float>(rendered->height) * scale},
        at.rotation};
    // A soft shadow keeps light text readable on light tiles.
    const float drop = std::max(1.0f, static_cast<float>(pixelSize) * 0.06f);
    drawQuad({rendered->texture, nullptr, {0.5f, 0.5f}, 1, {0.05f, 0.03f, 0.15f, 0.55f * color.a}},
             {{shown.centre.x + drop, shown.centre.y + drop}, shown.size, shown.rotation});
    drawQuad({rendered->texture, nullptr, {0.5f, 0.5f}, 1, color}, shown);
}

void SceneRenderer::drawSkeleton(const DrawItem& item, const ScreenPlacement& at,
                                 const View& view) {
    const auto& skeleton = static_cast<const SkeletonAnimation&>(*item.drawable);
    const GameObject& object = skeleton.gameObject();
    const GameObject* parent = object.parent();
    const SkeletonLook look =
        lookOf(skeleton, object.name(), parent ? std::string_view(parent->name()) : "", view.time);
    for (size_t i = 0; i < look.count; ++i) {
        const LookLayer& layer = look.layers[i];
        Color color = multiply(skeleton.color, layer.motion.tint);
        color.a *= layer.motion.alpha;
        if (color.a <= 0.005f) continue;
        switch (layer.source) {
            case LookLayer::Source::Art: {
                const ArtTexture& art = art_.get(layer.art);
                drawQuad({art.texture, nullptr, art.pivot, 1, color, true, art.opaque, art.uniform},
                         moved(at, layer.motion, art.extent));
                break;
            }
            case LookLayer::Source::Emoji:
                drawQuad(
                    {emoji_.texture(), &emoji_.cell(layer.emoji), {0.5f, 0.5f}, 1, color, true},
                    moved(at, layer.motion, EMOJI_SHARE_OF_TILE));
                break;
            case LookLayer::Source::Text: {
                const int pixels = static_cast<int>(std::abs(at.size.y) * SKELETON_TEXT_SHARE);
                // A banner's text keeps to one line whatever its box.
                drawText(layer.text.data(), color, at, pixels, UNWRAPPED, layer.motion.scale);
                break;
            }
        }
    }
}

bool SceneRenderer::drawPrescaled(const Quad& quad, const SDL_FRect& target) {
    if (!prescaled_ || !quad.lasting) return false;
    SDL_Rect source{0, 0, 0, 0};
    if (quad.source) {
        source = *quad.source;
    } else {
        SDL_QueryTexture(quad.texture, nullptr, nullptr, &source.w, &source.h);
    }
    // Only the part the viewport shows is scaled: overlays reach far past it.
    const float left = std::max(target.x, static_cast<float>(clip_.x));
    const float top = std::max(target.y, static_cast<float>(clip_.y));
    const float right = std::min(target.x + target.w, static_cast<float>(clip_.x + clip_.w));
    const float bottom = std::min(target.y + target.h, static_cast<float>(clip_.y + clip_.h));
    if (right <= left || bottom <= top) return true;
    const float perPixelX = static_cast<float>(source.w) / target.w;
    const float perPixelY = static_cast<float>(source.h) / target.h;
    const SDL_Rect part{source.x + static_cast<int>((left - target.x) * perPixelX),
                        source.y + static_cast<int>((top - target.y) * perPixelY),
                        std::max(1, static_cast<int>(std::lround((right - left) * perPixelX))),
                        std::max(1, static_cast<int>(std::lround((bottom - top) * perPixelY)))};
    const SDL_Rect shown{static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
                         static_cast<int>(std::lround(right - left)),
                         static_cast<int>(std::lround(bottom - top))};
    SDL_Texture* scaled = prescaled_->get(quad.texture, &part, shown.w, shown.h);
    if (!scaled) return false;
    setModulation(scaled, quad.color, quad.opaque);
    SDL_RenderCopy(renderer_, scaled, nullptr, &shown);
    return true;
}

void SceneRenderer::drawQuad(const Quad& quad, const ScreenPlacement& at) {
    if (!quad.texture || quad.color.a <= 0) return;
    const float w = std::abs(at.size.x), h = std::abs(at.size.y);
    if (w < 0.5f || h < 0.5f) return;
    int flip = SDL_FLIP_NONE;
    Vec2 pivot = quad.pivot;
    if (at.size.x < 0) flip |= SDL_FLIP_HORIZONTAL, pivot.x = 1 - pivot.x;
    if (at.size.y < 0) flip |= SDL_FLIP_VERTICAL, pivot.y = 1 - pivot.y;
    const SDL_FRect target{at.centre.x - pivot.x * w, at.centre.y - pivot.y * h, w * quad.fill, h};
    const SDL_FPoint centre{pivot.x * w, pivot.y * h};
    setModulation(quad.texture, quad.color, quad.opaque);
    // The plain copy matters for the software renderer, whose rotating copy
    // goes through a temporary surface every call.
    if (flip == SDL_FLIP_NONE && std::abs(at.rotation) < 0.01f) {
        if (quad.uniform) {
            const Color c = multiply(*quad.uniform, quad.color);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a));
            SDL_RenderFillRectF(renderer_, &target);
            return;
        }
        if (drawPrescaled(quad, target)) return;
        SDL_RenderCopyF(renderer_, quad.texture, quad.source, &target);
    } else {
        SDL_RenderCopyExF(renderer_, quad.texture, quad.source, &target, -at.rotation, &centre,
                          static_cast<SDL_RendererFlip>(flip));
    }
}

}  // namespace tess::sdl
