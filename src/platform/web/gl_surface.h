// The shared painter's surface on WebGL: pictures become textures (the
// code-drawn art and the sky painted once, the animal atlas loaded once,
// texts drawn from the baked glyphs as the desktop lays them out). A frame's
// quads are kept in one vertex array, uploaded once at its end and drawn in
// runs of one texture, clip and blending each: software GL pays dearly for
// every upload and draw call. An idle frame allocates nothing once every text
// on screen is cached.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <string>
#include <vector>

#include "art/animal_atlas_file.h"
#include "platform/web/kept_pictures.h"
#include "platform/web/web_surface.h"
#include "platform/web/web_text.h"

namespace tess::web {

class GlSurface final : public WebSurface {
  public:
    // Without glyphs every text is left to the painter's placeholder bars.
    GlSurface(const art::AnimalAtlas& animals, std::optional<art::GlyphOutlines> glyphs);
    ~GlSurface() override;
    GlSurface(const GlSurface&) = delete;
    GlSurface& operator=(const GlSurface&) = delete;

    // The drawing buffer's size in pixels, set before each frame.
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
    struct Texture {
        GLuint id = 0;
        int width = 0;
        int height = 0;
    };
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
    };

    // Quads in a row that share a texture, a clip and whether they blend.
    struct Run {
        GLuint texture = 0;
        art::PixelRect clip;
        bool blend = true;
        GLint first = 0;
        GLsizei count = 0;
    };

    Texture upload(const uint8_t* rgba, int width, int height);
    void appendQuad(const Texture& texture, const Vec2 corners[4], float u0, float v0, float u1,
                    float v1, Color color, bool blend);
    void drawRuns();

    GLuint program_ = 0;
    GLuint buffer_ = 0;
    GLint viewSizeUniform_ = -1;
    int outputWidth_ = 0;
    int outputHeight_ = 0;
    SpriteTextures<Texture> sprites_;
    Texture animals_;
    AnimalCells animalCells_;
    Texture white_;
    Texture backdrop_;
    TextPictures<Texture> texts_;
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    art::PixelRect clip_;
};

}  // namespace tess::web
