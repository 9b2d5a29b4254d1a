// Draws a scene with an SDL renderer: the shared painter decides what goes
// where; this surface keeps its pictures as textures (code-drawn art, the
// emoji atlas, the text cache, all cached so an idle frame allocates nothing)
// and copies the quads.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <future>
#include <optional>
#include <string>

#include "art/paint_record.h"
#include "art/pixel_canvas.h"
#include "art/scene_painter.h"
#include "engine/scene.h"
#include "platform/sdl/art_textures.h"
#include "platform/sdl/emoji_atlas.h"
#include "platform/sdl/scaled_textures.h"
#include "platform/sdl/text_cache.h"

namespace tess::sdl {

struct ArtFiles {
    std::string text = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string emoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    // The baked animal atlas, read ahead; none renders the animals from `emoji`.
    std::future<BakedAtlas> animals;
    // The baked text glyphs, drawn from when `text` cannot be opened.
    std::filesystem::path glyphs;
};

class SceneRenderer final : public art::PaintSurface {
  public:
    SceneRenderer(SDL_Renderer* renderer, ArtFiles files);

    // Draws the scene; false when the picture is as before. The software
    // renderer keeps its last picture and repaints only where this frame's
    // drawing differs from it.
    bool draw(const Scene& scene, const art::PixelRect& viewport);
    // The last picture is lost (a window exposed or resized): the next draw paints it all.
    void forgetShown() { hasShown_ = false; }

    const art::Picture& sprite(std::string_view name) override;
    art::TextureHandle emojiTexture() override;
    art::PixelRect emojiCell(int poolIndex) override;
    std::optional<art::Picture> text(std::string_view text, int pixelSize, int wrapWidth) override;
    void clear() override;
    void drawBackdrop(const art::PixelRect& viewport) override;
    void setClip(const art::PixelRect& clip) override;
    void drawQuad(const art::Quad& quad, const art::ScreenPlacement& at) override;
    art::ScreenPlacement placementShown(const art::Quad& quad,
                                        const art::ScreenPlacement& at) const override;
    void fillRect(Vec2 topLeft, Vec2 size, Color color) override;
    void endFrame() override;

    // Paints ahead, on worker threads, the art of the scene's hidden screens
    // and the sky for the viewport, so the frame that shows them need not.
    // Worth it on screen, once the first frame is up: it costs a few hundred
    // milliseconds of painting.
    void prepareHiddenArt(const Scene& scene, const art::PixelRect& viewport);
    int spritesPaintedWhileDrawing() const { return art_.paintedWhileDrawing(); }
    // Releases the art no drawable asks for any more and that was not drawn
    // since the last call, with its pre-scaled copies: a closed screen's
    // pictures. Call it now and then (once a second), drawn or not.
    void releaseUndrawnArt(const Scene& scene);

  private:
    // The software renderer's path: the visible part from a pre-scaled copy.
    // False when the quad must be drawn as it is.
    bool drawPrescaled(const art::Quad& quad, const SDL_FRect& target);
    // The software renderer's path for right-angle turns and flips: a turned
    // copy at the drawn size. False when the quad must be drawn as it is.
    bool drawTurned(const art::Quad& quad, const SDL_FRect& target, const SDL_FPoint& centre,
                    float clockwise, int flip);

    SDL_Renderer* renderer_;
    art::ScenePainter painter_;
    ArtTextures art_;
    EmojiAtlas emoji_;
    TextCache text_;
    // Only the software renderer gains from pre-scaled copies.
    std::optional<ScaledTextures> prescaled_;
    // Sets the renderer's clip to `clip` (none: the output) within the area being repainted.
    void applyClip(const SDL_Rect* clip);

    SDL_Rect clip_{};
    // The software renderer's frames as drawn, the one on screen and the next.
    art::PaintRecord shown_{*this};
    art::PaintRecord next_{*this};
    bool hasShown_ = false;
    art::PixelRect shownOutput_;
    std::optional<SDL_Rect> repainting_;  // the area a partial redraw is limited to
    art::PixelRect viewport_{};           // of the frame being drawn
    TexturePtr background_;
    art::PixelRect backgroundSize_;
    std::future<art::PixelCanvas> nextBackground_;
    art::PixelRect nextBackgroundSize_;
};

}  // namespace tess::sdl
