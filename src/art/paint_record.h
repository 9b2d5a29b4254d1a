// A frame's drawing, kept as the steps a painter asked of its surface, so a
// back end that keeps its last picture can repaint only where two frames
// differ: a rocket swaying on its tile, a timer's text once a second.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "art/scene_painter.h"

namespace tess::art {

// `at` with an upright, unmirrored quad's edges rounded to whole pixels, for a
// surface that draws such quads so (its placementShown); others as they are.
ScreenPlacement onWholePixels(const Quad& quad, const ScreenPlacement& at);

// Takes a frame's drawing steps and hands the questions about pictures
// (sprites, texts, the emoji atlas) to the surface that will draw them.
class PaintRecord final : public PaintSurface {
  public:
    explicit PaintRecord(PaintSurface& pictures) : pictures_(&pictures) {}

    const Picture& sprite(std::string_view name) override { return pictures_->sprite(name); }
    TextureHandle emojiTexture() override { return pictures_->emojiTexture(); }
    PixelRect emojiCell(int poolIndex) override { return pictures_->emojiCell(poolIndex); }
    std::optional<Picture> text(std::string_view text, int pixelSize, int wrapWidth) override {
        return pictures_->text(text, pixelSize, wrapWidth);
    }
    uint64_t uploadOf(TextureHandle texture) const override { return pictures_->uploadOf(texture); }
    ScreenPlacement placementShown(const Quad& quad, const ScreenPlacement& at) const override {
        return pictures_->placementShown(quad, at);
    }

    void clear() override;
    void drawBackdrop(const PixelRect& viewport) override;
    void setClip(const PixelRect& clip) override;
    void drawQuad(const Quad& quad, const ScreenPlacement& at) override;
    void fillRect(Vec2 topLeft, Vec2 size, Color color) override;
    void endFrame() override {}

    // Forgets the steps, for the next frame's.
    void reset();
    // Draws the steps again onto `target`, then ends its frame; with an
    // area, only the steps that reach into it (the target clips to it).
    void replay(PaintSurface& target, const std::optional<PixelRect>& area = std::nullopt) const;
    // At most MAX_AREAS rectangles of the output (of this size) outside which
    // both frames drew the same pixels; none when they are the same frame.
    static constexpr size_t MAX_AREAS = 8;
    std::vector<PixelRect> changedSince(const PaintRecord& before, PixelRect output) const;

  private:
    struct Clear {
        friend bool operator==(const Clear&, const Clear&) = default;
    };
    struct Backdrop {
        PixelRect viewport;
        friend bool operator==(const Backdrop&, const Backdrop&) = default;
    };
    struct Clip {
        PixelRect clip;
        friend bool operator==(const Clip&, const Clip&) = default;
    };
    struct DrawnQuad {
        Quad quad;
        ScreenPlacement at;
        uint64_t upload;  // so a handle given to another picture never reads as unchanged
        friend bool operator==(const DrawnQuad&, const DrawnQuad&) = default;
    };
    struct Fill {
        Vec2 topLeft;
        Vec2 size;
        Color color;
        friend bool operator==(const Fill&, const Fill&) = default;
    };
    struct Step {
        std::variant<Clear, Backdrop, Clip, DrawnQuad, Fill> what;
        std::optional<PixelRect> clip;  // in force when the step was taken; none: the output
        friend bool operator==(const Step&, const Step&) = default;
    };
    static void addArea(std::vector<PixelRect>& areas, PixelRect added);
    // The output pixels a step may touch.
    static std::optional<PixelRect> reach(const Step& step, const PixelRect& output);

    PaintSurface* pictures_;
    std::vector<Step> steps_;
    std::optional<PixelRect> clip_;
};

}  // namespace tess::art
