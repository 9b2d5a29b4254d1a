#include "art/paint_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace tess::art {
namespace {

constexpr int SIZE = 64;
const PixelRect OUTPUT{0, 0, SIZE, SIZE};

// A tiny raster that keeps its picture between frames, as the software
// renderer's window does: each pixel holds the texture drawn last on it. A
// repaint limited to an area touches nothing outside it.
class KeptPicture final : public PaintSurface {
  public:
    std::array<intptr_t, SIZE * SIZE> pixels{};
    std::optional<PixelRect> limit;

    const Picture& sprite(std::string_view) override { return picture_; }
    TextureHandle emojiTexture() override { return nullptr; }
    PixelRect emojiCell(int) override { return {}; }
    std::optional<Picture> text(std::string_view, int, int) override { return std::nullopt; }
    void clear() override {
        clip_.reset();
        fill(OUTPUT, -1);
    }
    void drawBackdrop(const PixelRect& viewport) override { fill(viewport, -2); }
    void setClip(const PixelRect& clip) override { clip_ = clip; }
    void drawQuad(const Quad& quad, const ScreenPlacement& at) override {
        const int w = static_cast<int>(std::lround(std::abs(at.size.x) * quad.fill));
        const int h = static_cast<int>(std::lround(std::abs(at.size.y)));
        const int x =
            static_cast<int>(std::lround(at.centre.x - quad.pivot.x * std::abs(at.size.x)));
        const int y = static_cast<int>(std::lround(at.centre.y - quad.pivot.y * h));
        fill({x, y, w, h}, reinterpret_cast<intptr_t>(quad.texture));
    }
    void fillRect(Vec2 topLeft, Vec2 size, Color) override {
        fill({static_cast<int>(topLeft.x), static_cast<int>(topLeft.y), static_cast<int>(size.x),
              static_cast<int>(size.y)},
             -3);
    }
    void endFrame() override {}

  private:
    static bool inside(const PixelRect& r, int x, int y) {
        return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h;
    }
    void fill(const PixelRect& r, intptr_t value) {
        for (int y = std::max(0, r.y); y < std::min(SIZE, r.y + r.h); ++y) {
            for (int x = std::max(0, r.x); x < std::min(SIZE, r.x + r.w); ++x) {
                if (clip_ && !inside(*clip_, x, y)) continue;
                if (limit && !inside(*limit, x, y)) continue;
                pixels[y * SIZE + x] = value;
            }
        }
    }
    Picture picture_;
    std::optional<PixelRect> clip_;
};

struct Drawn {
    intptr_t texture;
    float x, y, w, h;
};

// One frame as a painter draws it: clear, backdrop, a scroll view's clip
// around the last quads, and the quads in order.
void paintFrame(PaintSurface& surface, const std::vector<Drawn>& quads) {
    surface.clear();
    surface.setClip(OUTPUT);
    surface.drawBackdrop(OUTPUT);
    for (size_t i = 0; i < quads.size(); ++i) {
        if (i + 2 == quads.size()) surface.setClip({8, 8, 40, 40});
        Quad quad;
        quad.texture = reinterpret_cast<TextureHandle>(quads[i].texture);
        surface.drawQuad(quad, {{quads[i].x, quads[i].y}, {quads[i].w, quads[i].h}, 0});
    }
    surface.endFrame();
}

// Pictures the frame after `before` twice: drawn whole, and repainted only
// in the areas the record names over the picture `before` left.
void expectRepaintMatches(const std::vector<Drawn>& before, const std::vector<Drawn>& after) {
    KeptPicture kept, whole;
    PaintRecord shown(kept), next(kept);
    paintFrame(shown, before);
    shown.replay(kept);
    paintFrame(next, after);
    for (const PixelRect& area : next.changedSince(shown, OUTPUT)) {
        kept.limit = area;
        next.replay(kept, area);
    }
    paintFrame(whole, after);
    EXPECT_EQ(kept.pixels, whole.pixels);
}

TEST(PaintRecord, sameFrameChangesNothing) {
    KeptPicture surface;
    PaintRecord a(surface), b(surface);
    const std::vector<Drawn> quads{{7, 20, 20, 10, 10}, {8, 40, 40, 6, 6}};
    paintFrame(a, quads);
    paintFrame(b, quads);
    EXPECT_TRUE(b.changedSince(a, OUTPUT).empty());
}

TEST(PaintRecord, aMovedQuadRepaintsOnlyWhereItWasAndIs) {
    KeptPicture surface;
    PaintRecord a(surface), b(surface);
    paintFrame(a, {{8, 50, 50, 6, 6}, {7, 10, 10, 6, 6}, {9, 30, 30, 4, 4}});
    paintFrame(b, {{8, 52, 50, 6, 6}, {7, 10, 10, 6, 6}, {9, 30, 30, 4, 4}});
    const std::vector<PixelRect> areas = b.changedSince(a, OUTPUT);
    ASSERT_EQ(areas.size(), 1u);
    // Both places of the moved quad, within a few pixels, and not the others.
    EXPECT_LE(areas[0].x, 47);
    EXPECT_GE(areas[0].x + areas[0].w, 55);
    EXPECT_LT(areas[0].w * areas[0].h, 16 * 16);
    EXPECT_GT(areas[0].x, 13);
}

TEST(PaintRecord, aTurnedQuadReachesItsTurnedCorners) {
    KeptPicture surface;
    PaintRecord a(surface), b(surface);
    Quad quad;
    quad.texture = reinterpret_cast<TextureHandle>(intptr_t{5});
    a.drawQuad(quad, {{32, 32}, {20, 4}, 0});
    b.drawQuad(quad, {{32, 32}, {20, 4}, 90});
    const std::vector<PixelRect> areas = b.changedSince(a, OUTPUT);
    ASSERT_EQ(areas.size(), 1u);
    // Upright it spans x 22..42; turned a quarter, y 22..42.
    EXPECT_LE(areas[0].x, 22);
    EXPECT_LE(areas[0].y, 22);
    EXPECT_GE(areas[0].x + areas[0].w, 42);
    EXPECT_GE(areas[0].y + areas[0].h, 42);
}

TEST(PaintRecord, manyScatteredChangesStayWithinTheAreaLimit) {
    std::vector<Drawn> before, after;
    for (int i = 0; i < 30; ++i) {
        before.push_back({i + 10, static_cast<float>(4 + (i * 13) % 56),
                          static_cast<float>(4 + (i * 29) % 56), 3, 3});
        after.push_back(before.back());
        after.back().texture += 100;
    }
    KeptPicture surface;
    PaintRecord a(surface), b(surface);
    paintFrame(a, before);
    paintFrame(b, after);
    EXPECT_LE(b.changedSince(a, OUTPUT).size(), PaintRecord::MAX_AREAS);
    expectRepaintMatches(before, after);
}

// Random frames and their edits (a quad moved, retextured, added, taken
// away, raised over the others): the repaint shows what a whole redraw does.
TEST(PaintRecord, repaintingTheChangedAreasDrawsTheWholeFrame) {
    std::mt19937 random(12);
    const auto uniform = [&random](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    for (int round = 0; round < 300; ++round) {
        std::vector<Drawn> before;
        for (int i = uniform(1, 12); i > 0; --i) {
            before.push_back({uniform(1, 5), static_cast<float>(uniform(-4, 68)),
                              static_cast<float>(uniform(-4, 68)),
                              static_cast<float>(uniform(1, 20)),
                              static_cast<float>(uniform(1, 20))});
        }
        std::vector<Drawn> after = before;
        for (int edits = uniform(1, 3); edits > 0; --edits) {
            const size_t at = static_cast<size_t>(uniform(0, static_cast<int>(after.size()) - 1));
            switch (uniform(0, 4)) {
                case 0:
                    after[at].x += static_cast<float>(uniform(-6, 6));
                    break;
                case 1:
                    after[at].texture = uniform(1, 5);
                    break;
                case 2:
                    after.insert(after.begin() + static_cast<std::ptrdiff_t>(at),
                                 {9, static_cast<float>(uniform(0, 64)),
                                  static_cast<float>(uniform(0, 64)), 5, 5});
                    break;
                case 3:
                    if (after.size() > 1)
                        after.erase(after.begin() + static_cast<std::ptrdiff_t>(at));
                    break;
                default:
                    std::rotate(after.begin() + static_cast<std::ptrdiff_t>(at),
                                after.begin() + static_cast<std::ptrdiff_t>(at) + 1, after.end());
                    break;
            }
        }
        SCOPED_TRACE(round);
        expectRepaintMatches(before, after);
    }
}

}  // namespace
}  // namespace tess::art
