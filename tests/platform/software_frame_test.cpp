// The software renderer's frame: text textures no wider than their text,
// pictures turned by right angles or flipped drawn as exact turns of the
// upright picture, and a window wider than the portrait viewport gets its
// letterbox bars while the viewport itself is painted over completely, never
// left holding an old frame. The art of a screen built but hidden is ready
// before the screen shows, and looks as if painted when first drawn; a closed
// screen's art is let go.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/text_cache.h"
#include "support/canvas_scene.h"

namespace tess {
namespace {

constexpr int TEXT_PIXELS = 30;

class SoftwareFrame : public testing::Test {
  protected:
    SoftwareFrame() { TTF_Init(); }
    ~SoftwareFrame() override {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        TTF_Quit();
    }

    void openSurface(int width, int height) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    }

    Uint32 pixel(int x, int y) const {
        return static_cast<const Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x];
    }

    // First and last column holding any ink, from the left of the surface.
    std::pair<int, int> inkColumns(const SDL_Surface& text) const {
        int first = -1, last = -1;
        for (int x = 0; x < text.w; ++x) {
            for (int y = 0; y < text.h; ++y) {
                const Uint32 p = static_cast<const Uint32*>(text.pixels)[y * text.pitch / 4 + x];
                if ((p >> 24) == 0) continue;
                if (first < 0) first = x;
                last = x;
                break;
            }
        }
        return {first, last};
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// A text that fits one line is rendered as wide as itself, whatever wrap
// width it was asked for (banners ask for thousands of pixels), with its ink
// as far off the texture's centre as when rendered at that width, so it
// lands on the same pixels; a text that must wrap keeps its wrap width.
TEST_F(SoftwareFrame, TextTexturesAreAsWideAsTheirTextAndStayCentred) {
    const std::string font = sdl::ArtFiles{}.text;
    sdl::FontPtr reference(TTF_OpenFont(font.c_str(), TEXT_PIXELS));
    ASSERT_TRUE(reference) << TTF_GetError();
    TTF_SetFontWrappedAlign(reference.get(), TTF_WRAPPED_ALIGN_CENTER);
    openSurface(1024, 128);
    sdl::TextCache cache(renderer_, font, {});

    for (const int wrap : {16384, 249, 250}) {
        for (const char* text : {"Combo x1", "Level 60", "3"}) {
            const std::string what = std::string(text) + " wrapped at " + std::to_string(wrap);
            const sdl::TextTexture* cached = cache.get(text, TEXT_PIXELS, wrap);
            ASSERT_TRUE(cached && cached->texture) << what;
            EXPECT_LT(cached->width, 200) << what;
            SDL_FillRect(surface_, nullptr, 0);
            const SDL_Rect at{0, 0, cached->width, cached->height};
            SDL_RenderCopy(renderer_, cached->texture, nullptr, &at);
            SDL_RenderFlush(renderer_);
            SDL_Surface* drawn = SDL_CreateRGBSurfaceWithFormat(0, cached->width, cached->height,
                                                                32, SDL_PIXELFORMAT_ARGB8888);
            SDL_Rect part = at;
            SDL_BlitSurface(surface_, &part, drawn, nullptr);
            sdl::SurfacePtr wide(
                TTF_RenderUTF8_Blended_Wrapped(reference.get(), text, {255, 255, 255, 255}, wrap));
            ASSERT_TRUE(wide) << what;
            const auto [inkFirst, inkLast] = inkColumns(*drawn);
            const auto [wideFirst, wideLast] = inkColumns(*wide);
            SDL_FreeSurface(drawn);
            EXPECT_EQ(inkLast - inkFirst, wideLast - wideFirst) << what;
            EXPECT_EQ(2 * inkFirst - cached->width, 2 * wideFirst - wide->w) << what;
        }
    }
    const sdl::TextTexture* wrapped = cache.get("A much longer text that wraps", TEXT_PIXELS, 249);
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(wrapped->width, 249);
    EXPECT_GT(wrapped->height, cache.get("A much", TEXT_PIXELS, 249)->height);
}

// The game's own backdrop picture, laid out on the canvas as the screens do,
// or the sky when there is no camera, covers the viewport; outside it the bars
// are painted, and no pixel of what the surface held before the frame survives.
TEST_F(SoftwareFrame, ALetterboxedFrameLeavesNothingOfTheOldOne) {
    constexpr int WIDTH = 800, HEIGHT = 960;
    constexpr Uint32 OLD_FRAME = 0xff0b1d03;  // a colour none of the art uses
    constexpr art::PixelRect VIEWPORT{130, 0, 540, 960};
    openSurface(WIDTH, HEIGHT);
    sdl::SceneRenderer renderer(renderer_, sdl::ArtFiles{});

    // The game's background art; the pictures under and over it are placeholders.
    test::CanvasScene withBackground("background");
    const Scene empty;

    for (const Scene* scene : {static_cast<const Scene*>(&withBackground.scene), &empty}) {
        SDL_FillRect(surface_, nullptr, OLD_FRAME);
        renderer.draw(*scene, VIEWPORT);
        SDL_RenderFlush(renderer_);
        int old = 0;
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) old += pixel(x, y) == OLD_FRAME;
        }
        EXPECT_EQ(old, 0) << (scene == &empty ? "backdrop" : "background picture");
        EXPECT_EQ(pixel(0, 0), pixel(WIDTH - 1, HEIGHT - 1));
        EXPECT_NE(pixel(0, 0), pixel(WIDTH / 2, HEIGHT / 2));
    }
}

// The loading screen is drawn while the level's screen waits hidden: the
// frame that shows it paints none of its art, and the art painted ahead
// draws the same pixels as art painted by the frame that needs it.
TEST_F(SoftwareFrame, AHiddenScreensArtIsPaintedBeforeItShows) {
    constexpr art::PixelRect VIEWPORT{0, 0, 270, 480};
    const auto withHiddenScreen = [] {
        auto built = std::make_unique<test::CanvasScene>("loading_background");
        GameObject& canvas = *built->scene.roots().back();
        GameObject& screen = built->scene.createObject("Screen", &canvas);
        for (const char* sprite : {"booster_defuse", "button_pause", "time_frame"}) {
            Image& image = built->scene.createObject(sprite, &screen).addComponent<Image>();
            image.sprite = sprite;
            image.size = {300, 300};
            image.orderInLayer = 3;
        }
        screen.setActive(false);
        return built;
    };
    const auto frame = [this] {
        SDL_RenderFlush(renderer_);
        const auto* pixels = static_cast<const Uint32*>(surface_->pixels);
        return std::vector<Uint32>(pixels, pixels + surface_->h * surface_->pitch / 4);
    };
    openSurface(VIEWPORT.w, VIEWPORT.h);

    const auto warmed = withHiddenScreen();
    sdl::SceneRenderer renderer(renderer_, sdl::ArtFiles{});
    renderer.draw(warmed->scene, VIEWPORT);
    renderer.prepareHiddenArt(warmed->scene, VIEWPORT);
    renderer.draw(warmed->scene, VIEWPORT);
    const int paintedBefore = renderer.spritesPaintedWhileDrawing();
    warmed->scene.roots().back()->findChild("Screen")->setActive(true);
    renderer.draw(warmed->scene, VIEWPORT);
    EXPECT_EQ(renderer.spritesPaintedWhileDrawing(), paintedBefore);
    const std::vector<Uint32> ahead = frame();

    const auto cold = withHiddenScreen();
    cold->scene.roots().back()->findChild("Screen")->setActive(true);
    sdl::SceneRenderer coldRenderer(renderer_, sdl::ArtFiles{});
    coldRenderer.draw(cold->scene, VIEWPORT);
    EXPECT_GE(coldRenderer.spritesPaintedWhileDrawing(), 3);
    EXPECT_TRUE(frame() == ahead);
}

// A closed screen's art goes with its objects, pre-scaled copies and all, and
// a screen shown again gets it painted afresh, with the same pixels as a
// renderer that never let it go; a hidden screen keeps its art meanwhile.
TEST_F(SoftwareFrame, AClosedScreensArtIsReleasedAndAHiddenOneKeepsIts) {
    constexpr art::PixelRect VIEWPORT{0, 0, 270, 480};
    const auto addScreen = [](Scene& scene, const char* name, const char* sprite) {
        GameObject& screen = scene.createObject(name, scene.roots().back().get());
        Image& image = scene.createObject(sprite, &screen).addComponent<Image>();
        image.sprite = sprite;
        image.size = {900, 700};  // big enough to be drawn from a pre-scaled copy
        image.orderInLayer = 3;
        return &screen;
    };
    const auto frame = [this] {
        SDL_RenderFlush(renderer_);
        const auto* pixels = static_cast<const Uint32*>(surface_->pixels);
        return std::vector<Uint32>(pixels, pixels + surface_->h * surface_->pitch / 4);
    };
    openSurface(VIEWPORT.w, VIEWPORT.h);

    test::CanvasScene screens("loading_background");
    Scene& scene = screens.scene;
    GameObject* closing = addScreen(scene, "Closing", "booster_defuse");
    addScreen(scene, "Hidden", "button_pause")->setActive(false);
    sdl::SceneRenderer renderer(renderer_, sdl::ArtFiles{});
    renderer.draw(scene, VIEWPORT);
    renderer.prepareHiddenArt(scene, VIEWPORT);
    renderer.sprite("button_pause");  // waits for the art painted ahead
    closing->destroy();
    scene.step(0);
    for (int round = 0; round < 3; ++round) {
        renderer.draw(scene, VIEWPORT);
        renderer.releaseUndrawnArt(scene);
    }
    const int paintedBefore = renderer.spritesPaintedWhileDrawing();
    scene.roots().back()->findChild("Hidden")->setActive(true);
    renderer.draw(scene, VIEWPORT);
    EXPECT_EQ(renderer.spritesPaintedWhileDrawing(), paintedBefore) << "the hidden screen's art";

    addScreen(scene, "Reopened", "booster_defuse");
    renderer.forgetShown();
    renderer.draw(scene, VIEWPORT);
    EXPECT_EQ(renderer.spritesPaintedWhileDrawing(), paintedBefore + 1)
        << "the closed screen's art";
    const std::vector<Uint32> reopened = frame();
    sdl::SceneRenderer kept(renderer_, sdl::ArtFiles{});
    kept.draw(scene, VIEWPORT);
    EXPECT_TRUE(frame() == reopened);
}

// A path's segments and mirrored pictures: each pixel lands where a turn or a
// mirror of the upright picture about its pivot puts it, none resampled.
TEST_F(SoftwareFrame, RightAngleTurnsAndFlipsAreExactTurnsOfTheUprightPicture) {
    constexpr int SIDE = 200;  // the pivot sits on the corner of four pixels
    constexpr Uint32 GROUND = 0xff000000;
    openSurface(SIDE, SIDE);
    sdl::SceneRenderer renderer(renderer_, sdl::ArtFiles{});
    renderer.setClip({0, 0, SIDE, SIDE});
    const art::Picture& rocket = renderer.sprite("rocket_body");
    art::Quad quad{rocket.texture, std::nullopt, {0.5f, 0.5f}, 1, {}, true};
    const auto draw = [&](float rotation, bool flip) {
        SDL_FillRect(surface_, nullptr, GROUND);
        renderer.drawQuad(quad, {{SIDE / 2, SIDE / 2}, {flip ? -60.0f : 60.0f, 40}, rotation});
        SDL_RenderFlush(renderer_);
        std::vector<Uint32> picture;
        for (int y = 0; y < SIDE; ++y) {
            for (int x = 0; x < SIDE; ++x) picture.push_back(pixel(x, y));
        }
        return picture;
    };
    const std::vector<Uint32> upright = draw(0, false);
    ASSERT_GT(std::count_if(upright.begin(), upright.end(), [](Uint32 p) { return p != GROUND; }),
              300);

    struct Case {
        const char* what;
        float rotation;  // degrees counter-clockwise
        bool flip;
        // Where the upright picture's pixel (x, y) goes.
        std::pair<int, int> (*moved)(int x, int y);
    };
    const Case cases[] = {
        {"a quarter turn", 90, false,
         [](int x, int y) {
             return std::pair{y, SIDE - 1 - x};
         }},
        {"a half turn", 180, false,
         [](int x, int y) {
             return std::pair{SIDE - 1 - x, SIDE - 1 - y};
         }},
        {"three quarters", -90, false,
         [](int x, int y) {
             return std::pair{SIDE - 1 - y, x};
         }},
        {"mirrored", 0, true,
         [](int x, int y) {
             return std::pair{SIDE - 1 - x, y};
         }},
        {"mirrored and turned", 90, true,
         [](int x, int y) {
             return std::pair{y, x};
         }},
    };
    for (const Case& c : cases) {
        const std::vector<Uint32> turned = draw(c.rotation, c.flip);
        std::vector<Uint32> expected(turned.size(), GROUND);
        for (int y = 0; y < SIDE; ++y) {
            for (int x = 0; x < SIDE; ++x) {
                const auto [tx, ty] = c.moved(x, y);
                expected[static_cast<size_t>(ty) * SIDE + tx] =
                    upright[static_cast<size_t>(y) * SIDE + x];
            }
        }
        int wrong = 0;
        for (size_t i = 0; i < turned.size(); ++i) wrong += turned[i] != expected[i];
        EXPECT_EQ(wrong, 0) << c.what;
    }
}

// An upright picture asked for between pixels is drawn on the whole pixels
// the renderer says it puts it on, so frames it would draw alike are
// recorded alike; a turned or mirrored one is drawn where it was asked.
TEST_F(SoftwareFrame, AnUprightPictureIsDrawnOnTheWholePixelsItIsSaidToBeOn) {
    constexpr int SIDE = 120;
    constexpr Uint32 GROUND = 0xff000000;
    openSurface(SIDE, SIDE);
    sdl::SceneRenderer renderer(renderer_, sdl::ArtFiles{});
    renderer.setClip({0, 0, SIDE, SIDE});
    const art::Picture& rocket = renderer.sprite("rocket_body");
    const auto draw = [&](const art::Quad& quad, const art::ScreenPlacement& at) {
        SDL_FillRect(surface_, nullptr, GROUND);
        renderer.drawQuad(quad, at);
        SDL_RenderFlush(renderer_);
        std::vector<Uint32> picture;
        for (int y = 0; y < SIDE; ++y) {
            for (int x = 0; x < SIDE; ++x) picture.push_back(pixel(x, y));
        }
        return picture;
    };
    struct Case {
        Vec2 centre, size, pivot;
    };
    const Case cases[] = {
        {{60.0f, 60.0f}, {62.0f, 62.0f}, {0.5f, 0.5f}},
        {{60.12f, 59.93f}, {62.0f, 62.0f}, {0.5f, 0.5f}},
        {{60.49f, 60.51f}, {61.6f, 40.3f}, {0.5f, 0.5f}},
        {{30.7f, 20.2f}, {50.45f, 33.55f}, {0.3f, 0.8f}},
        {{-5.6f, 110.4f}, {40.5f, 40.5f}, {0.5f, 0.5f}},
        {{60.25f, 60.75f}, {0.6f, 30.2f}, {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        art::Quad quad{rocket.texture, std::nullopt, c.pivot, 1, {}, true};
        const art::ScreenPlacement asked{c.centre, c.size, 0};
        const art::ScreenPlacement shown = renderer.placementShown(quad, asked);
        const std::string what = std::to_string(c.centre.x) + "," + std::to_string(c.centre.y) +
                                 " size " + std::to_string(c.size.x) + "x" +
                                 std::to_string(c.size.y);
        EXPECT_EQ(shown.size.x, std::round(c.size.x)) << what;
        const float left = shown.centre.x - c.pivot.x * shown.size.x;
        EXPECT_NEAR(left, std::round(left), 1e-3) << what;
        EXPECT_TRUE(draw(quad, asked) == draw(quad, shown)) << what;
    }
    art::Quad quad{rocket.texture, std::nullopt, {0.5f, 0.5f}, 1, {}, true};
    for (const art::ScreenPlacement& as : {art::ScreenPlacement{{60.3f, 60.3f}, {62, 62}, 10},
                                           art::ScreenPlacement{{60.3f, 60.3f}, {-62, 62}, 0}}) {
        EXPECT_EQ(renderer.placementShown(quad, as), as);
    }
}

}  // namespace
}  // namespace tess
