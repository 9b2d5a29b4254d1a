// The regions a kept picture must redraw: every pixel whose draws (what covers
// it, in order) differ from the last frame's lies in one, and a frame drawn as
// before redraws nothing.
#include "platform/shared/frame_damage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace tess::platform {
namespace {

// Small enough for expectCovered to compare all 3072 pixels of two frames one by one.
constexpr int WIDTH = 64, HEIGHT = 48;

struct Draw {
    std::string name;
    art::PixelRect bounds;
};
using Frame = std::vector<Draw>;

// Plays one whole frame through the damage object, begin, then add in paint order, then finish.
// The object carries the last frame over to the next call, so a test's first call mostly sets the
// baseline.
std::vector<art::PixelRect> damageOf(FrameDamage& damage, const Frame& frame, int width = WIDTH,
                                     int height = HEIGHT) {
    damage.begin(width, height);
    for (const Draw& draw : frame) {
        const art::PixelRect& b = draw.bounds;
        // The key spells out the bounds as well as the name, so a draw that merely moved gets a
        // different key, for example "clock at 50,40 10x6" against "clock at 50,36 10x6".
        damage.add(draw.name + " at " + std::to_string(b.x) + "," + std::to_string(b.y) + " " +
                       std::to_string(b.w) + "x" + std::to_string(b.h),
                   b);
    }
    std::vector<art::PixelRect> regions = damage.finish();
    // Sorted from top to bottom, then left to right, so that the tests can compare whole lists
    // without relying on the order finish() gives.
    std::sort(regions.begin(), regions.end(), [](const art::PixelRect& a, const art::PixelRect& b) {
        return std::tie(a.y, a.x) < std::tie(b.y, b.x);
    });
    return regions;
}

bool inside(int x, int y, const art::PixelRect& r) {
    // Right and bottom edges are exclusive: {4, 4, 8, 8} holds x 4 to 11, not 12.
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

// What a pixel shows, as the names of the draws over it in order.
std::string coverOf(const Frame& frame, int x, int y) {
    // Names without positions: where a moved draw overlaps its old place, the cover stays equal
    // and no redraw is demanded there.
    std::string cover;
    for (const Draw& draw : frame) {
        if (inside(x, y, draw.bounds)) cover += draw.name + "|";
    }
    return cover;
}

// The pixels whose cover changed that no region holds, and whether the
// regions stay within the output and apart from each other.
void expectCovered(const Frame& before, const Frame& after,
                   const std::vector<art::PixelRect>& regions) {
    int missed = 0;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            if (coverOf(before, x, y) == coverOf(after, x, y)) continue;
            bool held = false;
            for (const art::PixelRect& r : regions) held = held || inside(x, y, r);
            missed += held ? 0 : 1;
        }
    }
    EXPECT_EQ(missed, 0);
    for (size_t i = 0; i < regions.size(); ++i) {
        const art::PixelRect& a = regions[i];
        EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.w > 0 && a.h > 0 && a.x + a.w <= WIDTH &&
                    a.y + a.h <= HEIGHT);
        for (size_t j = i + 1; j < regions.size(); ++j) {
            const art::PixelRect& b = regions[j];
            // The comparisons are strict, so regions that merely touch fail too. One ending at x 8
            // and another starting at x 8 need a gap in y to count as apart.
            const bool apart =
                a.x + a.w < b.x || b.x + b.w < a.x || a.y + a.h < b.y || b.y + b.h < a.y;
            EXPECT_TRUE(apart);
        }
    }
}

// The first tile and the glow share the square from 8 to 11 both ways, which makes their order
// matter. The second tile and the clock overlap nothing but the backdrop.
const Frame BASE{{"backdrop", {0, 0, WIDTH, HEIGHT}},
                 {"tile", {4, 4, 8, 8}},
                 {"glow", {8, 8, 8, 8}},
                 {"tile", {40, 4, 8, 8}},
                 {"clock", {50, 40, 10, 6}}};

TEST(FrameDamage, TheFirstFrameANewSizeAndALostPictureAreDrawnWhole) {
    FrameDamage damage;
    EXPECT_EQ(damageOf(damage, BASE), (std::vector<art::PixelRect>{{0, 0, WIDTH, HEIGHT}}));
    EXPECT_TRUE(damageOf(damage, BASE).empty());
    EXPECT_EQ(damageOf(damage, BASE, 32, 32), (std::vector<art::PixelRect>{{0, 0, 32, 32}}));
    // Size and draws are unchanged here, so the whole redraw that follows can come only from this
    // call.
    damage.invalidate();
    EXPECT_EQ(damageOf(damage, BASE, 32, 32), (std::vector<art::PixelRect>{{0, 0, 32, 32}}));
    EXPECT_TRUE(damageOf(damage, BASE, 32, 32).empty());
}

TEST(FrameDamage, ChangesRedrawWhatTheyCoverAndNothingElse) {
    struct Case {
        const char* what;
        Frame after;
        std::vector<art::PixelRect> regions;
    };
    Frame moved = BASE, gone = BASE, swapped = BASE, renamed = BASE, doubled = BASE;
    // The clock covered rows 40 to 45 and now covers 36 to 41; the two places join into rows 36 to
    // 45, hence the expected height of 10.
    moved[4].bounds = {50, 36, 10, 6};
    gone.erase(gone.begin() + 3);
    // Only the shared 4x4 square looks different, yet the expected region is the tile's full
    // bounds: damage is counted in whole draws.
    std::swap(swapped[1], swapped[2]);
    renamed[4].name = "clock 2";
    doubled.insert(doubled.begin() + 2, doubled[1]);
    const std::vector<Case> cases{
        {"a draw moved: where it was and where it is", moved, {{50, 36, 10, 10}}},
        {"a draw gone: where it was", gone, {{40, 4, 8, 8}}},
        {"two overlapping draws in the other order", swapped, {{4, 4, 8, 8}}},
        {"a draw of another picture in the same place", renamed, {{50, 40, 10, 6}}},
        {"an equal draw added over one", doubled, {{4, 4, 8, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh object per case, primed with BASE, keeps one case's frame from becoming the next
        // one's baseline.
        FrameDamage damage;
        damageOf(damage, BASE);
        const std::vector<art::PixelRect> regions = damageOf(damage, c.after);
        EXPECT_EQ(regions, c.regions);
        expectCovered(BASE, c.after, regions);
    }
}

TEST(FrameDamage, DrawsOffTheOutputAreCutToIt) {
    FrameDamage damage;
    damageOf(damage, BASE);
    Frame after = BASE;
    // Columns -10 to 9 are cut to 0 to 9 and rows 40 to 59 to 40 to 47, leaving 10x8. The second
    // draw lies wholly outside and must add no region.
    after.push_back({"rocket", {-10, 40, 20, 20}});
    after.push_back({"far away", {200, 200, 5, 5}});
    EXPECT_EQ(damageOf(damage, after), (std::vector<art::PixelRect>{{0, 40, 10, 8}}));
}

// Random frames, each changed from the last by moves, new and gone draws
// and draws put in another order: no changed pixel is missed, and past
// a handful the regions are joined.
TEST(FrameDamage, NoChangedPixelIsMissedOverRandomFrames) {
    // A fixed seed and a plain remainder repeat the same frames on each run, so a failing step can
    // be reproduced by its number.
    std::mt19937 random(7);
    auto number = [&](int below) {
        return static_cast<int>(random() % static_cast<unsigned>(below));
    };
    const char* const pictures[] = {"tile", "glow", "rocket", "spark", "text", "panel"};
    auto someDraw = [&] {
        return Draw{
            pictures[number(6)],
            {number(WIDTH + 8) - 8, number(HEIGHT + 8) - 8, 1 + number(16), 1 + number(16)}};
    };
    Frame frame{{"backdrop", {0, 0, WIDTH, HEIGHT}}};
    for (int i = 0; i < 30; ++i) frame.push_back(someDraw());
    FrameDamage damage;
    damageOf(damage, frame);
    for (int step = 0; step < 300; ++step) {
        Frame next = frame;
        for (int change = number(12); change > 0; --change) {
            // Index 0 is skipped, so the backdrop stays first and unmoved. This needs at least two
            // draws, since number(0) would divide by zero; the size check before the erase below
            // keeps that true.
            const size_t at = 1 + static_cast<size_t>(number(static_cast<int>(next.size()) - 1));
            switch (number(4)) {
                case 0:
                    next[at].bounds.x += number(5) - 2;
                    break;
                case 1:
                    next.insert(next.begin() + static_cast<std::ptrdiff_t>(at), someDraw());
                    break;
                case 2:
                    if (next.size() > 2) next.erase(next.begin() + static_cast<std::ptrdiff_t>(at));
                    break;
                default:
                    std::swap(
                        next[at],
                        next[1 + static_cast<size_t>(number(static_cast<int>(next.size()) - 1))]);
            }
        }
        SCOPED_TRACE(step);
        const std::vector<art::PixelRect> regions = damageOf(damage, next);
        EXPECT_LE(regions.size(), 6u);
        expectCovered(frame, next, regions);
        // Keeps the test's last frame in step with the one the damage object now holds.
        frame = next;
    }
}

}  // namespace
}  // namespace tess::platform
