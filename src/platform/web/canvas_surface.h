// The shared painter's surface on the page canvas's 2D context. Pictures are
// kept as canvases on the page (the code-drawn art, the sky and the animal
// atlas copied in once, texts from the baked glyphs); a frame's quads are
// gathered into one list of commands, and the page draws in a single call
// only the parts of them that differ from the last frame (the canvas keeps its
// picture): at a phone's pixel ratio a whole frame is millions of pixels.
// Where the browser composites in software (a headless Chromium), its 2D
// canvas costs a fraction of what WebGL through a software GL driver does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "art/animal_atlas_file.h"
#include "platform/shared/frame_damage.h"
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

    // One quad or fill among the frame's commands, with its clip and the
    // pixels it may touch.
    struct Draw {
        size_t offset;
        size_t count;
        art::PixelRect clip;
        art::PixelRect bounds;
    };

    static Texture upload(const uint8_t* rgba, int width, int height);
    static void release(Texture& texture);
    void addDraw(std::initializer_list<float> command, uint64_t picture,
                 const art::PixelRect& bounds);
    void drawChanged();

    int outputWidth_ = 0;
    int outputHeight_ = 0;
    SpriteTextures<Texture> sprites_;
    Texture animals_;
    AnimalCells animalCells_;
    Texture backdrop_;
    TextPictures<Texture> texts_;
    std::vector<float> commands_;
    std::vector<Draw> draws_;
    art::PixelRect clip_;
    std::string identity_;
    platform::FrameDamage damage_;
    std::vector<float> changed_;
    uint64_t frame_ = 0;
};

}  // namespace tess::web
