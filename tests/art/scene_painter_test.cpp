/*
 * Paints a fixture scene onto a surface that keeps names instead of pixels, then checks what the
 * painter asked for. The surface invents a picture for each requested name, and the painter hands
 * that picture's texture back in a quad, which is matched to its name again. The recorded list and
 * the backdrop flag show when a background lets the painter skip what lies beneath it.
 */
#include "art/scene_painter.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "art/screen_layout.h"
#include "support/canvas_scene.h"

namespace tess::art {
namespace {

// Records what the painter asks for: the backdrop and the pictures drawn, by name.
class RecordingSurface final : public PaintSurface {
  public:
    bool backdrop = false;
    std::vector<std::string> drawn;

    // A picture is made on the first request and kept. Map entries stay in place as others are
    // added, so earlier references and texture handles remain valid.
    const Picture& sprite(std::string_view name) override {
        auto it = pictures_.find(name);
        if (it == pictures_.end()) {
            it = pictures_.emplace(std::string(name), Picture{}).first;
            // The picture's own address serves as its texture handle: distinct for each name and
            // only ever compared here.
            it->second.texture = &it->second;
            it->second.width = it->second.height = 8;
            // The name alone decides this: "opaque_background" counts as opaque, "background" does
            // not.
            it->second.opaque = name.starts_with("opaque");
        }
        return it->second;
    }
    TextureHandle emojiTexture() override { return nullptr; }
    PixelRect emojiCell(int) override { return {}; }
    std::optional<Picture> text(std::string_view, int, int) override { return std::nullopt; }
    void clear() override {}
    void drawBackdrop(const PixelRect&) override { backdrop = true; }
    void setClip(const PixelRect&) override {}
    // Quads carry no name, so the texture is looked up in reverse. A texture that belongs to no
    // stored picture records nothing.
    void drawQuad(const Quad& quad, const ScreenPlacement&) override {
        for (const auto& [name, picture] : pictures_) {
            if (picture.texture == quad.texture) drawn.push_back(name);
        }
    }
    void fillRect(Vec2, Vec2, Color) override {}
    void endFrame() override {}

  private:
    std::map<std::string, Picture, std::less<>> pictures_;
};

// 600 x 960 leaves bars at the sides, while 1080 x 2400 and 333 x 777 leave them above and below.
// The background has to count as covering the viewport at each scale.
TEST(ScenePainter, AnOpaqueBackgroundOverTheViewportHidesWhatLiesUnderIt) {
    // Window sizes of phones and desktop windows, some letterboxed.
    for (const auto& [width, height] :
         {std::pair{540, 960}, {720, 1280}, {1080, 1920}, {600, 960}, {1080, 2400}, {333, 777}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        test::CanvasScene fixture("opaque_background");
        RecordingSurface surface;
        ScenePainter().paint(fixture.scene, fitPortrait(width, height), surface);
        EXPECT_FALSE(surface.backdrop);
        EXPECT_EQ(surface.drawn, (std::vector<std::string>{"opaque_background", "over"}));
    }
}

TEST(ScenePainter, WhatShowsThroughOrBesideTheBackgroundIsDrawn) {
    struct Case {
        const char* what;
        std::string sprite;
        float alpha;
        Vec2 size;
    };
    // Each case breaks one condition and keeps the other two: the art's opacity, the tint's alpha,
    // or the size. At 540 x 960 the scene is drawn at half scale, so a height of 1916 gives 958
    // pixels, 2 too few.
    for (const Case& c : {Case{"see-through art", "background", 1, {1080, 1920}},
                          Case{"faded", "opaque_background", 0.9f, {1080, 1920}},
                          Case{"a pixel short", "opaque_background", 1, {1080, 1916}}}) {
        SCOPED_TRACE(c.what);
        test::CanvasScene fixture(c.sprite);
        fixture.background->color.a = c.alpha;
        fixture.background->size = c.size;
        RecordingSurface surface;
        ScenePainter().paint(fixture.scene, fitPortrait(540, 960), surface);
        EXPECT_TRUE(surface.backdrop);
        EXPECT_EQ(surface.drawn, (std::vector<std::string>{"under", c.sprite, "over"}));
    }
}

}  // namespace
}  // namespace tess::art
