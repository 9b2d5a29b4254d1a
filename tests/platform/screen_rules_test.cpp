// What every popup must satisfy, measured on pixels the real renderer draws
// at the game's resolution: each text stays inside its box and reaches a
// contrast of 4.5:1 against what is behind it, and a popup opened over
// another hides it completely. A text's pixels are the ones that change when
// it alone is left out.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "art/screen_layout.h"
#include "engine/camera.h"
#include "engine/drawables.h"
#include "flow/flow_rig.h"
#include "platform/sdl/game_window.h"
#include "platform/sdl/scene_renderer.h"
#include "ui/popup_manager.h"

namespace tess {
namespace {

constexpr int WIDTH = sdl::OFFSCREEN_WIDTH;
constexpr int HEIGHT = sdl::OFFSCREEN_HEIGHT;
// A text's drop shadow and its smoothed edge reach this far past its box.
constexpr int EDGE_PIXELS = 4;
constexpr double MIN_CONTRAST = 4.5;

double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}
double luminance(double r, double g, double b) {
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}
double contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

struct Picture {
    std::vector<uint32_t> pixels;  // RGBA32
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * WIDTH + x]; }
};

double luminanceOf(uint32_t rgba) {
    // SDL_PIXELFORMAT_RGBA32 is R, G, B, A in memory order.
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&rgba);
    return luminance(bytes[0] / 255.0, bytes[1] / 255.0, bytes[2] / 255.0);
}

class ScreenRules : public flow_test::GameFlowTest {
  protected:
    ScreenRules() {
        TTF_Init();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        painter_ = std::make_unique<sdl::SceneRenderer>(renderer_, sdl::ArtFiles{});
    }
    ~ScreenRules() override {
        painter_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        TTF_Quit();
    }

    Picture render() {
        painter_->draw(*scene, {0, 0, WIDTH, HEIGHT});
        SDL_RenderFlush(renderer_);
        Picture picture;
        picture.pixels.resize(static_cast<size_t>(WIDTH) * HEIGHT);
        for (int y = 0; y < HEIGHT; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch);
            std::copy(row, row + WIDTH, picture.pixels.begin() + static_cast<ptrdiff_t>(y) * WIDTH);
        }
        return picture;
    }

    // The box of a drawable in output pixels.
    SDL_Rect boxOf(const Drawable& drawable) const {
        const Camera& camera = *scene->instance<Camera>();
        const GameObject& object = drawable.gameObject();
        const Vec3 scale = object.worldScale();
        const Vec3 centre = object.worldPosition();
        const Vec3 half{0.5f * drawable.size.x * std::abs(scale.x),
                        0.5f * drawable.size.y * std::abs(scale.y), 0};
        const art::PixelRect viewport{0, 0, WIDTH, HEIGHT};
        const Vec2 a = art::worldToOutput(camera, {centre.x - half.x, centre.y + half.y, 0}, viewport);
        const Vec2 b = art::worldToOutput(camera, {centre.x + half.x, centre.y - half.y, 0}, viewport);
        return {static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
                static_cast<int>(std::ceil(b.x - a.x)), static_cast<int>(std::ceil(b.y - a.y))};
    }

    // Every shown text of a popup: inside its box and readable on what is behind it.
    void checkTexts(const GameObject& popup, const std::string& name) {
        std::vector<TextLabel*> labels;
        collect(popup, labels);
        ASSERT_FALSE(labels.empty()) << name << " shows no text";
        const Picture with = render();
        for (TextLabel* label : labels) {
            label->setEnabled(false);
            const Picture without = render();
            label->setEnabled(true);
            const SDL_Rect box = boxOf(*label);
            int outside = 0, changed = 0;
            std::vector<double> behind;
            for (int y = 0; y < HEIGHT; ++y) {
                for (int x = 0; x < WIDTH; ++x) {
                    if (with.at(x, y) == without.at(x, y)) continue;
                    ++changed;
                    const bool inside = x >= box.x - EDGE_PIXELS && x < box.x + box.w + EDGE_PIXELS &&
                                        y >= box.y - EDGE_PIXELS && y < box.y + box.h + EDGE_PIXELS;
                    if (!inside) ++outside;
                    behind.push_back(luminanceOf(without.at(x, y)));
                }
            }
            const std::string what = name + " \"" + label->text + "\"";
            if (changed == 0) continue;  // drawn entirely under something else
            EXPECT_EQ(outside, 0) << what << " leaves its box by " << outside << " of " << changed
                                  << " pixels";
            std::nth_element(behind.begin(), behind.begin() + behind.size() / 2, behind.end());
            const double ground = behind[behind.size() / 2];
            const Color c = label->color;
            const double ratio = contrast(luminance(c.r, c.g, c.b), ground);
            EXPECT_GE(ratio, MIN_CONTRAST) << what << " has a contrast of " << ratio;
        }
    }

    static void collect(const GameObject& object, std::vector<TextLabel*>& labels) {
        if (!object.activeSelf()) return;
        for (const auto& component : object.components()) {
            auto* label = dynamic_cast<TextLabel*>(component.get());
            if (label && label->enabled() && !label->text.empty() && label->color.a > 0) {
                labels.push_back(label);
            }
        }
        for (const auto& child : object.children()) collect(*child, labels);
    }

    GameObject& topPopup() { return openPopups().back()->gameObject(); }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<sdl::SceneRenderer> painter_;
};

struct PopupCase {
    const char* name;
    std::function<void(PopupManager&)> open;
};

class EveryPopup : public ScreenRules, public ::testing::WithParamInterface<PopupCase> {};

TEST_P(EveryPopup, TextsFitTheirBoxesAndReadOnWhatIsBehindThem) {
    launchHome();
    GetParam().open(popups());
    advance(1.0f);  // past the opening animations
    ASSERT_FALSE(openPopups().empty());
    checkTexts(topPopup(), GetParam().name);
}

BoardJson sampleLevel() {
    BoardJson level;
    level.index = 12;
    level.R = 2;
    level.C = 2;
    level.pieces = {0, 0, 1, 1};
    level.duration = 60;
    return level;
}

INSTANTIATE_TEST_SUITE_P(
    Templates, EveryPopup,
    ::testing::Values(
        PopupCase{"Pause", [](PopupManager& p) { p.showPause(); }},
        PopupCase{"Setting", [](PopupManager& p) { p.showSetting(); }},
        PopupCase{"LevelTarget", [](PopupManager& p) { p.showLevelTarget(sampleLevel()); }},
        PopupCase{"LevelComplete",
                  [](PopupManager& p) { p.showLevelComplete(sampleLevel(), 3, 1000, 7, 75); }},
        PopupCase{"LevelFailed", [](PopupManager& p) { p.showLevelFailed(12); }},
        PopupCase{"Chest", [](PopupManager& p) { p.showChestOpen(1, 2, 1, 2, [] {}); }},
        PopupCase{"FreeGold", [](PopupManager& p) { p.showFreeGold(); }},
        PopupCase{"X2Gold", [](PopupManager& p) { p.showX2Gold(40, [] {}); }},
        PopupCase{"UnlimitedTime", [](PopupManager& p) { p.showUnlimitedTime(); }},
        PopupCase{"Noads", [](PopupManager& p) { p.showNoads(); }},
        PopupCase{"Spin", [](PopupManager& p) { p.showSpin(); }},
        PopupCase{"Daily", [](PopupManager& p) { p.showDailyReward(3); }},
        PopupCase{"BuyItem", [](PopupManager& p) { p.showBuyItem(2); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The eighth win opens the chest over the level result: inside the chest's
// panel nothing of the result shows through.
TEST_F(ScreenRules, APopupOpenedOverAnotherHidesIt) {
    launchHome();
    popups().showLevelComplete(sampleLevel(), 3, 1000, 7, 75);
    advance(1.0f);
    popups().showChestOpen(1, 2, 1, 2, [] {});
    advance(1.0f);
    ASSERT_EQ(openPopups().size(), 2u);
    GameObject& lower = openPopups().front()->gameObject();
    const Drawable& panel = *topPopup().findChild("Panel")->getComponent<Drawable>();
    // The panel's rounded corners and rim let the shade show; its face must not.
    constexpr int RIM = 40;
    SDL_Rect box = boxOf(panel);
    box = {box.x + RIM, box.y + RIM, box.w - 2 * RIM, box.h - 2 * RIM};
    const Picture both = render();
    lower.setActive(false);
    const Picture upperOnly = render();
    lower.setActive(true);
    int differing = 0;
    for (int y = std::max(box.y, 0); y < std::min(box.y + box.h, HEIGHT); ++y) {
        for (int x = std::max(box.x, 0); x < std::min(box.x + box.w, WIDTH); ++x) {
            if (both.at(x, y) != upperOnly.at(x, y)) ++differing;
        }
    }
    EXPECT_EQ(differing, 0) << "the result shows through the chest panel";
}

}  // namespace
}  // namespace tess
