/*
 * Records a frame's quads and fills as plain floats and sends the page only those needed to
 * repaint what changed. clear() starts a frame, the draw calls go through addDraw(), which stores
 * the command and reports it to damage_, and endFrame() replays the commands that reach the
 * changed regions in one canvas_draw() call. The canvas keeps its pixels between frames, so the
 * rest stays as drawn. Pictures live on the page's side under ids until picture_free(); id 0 is no
 * picture.
 */
#include "platform/web/canvas_surface.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "art/sky_backdrop.h"
#include "platform/web/quad_corners.h"

namespace tess::web {
namespace {

constexpr Color LETTERBOX{18 / 255.0f, 14 / 255.0f, 36 / 255.0f, 1};

// The commands of a frame, as floats: a kind, then its values.
enum Command : int {
    // canvas_draw() tests these kinds as bare numbers and steps over each command by a fixed
    // length, 5, 16 and 9 floats with the kind included; a new layout has to be changed there too.
    CLIP = 0,  // x, y, w, h
    QUAD = 1,  // picture, source x, y, w, h, transform a-f, alpha, tint r, g, b
    FILL = 2,  // x, y, w, h, r, g, b, a
};

// (EM_JS bodies lose their backslashes: no escapes in them.)
// The page's side: its pictures by id, tinted copies of them, and the drawing.
// A tint multiplies a picture's colours; the 2D context cannot, so each tint in
// use is a copy of the picture's part drawn, in colours rounded to 1/64, kept
// while it is drawn.
// clang-format off
EM_JS(void, canvas_open, (), {
    // A context the browser dropped comes back blank: the next frame is drawn whole.
    Module.tessCanvasBlank = false;
    Module.canvas.addEventListener("contextrestored", () => { Module.tessCanvasBlank = true; });
    Module.tessPictures = [null];
    Module.tessFreePictures = [];
    Module.tessTints = [];
    Module.tessContext = Module.canvas.getContext("2d", {alpha : false});
    Module.tessNewCanvas = (width, height) => {
        if (typeof OffscreenCanvas !== "undefined") return new OffscreenCanvas(width, height);
        const canvas = document.createElement("canvas");
        canvas.width = width;
        canvas.height = height;
        return canvas;
    };
    Module.tessKeepPicture = (canvas) => {
        const id = Module.tessFreePictures.length ? Module.tessFreePictures.pop()
                                                  : Module.tessPictures.length;
        Module.tessPictures[id] = canvas;
        return id;
    };
    Module.tessTinted = (id, sx, sy, sw, sh, r, g, b, frame) => {
        const key = sx + "," + sy + "," + sw + "," + sh + ":" + r + "," + g + "," + b;
        const tints = Module.tessTints[id] || (Module.tessTints[id] = new Map());
        let kept = tints.get(key);
        if (!kept) {
            const width = Math.max(1, Math.ceil(sw)), height = Math.max(1, Math.ceil(sh));
            const canvas = Module.tessNewCanvas(width, height);
            const context = canvas.getContext("2d");
            const picture = Module.tessPictures[id];
            context.drawImage(picture, sx, sy, sw, sh, 0, 0, sw, sh);
            // Multiply gives the tint: level 32 becomes 127.5 of 255, about half. The fill also
            // colours the transparent parts, so the picture is drawn again with destination-in,
            // which keeps colour only where the picture has alpha.
            context.globalCompositeOperation = "multiply";
            context.fillStyle = "rgb(" + r * 255 / 64 + "," + g * 255 / 64 + "," + b * 255 / 64 + ")";
            context.fillRect(0, 0, width, height);
            context.globalCompositeOperation = "destination-in";
            context.drawImage(picture, sx, sy, sw, sh, 0, 0, sw, sh);
            kept = {canvas : canvas, used : frame};
            tints.set(key, kept);
        }
        kept.used = frame;
        return kept.canvas;
    };
});

EM_JS(int, canvas_was_blanked, (), {
    const blank = Module.tessCanvasBlank;
    Module.tessCanvasBlank = false;
    return blank ? 1 : 0;
});

// The typed array constructor copies the bytes out of the module's memory, so the caller may free
// or reuse them after the call.
EM_JS(int, picture_from_rgba, (const uint8_t* rgba, int width, int height), {
    const canvas = Module.tessNewCanvas(width, height);
    const pixels = new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + width * height * 4));
    canvas.getContext("2d").putImageData(new ImageData(pixels, width, height), 0, 0);
    return Module.tessKeepPicture(canvas);
});

// The tinted copies go with their picture; left behind, they could be shown for the next picture
// given this id.
EM_JS(void, picture_free, (int id), {
    if (!Module.tessPictures || !Module.tessPictures[id]) return;
    Module.tessPictures[id] = null;
    delete Module.tessTints[id];
    Module.tessFreePictures.push(id);
});

EM_JS(void, canvas_draw, (const float* commands, int count, double frame), {
    const context = Module.tessContext;
    const f = HEAPF32;
    let at = commands >> 2;
    const end = at + count;
    context.save();
    while (at < end) {
        const kind = f[at];
        if (kind === 0) {
            // A canvas clip can only shrink, so the old one is undone by going back to the saved
            // state. That also resets the transform a quad left behind, so the rectangle is read
            // in plain pixels.
            context.restore();
            context.save();
            context.beginPath();
            context.rect(f[at + 1], f[at + 2], f[at + 3], f[at + 4]);
            context.clip();
            at += 5;
        } else if (kind === 1) {
            const id = f[at + 1];
            let picture = Module.tessPictures[id];
            let sx = f[at + 2], sy = f[at + 3];
            const sw = f[at + 4], sh = f[at + 5];
            const r = f[at + 13], g = f[at + 14], b = f[at + 15];
            // Level 64 in each channel is full colour and needs no copy. A tinted copy holds just
            // the source part, so reading then starts at its corner.
            if (r !== 64 || g !== 64 || b !== 64) {
                picture = Module.tessTinted(id, sx, sy, sw, sh, r, g, b, frame);
                sx = 0;
                sy = 0;
            }
            context.globalAlpha = f[at + 12];
            context.setTransform(f[at + 6], f[at + 7], f[at + 8], f[at + 9], f[at + 10], f[at + 11]);
            // The picture is drawn into the unit square, which the transform carries onto the
            // quad; size, turn and mirroring are all in its six numbers.
            if (picture) context.drawImage(picture, sx, sy, sw, sh, 0, 0, 1, 1);
            at += 16;
        } else {
            context.setTransform(1, 0, 0, 1, 0, 0);
            context.globalAlpha = 1;
            context.fillStyle = "rgba(" + f[at + 5] * 255 + "," + f[at + 6] * 255 + "," +
                                f[at + 7] * 255 + "," + f[at + 8] + ")";
            context.fillRect(f[at + 1], f[at + 2], f[at + 3], f[at + 4]);
            at += 9;
        }
    }
    context.restore();
    if (frame % 60 === 0) {
        // A copy last used in frame 10 stays at frame 120, 110 frames on, and goes at 180. An
        // unchanged picture is not sent again, so its copy may go while it is still on screen; the
        // next redraw makes a new one.
        for (const tints of Module.tessTints) {
            if (!tints) continue;
            tints.forEach((kept, key) => {
                if (frame - kept.used > 120) tints.delete(key);
            });
        }
    }
});
// clang-format on

float tintLevel(float channel) {
    // Steps of 1/64 let close colours share one tinted copy: 0.5 and 0.505 both give 32.
    return std::round(std::clamp(channel, 0.0f, 1.0f) * 64);
}

// Whole pixels around a shape, with one more on each side for the smoothing
// of its edges.
art::PixelRect pixelsAround(float left, float top, float right, float bottom) {
    // From 10.2 to 20.5 this gives x 9 and width 13, so pixels 9 to 21.
    const int x = static_cast<int>(std::floor(left)) - 1;
    const int y = static_cast<int>(std::floor(top)) - 1;
    return {x, y, static_cast<int>(std::ceil(right)) + 1 - x,
            static_cast<int>(std::ceil(bottom)) + 1 - y};
}

}  // namespace

CanvasSurface::CanvasSurface(const art::AnimalAtlas& animals,
                             std::optional<art::GlyphOutlines> glyphs)
    : animalCells_(animals), texts_(std::move(glyphs)) {
    // Has to come before the first upload, as it sets up the picture list and the helpers that
    // picture_from_rgba() uses.
    canvas_open();
    animals_ = upload(animals.rgba.data(), animals.width, animals.height);
}

CanvasSurface::~CanvasSurface() {
    sprites_.forEach([](Texture& texture) { release(texture); });
    texts_.forEachTexture(release);
    release(animals_);
    release(backdrop_);
}

CanvasSurface::Texture CanvasSurface::upload(const uint8_t* rgba, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    // Picture ids are used again after a free, so an id alone cannot tell a new picture from an
    // old one; this count can. It starts at 1, leaving 0 for fills.
    static uint64_t uploads = 0;
    return {picture_from_rgba(rgba, width, height), width, height, ++uploads};
}

void CanvasSurface::release(Texture& texture) {
    if (texture.id) picture_free(texture.id);
    texture = {};
}

void CanvasSurface::setOutputSize(int width, int height) {
    outputWidth_ = width;
    outputHeight_ = height;
}

const art::Picture& CanvasSurface::sprite(std::string_view name) {
    return sprites_.find(name, upload);
}

art::TextureHandle CanvasSurface::emojiTexture() {
    return &animals_;
}

art::PixelRect CanvasSurface::emojiCell(int poolIndex) {
    return animalCells_.at(poolIndex);
}

std::optional<art::Picture> CanvasSurface::text(std::string_view text, int pixelSize,
                                                int wrapWidth) {
    return texts_.picture(text, pixelSize, wrapWidth, upload);
}

void CanvasSurface::clear() {
    commands_.clear();
    draws_.clear();
    clip_ = {0, 0, outputWidth_, outputHeight_};
    damage_.begin(outputWidth_, outputHeight_);
    // Opaque and first, so a redrawn region starts from a solid colour instead of its old pixels.
    fillRect({0, 0}, {static_cast<float>(outputWidth_), static_cast<float>(outputHeight_)},
             LETTERBOX);
}

void CanvasSurface::drawBackdrop(const art::PixelRect& v) {
    if (backdrop_.width != v.w || backdrop_.height != v.h) {
        release(backdrop_);
        const art::PixelCanvas canvas = art::paintSkyBackdrop(v.w, v.h);
        backdrop_ = upload(canvas.rgba().data(), v.w, v.h);
    }
    art::Quad quad;
    quad.texture = &backdrop_;
    quad.pivot = {0, 0};
    quad.color = {1, 1, 1, 1};
    drawQuad(quad, {{static_cast<float>(v.x), static_cast<float>(v.y)},
                    {static_cast<float>(v.w), static_cast<float>(v.h)},
                    0});
}

void CanvasSurface::setClip(const art::PixelRect& clip) {
    clip_ = clip;
}

void CanvasSurface::addDraw(std::initializer_list<float> command, uint64_t picture,
                            const art::PixelRect& bounds) {
    // Draws clipped away entirely are dropped, so those kept have a non-empty area inside their
    // clip, which drawChanged() relies on.
    const art::PixelRect touched = platform::overlap(bounds, clip_);
    if (touched.w <= 0 || touched.h <= 0) return;
    // Stored before the insert, while commands_.size() is still where this command will start; an
    // index stays right when the vector grows.
    draws_.push_back({commands_.size(), command.size(), clip_, touched});
    commands_.insert(commands_.end(), command);
    // What tells this draw's pixels apart: the command, the upload behind its
    // picture id, and its clip.
    identity_.assign(reinterpret_cast<const char*>(std::data(command)),
                     command.size() * sizeof(float));
    identity_.append(reinterpret_cast<const char*>(&picture), sizeof picture);
    identity_.append(reinterpret_cast<const char*>(&clip_), sizeof clip_);
    damage_.add(identity_, touched);
}

void CanvasSurface::drawQuad(const art::Quad& quad, const art::ScreenPlacement& at) {
    if (!quad.texture) return;
    const Texture& texture = *static_cast<const Texture*>(quad.texture);
    if (!texture.id) return;
    const auto placed = placeQuad(quad, at, texture.width, texture.height);
    if (!placed) return;
    // The unit square onto the quad, from the corner showing the source's top left.
    const int column = placed->u0 <= placed->u1 ? 0 : 1;
    const int row = placed->v0 <= placed->v1 ? 0 : 1;
    // Corners run around the quad: 0 and 1 along one row, 3 and 2 along the other. With u0 = 1 and
    // u1 = 0, column is 1, so origin is corner 1 and across is corner 0: the picture is mirrored
    // by the transform, without a negative source width.
    auto corner = [&](int c, int r) { return placed->corners[r == 0 ? c : 3 - c]; };
    const Vec2 origin = corner(column, row);
    const Vec2 across = corner(1 - column, row);
    const Vec2 down = corner(column, 1 - row);
    const float w = static_cast<float>(texture.width), h = static_cast<float>(texture.height);
    const float u = std::min(placed->u0, placed->u1), v = std::min(placed->v0, placed->v1);
    const float du = std::abs(placed->u1 - placed->u0), dv = std::abs(placed->v1 - placed->v0);
    float left = origin.x, top = origin.y, right = origin.x, bottom = origin.y;
    for (const Vec2& c : placed->corners) {
        left = std::min(left, c.x), top = std::min(top, c.y);
        right = std::max(right, c.x), bottom = std::max(bottom, c.y);
    }
    // The differences from origin are the transform's columns: (1, 0) lands on across, (0, 1) on
    // down. Source sizes are held to at least one pixel, as a canvas draws nothing from an empty
    // source.
    addDraw({static_cast<float>(QUAD), static_cast<float>(texture.id), u * w, v * h,
             std::max(du * w, 1.0f), std::max(dv * h, 1.0f), across.x - origin.x,
             across.y - origin.y, down.x - origin.x, down.y - origin.y, origin.x, origin.y,
             std::clamp(quad.color.a, 0.0f, 1.0f), tintLevel(quad.color.r), tintLevel(quad.color.g),
             tintLevel(quad.color.b)},
            texture.serial, pixelsAround(left, top, right, bottom));
}

void CanvasSurface::fillRect(Vec2 topLeft, Vec2 size, Color color) {
    if (color.a <= 0) return;
    addDraw({static_cast<float>(FILL), topLeft.x, topLeft.y, size.x, size.y,
             std::clamp(color.r, 0.0f, 1.0f), std::clamp(color.g, 0.0f, 1.0f),
             std::clamp(color.b, 0.0f, 1.0f), std::clamp(color.a, 0.0f, 1.0f)},
            0, pixelsAround(topLeft.x, topLeft.y, topLeft.x + size.x, topLeft.y + size.y));
}

// Each changed region gets the draws that reach into it, in order, clipped to it.
void CanvasSurface::drawChanged() {
    // Asked before finish(), so a lost picture is redrawn whole in this same frame.
    if (canvas_was_blanked()) damage_.invalidate();
    changed_.clear();
    for (const art::PixelRect& region : damage_.finish()) {
        // Starts empty, which no kept draw's clip can equal, so the first draw in each region
        // writes a clip command; later ones do so only when their clip differs.
        art::PixelRect clip{};
        for (const Draw& draw : draws_) {
            const art::PixelRect reach = platform::overlap(draw.bounds, region);
            if (reach.w <= 0 || reach.h <= 0) continue;
            // Commands are replayed whole and cut by the clip alone, so a large quad reaching into
            // two regions is sent once for each.
            const art::PixelRect drawClip = platform::overlap(draw.clip, region);
            if (!(drawClip == clip)) {
                clip = drawClip;
                changed_.insert(changed_.end(),
                                {static_cast<float>(CLIP), static_cast<float>(clip.x),
                                 static_cast<float>(clip.y), static_cast<float>(clip.w),
                                 static_cast<float>(clip.h)});
            }
            const auto command = commands_.begin() + static_cast<std::ptrdiff_t>(draw.offset);
            changed_.insert(changed_.end(), command,
                            command + static_cast<std::ptrdiff_t>(draw.count));
        }
    }
    if (!changed_.empty()) {
        canvas_draw(changed_.data(), static_cast<int>(changed_.size()),
                    static_cast<double>(frame_));
    }
}

void CanvasSurface::endFrame() {
    // Sent before the text cache lets pictures go, as the commands still name them by id.
    drawChanged();
    ++frame_;
    texts_.endFrame(release);
}

}  // namespace tess::web
