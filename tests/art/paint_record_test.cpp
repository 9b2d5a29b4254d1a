#include "art/paint_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <random>
#include <utility>
#include <vector>

namespace tess::art {
namespace {

constexpr int SIZE = 64;
const PixelRect OUTPUT{0, 0, SIZE, SIZE};

// Which upload each texture handle stands for now; a handle not named has
// stood for one picture only.
using Uploads = std::map<intptr_t, uint64_t>;

// A tiny raster that keeps its picture between frames, as the software
// renderer's window does: each pixel holds the picture drawn last on it. A
// repaint limited to an area touches nothing outside it.
class KeptPicture final : public PaintSurface {
  public:
    std::array<intptr_t, SIZE * SIZE> pixels{};
    std::optional<PixelRect> limit;
    const Uploads* uploads = nullptr;
    // Says where its rounding puts an upright quad, as the software renderer does.
    bool saysWholePixels = false;

    ScreenPlacement placementShown(const Quad& quad, const ScreenPlacement& at) const override {
        return saysWholePixels ? onWholePixels(quad, at) : at;
    }

    uint64_t uploadOf(TextureHandle texture) const override {
        if (!uploads) return 0;
        const auto found = uploads->find(reinterpret_cast<intptr_t>(texture));
        return found == uploads->end() ? 0 : found->second;
    }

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
        const int y =
            static_cast<int>(std::lround(at.centre.y - quad.pivot.y * std::abs(at.size.y)));
        fill({x, y, w, h}, reinterpret_cast<intptr_t>(quad.texture) * 1000 +
                               static_cast<intptr_t>(uploadOf(quad.texture)));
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

// A kept picture shown frame after frame as the software renderer shows it:
// the first frame whole, then only the areas the record names.
struct KeptScreen {
    explicit KeptScreen(const Uploads* uploads = nullptr) { kept.uploads = uploads; }

    std::vector<PixelRect> show(const std::vector<Drawn>& quads) {
        next.reset();
        paintFrame(next, quads);
        const std::vector<PixelRect> areas =
            shownOnce ? next.changedSince(shown, OUTPUT) : std::vector<PixelRect>{OUTPUT};
        for (const PixelRect& area : areas) {
            kept.limit = area;
            next.replay(kept, area);
        }
        kept.limit.reset();
        std::swap(shown, next);
        shownOnce = true;
        return areas;
    }

    KeptPicture kept;
    PaintRecord shown{kept}, next{kept};
    bool shownOnce = false;
};

std::array<intptr_t, SIZE * SIZE> drawnWhole(const std::vector<Drawn>& quads,
                                             const Uploads* uploads = nullptr) {
    KeptPicture whole;
    whole.uploads = uploads;
    paintFrame(whole, quads);
    return whole.pixels;
}

// The areas lie within the output, apart from each other (no pixel is
// repainted twice) and are few.
void expectAreasApart(const std::vector<PixelRect>& areas) {
    EXPECT_LE(areas.size(), PaintRecord::MAX_AREAS);
    for (size_t i = 0; i < areas.size(); ++i) {
        const PixelRect& a = areas[i];
        EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.w > 0 && a.h > 0 && a.x + a.w <= SIZE &&
                    a.y + a.h <= SIZE);
        for (size_t j = i + 1; j < areas.size(); ++j) {
            EXPECT_FALSE(intersect(a, areas[j]));
        }
    }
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

// The page frees pictures and gives their handles to new ones: an equal
// handle drawn as before is not the same picture.
TEST(PaintRecord, aHandleGivenToAnotherPictureRepaintsWhereItIsDrawn) {
    Uploads uploads{{7, 1}};
    KeptScreen screen(&uploads);
    const std::vector<Drawn> quads{{7, 20, 20, 10, 10}, {8, 40, 40, 6, 6}};
    screen.show(quads);
    EXPECT_TRUE(screen.show(quads).empty());
    uploads[7] = 2;
    const std::vector<PixelRect> areas = screen.show(quads);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_LT(areas[0].x + areas[0].w, 37);
    EXPECT_EQ(screen.kept.pixels, drawnWhole(quads, &uploads));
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
    KeptScreen screen;
    screen.show(before);
    expectAreasApart(screen.show(after));
    EXPECT_EQ(screen.kept.pixels, drawnWhole(after));
}

// A quad drifting a tenth of a pixel a frame on a surface that draws it on
// whole pixels repaints only in the frames where its rounded edges move.
TEST(PaintRecord, aDriftWithinAPixelRepaintsNothingOnASurfaceOfWholePixels) {
    KeptScreen screen;
    screen.kept.saysWholePixels = true;
    std::vector<Drawn> frame{{1, 20, 20, 10, 10}, {2, 40.3f, 30, 12.4f, 9.6f}};
    screen.show(frame);
    const auto roundedCorner = [&frame] {
        const Drawn& q = frame[1];
        return std::pair{std::lround(q.x - q.w / 2), std::lround(q.y - q.h / 2)};
    };
    int repainted = 0, moved = 0;
    for (int step = 1; step <= 40; ++step) {
        const auto before = roundedCorner();
        frame[1].x += 0.1f;
        frame[1].y -= 0.05f;
        moved += roundedCorner() != before;
        SCOPED_TRACE(step);
        repainted += !screen.show(frame).empty();
        ASSERT_EQ(screen.kept.pixels, drawnWhole(frame));
    }
    EXPECT_GT(moved, 2);
    EXPECT_EQ(repainted, moved);
}

// Frame after frame of random edits (a quad moved, retextured, its handle
// given to another picture, added, taken away, raised over the others): the
// kept picture shows what a whole redraw does, through many areas merged.
TEST(PaintRecord, repaintingTheChangedAreasDrawsTheWholeFrame) {
    std::mt19937 random(12);
    const auto uniform = [&random](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    const auto someQuad = [&] {
        return Drawn{uniform(1, 5), static_cast<float>(uniform(-4, 68)),
                     static_cast<float>(uniform(-4, 68)), static_cast<float>(uniform(1, 20)),
                     static_cast<float>(uniform(1, 20))};
    };
    Uploads uploads;
    KeptScreen screen(&uploads);
    std::vector<Drawn> frame;
    for (int i = 0; i < 20; ++i) frame.push_back(someQuad());
    screen.show(frame);
    for (int step = 0; step < 300; ++step) {
        for (int edits = uniform(0, 12); edits > 0; --edits) {
            const size_t at = static_cast<size_t>(uniform(0, static_cast<int>(frame.size()) - 1));
            switch (uniform(0, 5)) {
                case 0:
                    frame[at].x += static_cast<float>(uniform(-6, 6));
                    break;
                case 1:
                    frame[at].texture = uniform(1, 5);
                    break;
                case 2:
                    ++uploads[frame[at].texture];
                    break;
                case 3:
                    frame.insert(frame.begin() + static_cast<std::ptrdiff_t>(at), someQuad());
                    break;
                case 4:
                    if (frame.size() > 2)
                        frame.erase(frame.begin() + static_cast<std::ptrdiff_t>(at));
                    break;
                default:
                    std::rotate(frame.begin() + static_cast<std::ptrdiff_t>(at),
                                frame.begin() + static_cast<std::ptrdiff_t>(at) + 1, frame.end());
                    break;
            }
        }
        SCOPED_TRACE(step);
        expectAreasApart(screen.show(frame));
        ASSERT_EQ(screen.kept.pixels, drawnWhole(frame, &uploads));
    }
}

}  // namespace
}  // namespace tess::art
