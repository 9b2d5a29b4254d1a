// Paints a scene onto a back end's surface: the backdrop, then every drawable
// in drawing order, placed through the scene's camera into the portrait
// viewport as textured quads. Which picture a sprite, an image, a text or a
// skeleton shows, where and in which colour, is decided here once for every
// back end; a surface only keeps textures and copies quads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "art/draw_list.h"
#include "art/screen_layout.h"
#include "engine/camera.h"
#include "engine/drawables.h"
#include "engine/scene.h"
#include "engine/scroll_view.h"

namespace tess::art {

// The share of its tile's box an animal fills, inside the tile face.
inline constexpr float EMOJI_SHARE_OF_TILE = 0.8f;

// A back end's texture, opaque to the painter.
using TextureHandle = void*;

struct Picture {
    TextureHandle texture = nullptr;
    int width = 0;
    int height = 0;
    Vec2 pivot{0.5f, 0.5f};
    float extent = 1.0f;
    bool opaque = false;  // every pixel fully covered: copied without blending
    // Every pixel the same colour (shades, overlays): a back end may fill a
    // rectangle instead of copying.
    std::optional<Color> uniform{};
};

// A picture's place on screen.
struct ScreenPlacement {
    Vec2 centre;     // output pixels
    Vec2 size;       // output pixels, negative when flipped
    float rotation;  // degrees counter-clockwise
    friend bool operator==(const ScreenPlacement&, const ScreenPlacement&) = default;
};

struct Quad {
    TextureHandle texture = nullptr;
    std::optional<PixelRect> source{};  // texture pixels; none: the whole texture
    Vec2 pivot{0.5f, 0.5f};
    float fill = 1;  // share of the width shown, from the left
    Color color{};
    // The texture lives as long as the surface (art, emoji), so a back end
    // may keep a pre-scaled copy of it.
    bool lasting = false;
    bool opaque = false;
    std::optional<Color> uniform{};
    friend bool operator==(const Quad&, const Quad&) = default;
};

class PaintSurface {
  public:
    virtual ~PaintSurface() = default;

    virtual const Picture& sprite(std::string_view name) = 0;
    virtual TextureHandle emojiTexture() = 0;
    // The atlas cell of a pool index; an index out of range gets cell 0.
    virtual PixelRect emojiCell(int poolIndex) = 0;
    // A text wrapped at wrapWidth pixels; none when no font can render it.
    virtual std::optional<Picture> text(std::string_view text, int pixelSize, int wrapWidth) = 0;
    // Tells apart the pictures a handle has stood for: a surface that gives a
    // freed picture's handle to another numbers each upload.
    virtual uint64_t uploadOf(TextureHandle) const { return 0; }
    // Where the surface puts a quad asked for at `at`: one that rounds some
    // quads' edges to whole pixels says so, so that two frames it would draw
    // alike compare alike.
    virtual ScreenPlacement placementShown(const Quad&, const ScreenPlacement& at) const {
        return at;
    }

    virtual void clear() = 0;
    virtual void drawBackdrop(const PixelRect& viewport) = 0;
    virtual void setClip(const PixelRect& clip) = 0;
    virtual void drawQuad(const Quad& quad, const ScreenPlacement& at) = 0;
    virtual void fillRect(Vec2 topLeft, Vec2 size, Color color) = 0;
    virtual void endFrame() = 0;
};

class ScenePainter {
  public:
    void paint(const Scene& scene, const PixelRect& viewport, PaintSurface& surface);

  private:
    struct View {
        const Camera* camera;
        PixelRect viewport;
        float pixelsPerUnit;
        double time;
        PaintSurface* surface;
    };

    ScreenPlacement place(const DrawItem& item, const View& view) const;
    void drawItem(const DrawItem& item, const View& view);
    // The screen rectangle a scroll view's contents are drawn in; the viewport without one.
    PixelRect clipRect(const ScrollView* scrollView, const View& view) const;
    // An opaque, upright picture over the whole viewport: nothing under it shows.
    bool hidesViewport(const DrawItem& item, const View& view);
    void drawSprite(const DrawItem& item, const ScreenPlacement& at, const View& view);
    void drawImage(const DrawItem& item, const ScreenPlacement& at, const View& view);
    // A text centred on `at`, wrapped at wrapWidth pixels, rendered at
    // pixelSize and then scaled (animated texts keep one texture while they grow).
    void drawText(std::string_view text, Color color, const ScreenPlacement& at, int pixelSize,
                  int wrapWidth, float scale, const View& view);
    void drawSkeleton(const DrawItem& item, const ScreenPlacement& at, const View& view);
    // The largest size up to pixelSize at which the text, wrapped at the
    // box's width, fits the box; remembered, as labels rarely change.
    int fittedTextSize(std::string_view text, int pixelSize, Vec2 box, const View& view);

    DrawList drawList_;
    std::unordered_map<std::string, int> fittedSizes_;
};

}  // namespace tess::art
