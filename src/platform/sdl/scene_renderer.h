// Draws a scene with an SDL renderer: the background, then every drawable in
// drawing order, placed through the scene's camera into the portrait viewport.
// Sprites and images come from the code-drawn art, animals from the emoji
// atlas, texts from the text cache; all textures are cached, so an idle frame
// allocates nothing.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "engine/camera.h"
#include "engine/scene.h"
#include "platform/sdl/art_textures.h"
#include "platform/sdl/draw_list.h"
#include "platform/sdl/emoji_atlas.h"
#include "platform/sdl/pixel_canvas.h"
#include "platform/sdl/scaled_textures.h"
#include "platform/sdl/screen_layout.h"
#include "platform/sdl/skeleton_looks.h"
#include "platform/sdl/text_cache.h"

namespace tess::sdl {

struct FontPaths {
    std::string text = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string emoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
};

// A picture's place on screen.
struct ScreenPlacement {
    Vec2 centre;     // output pixels
    Vec2 size;       // output pixels, negative when flipped
    float rotation;  // degrees counter-clockwise
};

class SceneRenderer {
  public:
    SceneRenderer(SDL_Renderer* renderer, const FontPaths& fonts);

    void draw(const Scene& scene, const PixelRect& viewport);

  private:
    struct View {
        const Camera* camera;
        PixelRect viewport;
        float pixelsPerUnit;
        double time;
    };
    struct Quad {
        SDL_Texture* texture = nullptr;
        const SDL_Rect* source = nullptr;
        Vec2 pivot{0.5f, 0.5f};
        float fill = 1;
        Color color{};
        // The texture lives as long as the renderer (art, emoji), so a
        // pre-scaled copy of it can be kept.
        bool lasting = false;
        // No pixel of the texture is translucent: drawn at full alpha it
        // needs no blending, which the software renderer does pixel by pixel.
        bool opaque = false;
        std::optional<Color> uniform{};  // see ArtTexture
    };

    ScreenPlacement place(const DrawItem& item, const View& view) const;
    void drawItem(const DrawItem& item, const View& view);
    // Limits drawing to the viewport, and to a scroll view's window within it.
    void setClip(const ScrollView* scrollView, const View& view);
    // The screen rectangle a scroll view's contents are drawn in; the viewport without one.
    SDL_Rect clipRect(const ScrollView* scrollView, const View& view) const;
    // An opaque, upright picture over the whole viewport: nothing under it shows.
    bool hidesViewport(const DrawItem& item, const View& view);
    void drawSprite(const DrawItem& item, const ScreenPlacement& at);
    void drawImage(const DrawItem& item, const ScreenPlacement& at);
    // A text centred on `at`, wrapped at wrapWidth pixels, rendered at
    // pixelSize and then scaled (animated texts keep one texture while they grow).
    void drawText(std::string_view text, Color color, const ScreenPlacement& at, int pixelSize,
                  int wrapWidth, float scale);
    void drawSkeleton(const DrawItem& item, const ScreenPlacement& at, const View& view);
    void drawQuad(const Quad& quad, const ScreenPlacement& at);
    // The software renderer's path: the visible part from a pre-scaled copy.
    // False when the quad must be drawn as it is.
    bool drawPrescaled(const Quad& quad, const SDL_FRect& target);
    void drawBackground(const PixelRect& viewport);

    SDL_Renderer* renderer_;
    ArtTextures art_;
    EmojiAtlas emoji_;
    TextCache text_;
    DrawList drawList_;
    // Only the software renderer gains from pre-scaled copies.
    std::optional<ScaledTextures> prescaled_;
    SDL_Rect clip_{};
    const ScrollView* clipView_ = nullptr;
    TexturePtr background_;
    PixelRect backgroundSize_;
};

}  // namespace tess::sdl
