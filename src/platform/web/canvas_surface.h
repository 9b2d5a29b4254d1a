// The shared painter's surface on the page canvas's 2D context. Pictures are
// kept as canvases on the page (the code-drawn art, the sky and the animal
// atlas copied in once, texts from the baked glyphs); a frame's drawing is
// recorded, and the page draws in a single call of commands only the areas
// where it differs from the last frame's (the canvas keeps its picture): at a
// phone's pixel ratio a whole frame is millions of pixels.
// Where the browser composites in software (a headless Chromium), its 2D
// canvas costs a fraction of what WebGL through a software GL driver does.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "art/animal_atlas_file.h"
#include "art/paint_record.h"
#include "platform/web/kept_pictures.h"
#include "platform/web/web_surface.h"
#include "platform/web/web_text.h"

namespace tess::web {

class CanvasSurface final : public WebSurface {
  public:
    CanvasSurface(const art::AnimalAtlas& animals, std::optional<art::GlyphOutlines> glyphs);
    ~CanvasSurface() override;
    CanvasSurface(const CanvasSurface&) = delete;
    CanvasSurface& operator=(const CanvasSurface&) = delete;

    void setOutputSize(int width, int height) override;

    const art::Picture& sprite(std::string_view name) override;
    art::TextureHandle emojiTexture() override;
    art::PixelRect emojiCell(int poolIndex) override;
    std::optional<art::Picture> text(std::string_view text, int pixelSize, int wrapWidth) override;
    uint64_t uploadOf(art::TextureHandle texture) const override;
    void clear() override;
    void drawBackdrop(const art::PixelRect& viewport) override;
    void setClip(const art::PixelRect& clip) override;
    void drawQuad(const art::Quad& quad, const art::ScreenPlacement& at) override;
    void fillRect(Vec2 topLeft, Vec2 size, Color color) override;
    void endFrame() override;

  private:
    // A picture kept on the page; id 0 is none. Ids are used again once
    // freed; the serial tells each upload apart.
    struct Texture {
        int id = 0;
        int width = 0;
        int height = 0;
        uint64_t serial = 0;
    };

    // Turns the recorded steps that reach into an area into the page's
    // commands, clipped to the area.
    class Commands final : public art::PaintSurface {
      public:
        explicit Commands(CanvasSurface& canvas) : canvas_(canvas) {}

        void startArea(const art::PixelRect& area);
        const std::vector<float>& all() const { return commands_; }
        void forget() { commands_.clear(); }

        const art::Picture& sprite(std::string_view name) override { return canvas_.sprite(name); }
        art::TextureHandle emojiTexture() override { return canvas_.emojiTexture(); }
        art::PixelRect emojiCell(int poolIndex) override { return canvas_.emojiCell(poolIndex); }
        std::optional<art::Picture> text(std::string_view text, int pixelSize,
                                         int wrapWidth) override {
            return canvas_.text(text, pixelSize, wrapWidth);
        }
        void clear() override;
        void drawBackdrop(const art::PixelRect& viewport) override;
        void setClip(const art::PixelRect& clip) override;
        void drawQuad(const art::Quad& quad, const art::ScreenPlacement& at) override;
        void fillRect(Vec2 topLeft, Vec2 size, Color color) override;
        void endFrame() override {}

      private:
        void add(std::initializer_list<float> command);

        CanvasSurface& canvas_;
        std::vector<float> commands_;
        art::PixelRect area_;
        art::PixelRect clip_;                // the step's clip within the area
        std::optional<art::PixelRect> set_;  // the clip the commands last set
    };

    static Texture upload(const uint8_t* rgba, int width, int height);
    static void release(Texture& texture);

    int outputWidth_ = 0;
    int outputHeight_ = 0;
    SpriteTextures<Texture> sprites_;
    Texture animals_;
    AnimalCells animalCells_;
    Texture backdrop_;
    TextPictures<Texture> texts_;
    // The frame on the canvas and the one being drawn.
    art::PaintRecord shown_{*this};
    art::PaintRecord next_{*this};
    bool hasShown_ = false;
    art::PixelRect shownOutput_;
    Commands commands_{*this};
    uint64_t frame_ = 0;
};

}  // namespace tess::web
