/*
 * Draws a scene through SDL in one of two ways, chosen at construction by whether the renderer is
 * a software one. With a GPU the painter calls this surface directly and the frame is painted
 * whole. With the software renderer the painter fills a record instead, which is compared with the
 * one last shown, and just the areas that differ are replayed onto this surface. `prescaled_`
 * exists in the software case alone and serves as the test for it. `drawQuad` then tries cached
 * copies first and falls back to SDL's own scaling or rotating copy.
 */
#include "platform/sdl/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "art/sky_backdrop.h"

namespace tess::sdl {
namespace {

constexpr SDL_Color LETTERBOX{18, 14, 36, 255};

// 0.5 gives 128; values beyond 0 to 1 are clamped first, since they would not fit the byte.
Uint8 toByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

void setModulation(SDL_Texture* texture, Color color, bool opaque) {
    SDL_SetTextureColorMod(texture, toByte(color.r), toByte(color.g), toByte(color.b));
    SDL_SetTextureAlphaMod(texture, toByte(color.a));
    // Opaque pictures skip blending unless the tint is see-through once rounded: an alpha of 0.999
    // becomes 255 and still counts as solid.
    const bool blend = !opaque || toByte(color.a) < 255;
    SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
}

Color multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

SDL_Texture* textureOf(art::TextureHandle handle) {
    return static_cast<SDL_Texture*>(handle);
}

// Position does not count, so a viewport that only moves keeps its painted backdrop.
bool sameSize(const art::PixelRect& a, const art::PixelRect& b) {
    return a.w == b.w && a.h == b.h;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, ArtFiles files)
    : renderer_(renderer),
      art_(renderer),
      emoji_(renderer, std::move(files.animals), files.emoji),
      text_(renderer, files.text, files.glyphs) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        prescaled_.emplace(renderer);
    }
}

bool SceneRenderer::draw(const Scene& scene, const art::PixelRect& viewport) {
    viewport_ = viewport;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const art::PixelRect output{0, 0, w, h};
    if (!prescaled_) {
        // A GPU's back buffer is not kept from one frame to the next.
        painter_.paint(scene, viewport, *this);
        art_.collect();
        return true;
    }
    // The frame is recorded before any pixel is touched, because what must be repainted is known
    // only once it can be compared with the last one.
    next_.reset();
    painter_.paint(scene, viewport, next_);
    const bool kept = hasShown_ && shownOutput_ == output;
    const std::vector<art::PixelRect> changed =
        kept ? next_.changedSince(shown_, output) : std::vector<art::PixelRect>{output};
    for (const art::PixelRect& area : changed) {
        // While `repainting_` is set, the clips the replay asks for are narrowed to this area, so
        // pixels outside it stay as they are.
        repainting_ = SDL_Rect{area.x, area.y, area.w, area.h};
        next_.replay(*this, area);
        repainting_.reset();
    }
    if (!changed.empty()) art_.collect();
    // The record just made becomes the reference for the next frame, even when nothing changed,
    // and the old one is reset and filled again then.
    std::swap(shown_, next_);
    hasShown_ = true;
    shownOutput_ = output;
    return !changed.empty();
}

void SceneRenderer::applyClip(const SDL_Rect* clip) {
    if (!repainting_) {
        SDL_RenderSetClipRect(renderer_, clip);
        return;
    }
    SDL_Rect within = *repainting_;
    // A clip that misses the area becomes an empty rectangle, because passing null would switch
    // clipping off and draw everywhere.
    if (clip && !SDL_IntersectRect(clip, &*repainting_, &within)) within = {0, 0, 0, 0};
    SDL_RenderSetClipRect(renderer_, &within);
}

void SceneRenderer::prepareHiddenArt(const Scene& scene, const art::PixelRect& viewport) {
    art_.prepare(spriteNamesIn(scene));
    // The future stays valid until `drawBackdrop` takes its result, so a second sky is not started
    // while one is waiting.
    if (nextBackground_.valid() || (background_ && sameSize(backgroundSize_, viewport))) return;
    nextBackgroundSize_ = viewport;
    // The worker gets the size by value and touches neither this object nor the renderer; the
    // upload waits for `drawBackdrop`.
    nextBackground_ = std::async(std::launch::async, [w = viewport.w, h = viewport.h] {
        return art::paintSkyBackdrop(w, h);
    });
}

void SceneRenderer::releaseUndrawnArt(const Scene& scene) {
    for (SDL_Texture* released : art_.releaseUndrawn(spriteNamesIn(scene))) {
        if (prescaled_) prescaled_->forget(released);
    }
}

const art::Picture& SceneRenderer::sprite(std::string_view name) {
    return art_.get(name);
}

art::TextureHandle SceneRenderer::emojiTexture() {
    return emoji_.texture();
}

art::PixelRect SceneRenderer::emojiCell(int poolIndex) {
    const SDL_Rect& cell = emoji_.cell(poolIndex);
    return {cell.x, cell.y, cell.w, cell.h};
}

std::optional<art::Picture> SceneRenderer::text(std::string_view text, int pixelSize,
                                                int wrapWidth) {
    const TextTexture* rendered = text_.get(text, pixelSize, wrapWidth);
    if (!rendered) return std::nullopt;
    art::Picture picture;
    picture.texture = rendered->texture;
    picture.width = rendered->width;
    picture.height = rendered->height;
    return picture;
}

void SceneRenderer::clear() {
    applyClip(nullptr);
    SDL_SetRenderDrawColor(renderer_, LETTERBOX.r, LETTERBOX.g, LETTERBOX.b, LETTERBOX.a);
    if (!prescaled_) {
        SDL_RenderClear(renderer_);
        return;
    }
    // The painter covers the viewport with opaque pixels; clearing it too
    // would cost the software renderer a write of the whole screen a frame.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const art::PixelRect& v = viewport_;
    // Top and bottom bars run the full width and the side bars fill the height between them. For
    // an 800x600 viewport at (100, 0) in a 1000x600 output, the first two have no height and are
    // skipped, and the sides are 100 wide each.
    const SDL_Rect bars[] = {{0, 0, w, v.y},
                             {0, v.y + v.h, w, h - (v.y + v.h)},
                             {0, v.y, v.x, v.h},
                             {v.x + v.w, v.y, w - (v.x + v.w), v.h}};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    for (const SDL_Rect& bar : bars) {
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
    }
}

// `clip_` keeps the painter's own clip, not narrowed to the area being repainted: `drawPrescaled`
// cuts its pictures by it, so a partial redraw asks for the same cached copies as a full one.
void SceneRenderer::setClip(const art::PixelRect& clip) {
    clip_ = {clip.x, clip.y, clip.w, clip.h};
    applyClip(&clip_);
}

void SceneRenderer::fillRect(Vec2 topLeft, Vec2 size, Color color) {
    const SDL_FRect bar{topLeft.x, topLeft.y, size.x, size.y};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, toByte(color.r), toByte(color.g), toByte(color.b),
                           toByte(color.a));
    SDL_RenderFillRectF(renderer_, &bar);
}

void SceneRenderer::endFrame() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    text_.endFrame();
    if (prescaled_) prescaled_->endFrame();
}

void SceneRenderer::drawBackdrop(const art::PixelRect& v) {
    // Painted once per viewport size and copied unscaled: a gradient drawn
    // as geometry every frame costs the software renderer most of a frame.
    if (!background_ || !sameSize(backgroundSize_, v)) {
        std::optional<art::PixelCanvas> canvas;
        if (nextBackground_.valid()) {
            // This waits if the worker is still painting, and leaves the future invalid, so
            // another size can be prepared later.
            canvas = nextBackground_.get();
            // Painted ahead for a size the window no longer has.
            if (!sameSize(nextBackgroundSize_, v)) canvas.reset();
        }
        if (!canvas) canvas = art::paintSkyBackdrop(v.w, v.h);
        background_ = uploadRgba(renderer_, canvas->rgba().data(), v.w, v.h);
        backgroundSize_ = v;
    }
    const SDL_Rect target{v.x, v.y, v.w, v.h};
    SDL_SetTextureBlendMode(background_.get(), SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, background_.get(), nullptr, &target);
}

bool SceneRenderer::drawPrescaled(const art::Quad& quad, const SDL_FRect& target) {
    if (!prescaled_ || !quad.lasting) return false;
    SDL_Texture* texture = textureOf(quad.texture);
    SDL_Rect source{0, 0, 0, 0};
    if (quad.source) {
        source = {quad.source->x, quad.source->y, quad.source->w, quad.source->h};
    } else {
        SDL_QueryTexture(texture, nullptr, nullptr, &source.w, &source.h);
    }
    // On whole pixels, its edges rounded, so the pixels depend on those alone
    // (see placementShown); only the part the clip shows is scaled: overlays
    // reach far past the viewport.
    const int x = static_cast<int>(std::lround(target.x));
    const int y = static_cast<int>(std::lround(target.y));
    const int w = static_cast<int>(std::lround(target.w));
    const int h = static_cast<int>(std::lround(target.h));
    const int left = std::max(x, clip_.x), top = std::max(y, clip_.y);
    const int right = std::min(x + w, clip_.x + clip_.w);
    const int bottom = std::min(y + h, clip_.y + clip_.h);
    // Nothing of it is visible, so it counts as drawn. A size that rounds to zero ends here too,
    // which keeps the divisions below from dividing by zero.
    if (right <= left || bottom <= top) return true;
    const float perPixelX = static_cast<float>(source.w) / static_cast<float>(w);
    const float perPixelY = static_cast<float>(source.h) / static_cast<float>(h);
    // A 400 wide source drawn 200 wide at x = -50, with a clip from 0 to 100, has 2 source pixels
    // per screen pixel: the part starts at 50 * 2 = 100 and is 200 wide, shown 100 wide. The
    // minimum of 1 keeps a greatly enlarged picture from giving an empty part.
    const SDL_Rect part{
        source.x + static_cast<int>(static_cast<float>(left - x) * perPixelX),
        source.y + static_cast<int>(static_cast<float>(top - y) * perPixelY),
        std::max(1, static_cast<int>(std::lround(static_cast<float>(right - left) * perPixelX))),
        std::max(1, static_cast<int>(std::lround(static_cast<float>(bottom - top) * perPixelY)))};
    const SDL_Rect shown{left, top, right - left, bottom - top};
    SDL_Texture* scaled = prescaled_->get(texture, &part, shown.w, shown.h);
    if (!scaled) return false;
    setModulation(scaled, quad.color, quad.opaque);
    SDL_RenderCopy(renderer_, scaled, nullptr, &shown);
    return true;
}

art::ScreenPlacement SceneRenderer::placementShown(const art::Quad& quad,
                                                   const art::ScreenPlacement& at) const {
    // The pre-scaled path below copies an upright picture to its rounded
    // edges; placed on them already, it draws the same pixels.
    const bool prescaledCopy = prescaled_ && quad.lasting && !quad.uniform && quad.fill == 1;
    return prescaledCopy ? art::onWholePixels(quad, at) : at;
}

void SceneRenderer::drawQuad(const art::Quad& quad, const art::ScreenPlacement& at) {
    if (!quad.texture || quad.color.a <= 0) return;
    const float w = std::abs(at.size.x), h = std::abs(at.size.y);
    if (w < 0.5f || h < 0.5f) return;
    int flip = SDL_FLIP_NONE;
    Vec2 pivot = quad.pivot;
    // A negative size mirrors the picture about its pivot. With a width of -40 and a pivot of 0.25
    // the pivot becomes 0.75, so the left edge lies 30 left of the centre and the right edge 10
    // right of it.
    if (at.size.x < 0) flip |= SDL_FLIP_HORIZONTAL, pivot.x = 1 - pivot.x;
    if (at.size.y < 0) flip |= SDL_FLIP_VERTICAL, pivot.y = 1 - pivot.y;
    const SDL_FRect target{at.centre.x - pivot.x * w, at.centre.y - pivot.y * h, w * quad.fill, h};
    const SDL_FPoint centre{pivot.x * w, pivot.y * h};
    SDL_Texture* texture = textureOf(quad.texture);
    SDL_Rect sourceRect{};
    if (quad.source) sourceRect = {quad.source->x, quad.source->y, quad.source->w, quad.source->h};
    const SDL_Rect* source = quad.source ? &sourceRect : nullptr;
    setModulation(texture, quad.color, quad.opaque);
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
        SDL_RenderCopyF(renderer_, texture, source, &target);
    } else {
        // SDL's angles run clockwise and the placement's the other way, hence the sign.
        if (drawTurned(quad, target, centre, -at.rotation, flip)) return;
        SDL_RenderCopyExF(renderer_, texture, source, &target, -at.rotation, &centre,
                          static_cast<SDL_RendererFlip>(flip));
    }
}

bool SceneRenderer::drawTurned(const art::Quad& quad, const SDL_FRect& target,
                               const SDL_FPoint& centre, float clockwise, int flip) {
    if (!prescaled_ || !quad.lasting) return false;
    const float turns = clockwise / 90.0f;
    const float nearest = std::round(turns);
    if (std::abs(turns - nearest) * 90.0f >= 0.01f) return false;
    // The double remainder brings negative turns into 0 to 3: -90 degrees is -1, which becomes 3.
    const int quarters = ((static_cast<int>(nearest) % 4) + 4) % 4;
    const int width = static_cast<int>(std::lround(target.w));
    const int height = static_cast<int>(std::lround(target.h));
    SDL_Texture* texture = textureOf(quad.texture);
    SDL_Rect source{};
    if (quad.source) source = {quad.source->x, quad.source->y, quad.source->w, quad.source->h};
    // The whole picture is scaled here, not just the part within the clip, so a large one may be
    // refused by the cache and drawn by SDL instead.
    SDL_Texture* turned =
        prescaled_->get(texture, quad.source ? &source : nullptr, width, height, {quarters, flip});
    if (!turned) return false;
    // The picture's corners turned about its pivot.
    const float pivotX = target.x + centre.x, pivotY = target.y + centre.y;
    const float cosine = quarters == 0 ? 1.0f : quarters == 2 ? -1.0f : 0.0f;
    const float sine = quarters == 1 ? 1.0f : quarters == 3 ? -1.0f : 0.0f;
    const auto turnedCorner = [&](float x, float y) {
        return SDL_FPoint{pivotX + (x - pivotX) * cosine - (y - pivotY) * sine,
                          pivotY + (x - pivotX) * sine + (y - pivotY) * cosine};
    };
    // Two opposite corners are enough to place the copy. A 40x20 picture at (0, 0) turned once
    // about (20, 10) has them at (30, -10) and (10, 30), so the copy goes to (10, -10) as 20x40.
    const SDL_FPoint a = turnedCorner(target.x, target.y);
    const SDL_FPoint b = turnedCorner(target.x + target.w, target.y + target.h);
    const bool sideways = quarters % 2 != 0;
    const SDL_Rect shown{static_cast<int>(std::lround(std::min(a.x, b.x))),
                         static_cast<int>(std::lround(std::min(a.y, b.y))),
                         sideways ? height : width, sideways ? width : height};
    setModulation(turned, quad.color, quad.opaque);
    SDL_RenderCopy(renderer_, turned, nullptr, &shown);
    return true;
}

}  // namespace tess::sdl
