// What every popup and the play screen must satisfy, measured on pixels the
// real renderer draws at the game's resolution: each text stays inside its box,
// reaches a contrast of 4.5:1 against what is behind it and draws over no
// button but its own, a popup's buttons stay on its panel's face, a popup
// opened over another hides it completely, and a bomb leaves its tile's animal in
// sight. A text's pixels are the ones that change when it alone is left out.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ads/ad_ids.h"
#include "art/screen_layout.h"
#include "art/skeleton_looks.h"
#include "audio/audio_manager.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/drawables.h"
#include "engine/skeleton_animation.h"
#include "flow/flow_rig.h"
#include "game/board/board.h"
#include "game/board/piece.h"
#include "game/board/tile_values.h"
#include "platform/sdl/game_window.h"
#include "platform/sdl/scene_renderer.h"
#include "scenes/ui_widgets.h"
#include "ui/play_ui.h"
#include "ui/popup_manager.h"
#include "ui/save_notice.h"
#include "ui/video_notice.h"

namespace tess {
namespace {

// The desktop's off-screen picture, and the browser on a phone 390 CSS px
// wide and 844 high at one device pixel a CSS pixel, the 9:16 picture
// centred between bars.
struct Output {
    const char* name;
    int width;
    int height;
};
constexpr Output DESKTOP{"Desktop", sdl::OFFSCREEN_WIDTH, sdl::OFFSCREEN_HEIGHT};
constexpr Output PHONE{"Phone", 390, 844};
// A text's drop shadow and its smoothed edge reach this far past its box.
constexpr int EDGE_PIXELS = 4;
constexpr double MIN_CONTRAST = 4.5;
// The share of a panel's width and height its rim takes on each side.
constexpr double PANEL_RIM_SHARE = 14.0 / 256;

double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}
double luminance(double r, double g, double b) {
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}
double contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// A text as drawn: a label, or the text layer of an animated banner.
struct ShownText {
    Drawable* drawable;
    std::string text;
    Color color;
};

struct Picture {
    int width = 0;
    std::vector<uint32_t> pixels;  // RGBA32
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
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
        renderAt(DESKTOP);
    }
    ~ScreenRules() override {
        release();
        TTF_Quit();
    }

    void renderAt(const Output& output) {
        release();
        width_ = output.width;
        height_ = output.height;
        viewport_ = art::fitPortrait(width_, height_);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        painter_ = std::make_unique<sdl::SceneRenderer>(renderer_, sdl::ArtFiles{});
    }
    void release() {
        painter_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        renderer_ = nullptr;
        surface_ = nullptr;
    }

    Picture render() {
        painter_->draw(*scene, viewport_);
        SDL_RenderFlush(renderer_);
        Picture picture;
        picture.width = width_;
        picture.pixels.resize(static_cast<size_t>(width_) * height_);
        for (int y = 0; y < height_; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch);
            std::copy(row, row + width_,
                      picture.pixels.begin() + static_cast<ptrdiff_t>(y) * width_);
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
        const Vec2 a =
            art::worldToOutput(camera, {centre.x - half.x, centre.y + half.y, 0}, viewport_);
        const Vec2 b =
            art::worldToOutput(camera, {centre.x + half.x, centre.y - half.y, 0}, viewport_);
        return {static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
                static_cast<int>(std::ceil(b.x - a.x)), static_cast<int>(std::ceil(b.y - a.y))};
    }

    // The shown buttons under an object, with their boxes.
    void collectButtons(const GameObject& object,
                        std::vector<std::pair<const GameObject*, SDL_Rect>>& buttons) const {
        if (!object.activeSelf()) return;
        const Drawable* picture = object.getComponent<Image>();
        if (object.getComponent<Button>() && picture)
            buttons.emplace_back(&object, boxOf(*picture));
        for (const auto& child : object.children()) collectButtons(*child, buttons);
    }
    static bool isWithin(const GameObject& object, const GameObject& ancestor) {
        for (const GameObject* at = &object; at; at = at->parent()) {
            if (at == &ancestor) return true;
        }
        return false;
    }

    // Every shown text under an object: inside its box, readable on what is
    // behind it, and over no button but the one it labels.
    void checkTexts(const GameObject& root, const std::string& name) {
        std::vector<ShownText> texts;
        collect(root, texts);
        ASSERT_FALSE(texts.empty()) << name << " shows no text";
        std::vector<std::pair<const GameObject*, SDL_Rect>> buttons;
        collectButtons(root, buttons);
        const Picture with = render();
        for (const ShownText& label : texts) {
            label.drawable->setEnabled(false);
            const Picture without = render();
            label.drawable->setEnabled(true);
            const SDL_Rect box = boxOf(*label.drawable);
            int outside = 0, changed = 0, overButton = 0;
            std::vector<double> behind;
            for (int y = 0; y < height_; ++y) {
                for (int x = 0; x < width_; ++x) {
                    if (with.at(x, y) == without.at(x, y)) continue;
                    ++changed;
                    const bool inside = x >= box.x - EDGE_PIXELS &&
                                        x < box.x + box.w + EDGE_PIXELS &&
                                        y >= box.y - EDGE_PIXELS && y < box.y + box.h + EDGE_PIXELS;
                    if (!inside) ++outside;
                    for (const auto& [button, area] : buttons) {
                        const SDL_Point point{x, y};
                        if (!isWithin(label.drawable->gameObject(), *button) &&
                            SDL_PointInRect(&point, &area)) {
                            ++overButton;
                            break;
                        }
                    }
                    behind.push_back(luminanceOf(without.at(x, y)));
                }
            }
            const std::string what = name + " \"" + label.text + "\"";
            if (changed == 0) continue;  // drawn entirely under something else
            EXPECT_EQ(outside, 0) << what << " leaves its box by " << outside << " of " << changed
                                  << " pixels";
            EXPECT_EQ(overButton, 0)
                << what << " draws " << overButton << " pixels over another button";
            std::nth_element(behind.begin(), behind.begin() + behind.size() / 2, behind.end());
            const double ground = behind[behind.size() / 2];
            const Color c = label.color;
            const double ratio = contrast(luminance(c.r, c.g, c.b), ground);
            EXPECT_GE(ratio, MIN_CONTRAST) << what << " has a contrast of " << ratio;
        }
    }

    void collect(const GameObject& object, std::vector<ShownText>& texts) const {
        if (!object.activeSelf()) return;
        for (const auto& component : object.components()) {
            auto* label = dynamic_cast<TextLabel*>(component.get());
            if (label && label->enabled() && !label->text.empty() && label->color.a > 0) {
                texts.push_back({label, label->text, label->color});
            }
            auto* skeleton = dynamic_cast<SkeletonAnimation*>(component.get());
            if (!skeleton || !skeleton->enabled()) continue;
            const GameObject* parent = object.parent();
            const art::SkeletonLook look =
                art::lookOf(*skeleton, object.name(),
                            parent ? std::string_view(parent->name()) : "", scene->time());
            for (size_t i = 0; i < look.count; ++i) {
                const art::LookLayer& layer = look.layers[i];
                if (layer.source != art::LookLayer::Source::Text) continue;
                const Color tint = layer.motion.tint;
                texts.push_back({skeleton,
                                 layer.text.data(),
                                 {skeleton->color.r * tint.r, skeleton->color.g * tint.g,
                                  skeleton->color.b * tint.b, 1}});
            }
        }
        for (const auto& child : object.children()) collect(*child, texts);
    }

    // The pixels an object draws: those that change when it alone is left out.
    std::vector<bool> footprint(GameObject& object) {
        const Picture with = render();
        object.setActive(false);
        const Picture without = render();
        object.setActive(true);
        std::vector<bool> drawn(with.pixels.size());
        for (size_t i = 0; i < drawn.size(); ++i) drawn[i] = with.pixels[i] != without.pixels[i];
        return drawn;
    }
    // Pixels that two shown objects both draw, each measured with the other
    // left out: where one covers the other or shows through it.
    int sharedPixels(GameObject& a, GameObject& b) {
        EXPECT_TRUE(a.activeInHierarchy() && b.activeInHierarchy());
        b.setActive(false);
        const std::vector<bool> ofA = footprint(a);
        b.setActive(true);
        a.setActive(false);
        const std::vector<bool> ofB = footprint(b);
        a.setActive(true);
        EXPECT_NE(std::count(ofA.begin(), ofA.end(), true), 0) << a.name() << " draws nothing";
        EXPECT_NE(std::count(ofB.begin(), ofB.end(), true), 0) << b.name() << " draws nothing";
        int shared = 0;
        for (size_t i = 0; i < ofA.size(); ++i) shared += ofA[i] && ofB[i];
        return shared;
    }
    // The height in pixels of the tallest line of ink an object draws.
    int tallestLine(GameObject& object) {
        const std::vector<bool> drawn = footprint(object);
        int tallest = 0, run = 0;
        for (int y = 0; y < height_; ++y) {
            const auto row = drawn.begin() + static_cast<ptrdiff_t>(y) * width_;
            run = std::find(row, row + width_, true) != row + width_ ? run + 1 : 0;
            tallest = std::max(tallest, run);
        }
        return tallest;
    }
    // Every text under an object is drawn at least as tall as its own words
    // at `pixels` px on a phone's 390 px wide picture (scaled to this one).
    void checkTextSizes(GameObject& root, double pixels, const std::string& name) {
        std::vector<ShownText> texts;
        collect(root, texts);
        ASSERT_FALSE(texts.empty()) << name << " shows no text";
        for (const ShownText& shown : texts) {
            auto* label = dynamic_cast<TextLabel*>(shown.drawable);
            if (!label) continue;
            GameObject& object = label->gameObject();
            const int drawnAt = tallestLine(object);
            // The same words at the least size, on one line of room to spare.
            GameObject& sample = scene->createObject("Sample", object.parent());
            sample.setLocalPosition(object.localPosition());
            auto& words = sample.addComponent<TextLabel>();
            words.text = label->text;
            words.color = label->color;
            words.sortingLayer = label->sortingLayer;
            words.orderInLayer = label->orderInLayer;
            words.fontSize = static_cast<float>(pixels * widgets::CANVAS_SIZE.x / PHONE.width);
            words.size = {widgets::CANVAS_SIZE.x * 4, words.fontSize * 3};
            object.setActive(false);
            const int least = tallestLine(sample);
            object.setActive(true);
            sample.destroy();
            frames(1);
            ASSERT_GT(least, 0);
            EXPECT_GE(drawnAt, least)
                << name << " \"" << label->text << "\" is drawn " << drawnAt
                << " px tall, the same words at " << pixels << " px " << least;
        }
    }

    GameObject& topPopup() { return openPopups().back()->gameObject(); }

    // Every shown button on a popup's panel lies on the panel's face, within
    // its rim; the close cross alone sits on the corner.
    void checkButtonsOnPanel(const GameObject& popup, const std::string& name) const {
        const GameObject* panel = popup.findChild("Panel");
        if (!panel) return;  // a popup of several panels of its own
        const SDL_Rect box = boxOf(*panel->getComponent<Drawable>());
        const int rimX = static_cast<int>(box.w * PANEL_RIM_SHARE);
        const int rimY = static_cast<int>(box.h * PANEL_RIM_SHARE);
        const SDL_Rect face{box.x + rimX, box.y + rimY, box.w - 2 * rimX, box.h - 2 * rimY};
        std::vector<std::pair<const GameObject*, SDL_Rect>> buttons;
        collectButtons(*panel, buttons);
        for (const auto& [button, area] : buttons) {
            if (button->name() == "Close") continue;
            SDL_Rect overlap;
            const bool meets = SDL_IntersectRect(&area, &face, &overlap);
            EXPECT_TRUE(meets && overlap.w == area.w && overlap.h == area.h)
                << name << " " << button->name() << " spills out of the panel";
        }
    }

    // Presses, each on a launch of its own, every button a player can press
    // on the screen `show` builds; a second later the picture must differ
    // from that of a launch left alone. A button with nothing behind it
    // fails, whatever listener it carries.
    void checkEveryButtonActs(const std::function<GameObject&()>& show, const std::string& name) {
        constexpr int SETTLE_FRAMES = 60;
        const MemoryPrefsStore saved = *prefs;
        const auto showAfresh = [&]() -> GameObject& {
            *prefs = saved;
            launchHome();
            GameObject& root = show();
            advance(8.0f);  // past the opening animations and the result's counts
            return root;
        };
        std::vector<std::vector<size_t>> buttons;
        pressableButtons(showAfresh(), {}, buttons);
        ASSERT_FALSE(buttons.empty()) << name << " has no button";
        frames(SETTLE_FRAMES);
        const Picture idle = render();
        showAfresh();
        frames(SETTLE_FRAMES);
        ASSERT_EQ(render().pixels, idle.pixels) << name << " differs from launch to launch";
        for (const std::vector<size_t>& path : buttons) {
            GameObject& button = childAt(showAfresh(), path);
            const std::string what =
                name + " " + (button.parent() ? button.parent()->name() + "/" : "") + button.name();
            tap(button);
            frames(SETTLE_FRAMES - 1);
            EXPECT_NE(render().pixels, idle.pixels) << what << " does nothing a player sees";
        }
    }
    // Paths, as child indices, of the shown, interactable buttons under an object.
    static void pressableButtons(const GameObject& object, std::vector<size_t> path,
                                 std::vector<std::vector<size_t>>& found) {
        if (!object.activeSelf()) return;
        const Button* button = object.getComponent<Button>();
        if (button && button->enabled() && button->interactable) found.push_back(path);
        for (size_t i = 0; i < object.children().size(); ++i) {
            path.push_back(i);
            pressableButtons(*object.children()[i], path, found);
            path.pop_back();
        }
    }
    static GameObject& childAt(GameObject& root, const std::vector<size_t>& path) {
        GameObject* object = &root;
        for (size_t i : path) object = object->children().at(i).get();
        return *object;
    }

    int width_ = 0;
    int height_ = 0;
    art::PixelRect viewport_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<sdl::SceneRenderer> painter_;
};

struct PopupCase {
    const char* name;
    std::function<void(PopupManager&)> open;
    // The player's balance; a buy button short of gold does nothing by design.
    int32_t gold = 0;
};

class EveryPopup : public ScreenRules, public ::testing::WithParamInterface<PopupCase> {};

TEST_P(EveryPopup, TextsFitReadAndCoverNoButtonAndButtonsStayOnThePanel) {
    launchHome();
    GetParam().open(popups());
    advance(1.0f);  // past the opening animations
    ASSERT_FALSE(openPopups().empty());
    checkTexts(topPopup(), GetParam().name);
    checkButtonsOnPanel(topPopup(), GetParam().name);
}

TEST_P(EveryPopup, EveryButtonDoesSomethingAPlayerSees) {
    // As the desktop game runs: its video buttons play house ads, and the
    // consent form, answered on an earlier launch, asks on its popup again.
    houseAds = HouseAdSettings{};
    consentAnswer = std::nullopt;
    prefs->writeInt(keys::CONSENT_STATUS, LocalConsentPlatform::STATUS_ALLOWED);
    prefs->writeInt(keys::CONSENT_POLICY, LocalConsentPlatform::POLICY_VERSION);
    prefs->writeInt(keys::CURRENT_GOLD, GetParam().gold);
    checkEveryButtonActs(
        [this]() -> GameObject& {
            GetParam().open(popups());
            return topPopup();
        },
        GetParam().name);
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

// Every feature line of the level target filled in.
BoardJson featureLevel() {
    BoardJson level = sampleLevel();
    level.R = 12;
    level.C = 7;
    level.pieces.assign(84, 0);
    level.pieces[0] = level.pieces[1] = NUMBER_ROCKET;
    level.dirs = {{0, Board::DIR_LEFT}, {5, Board::DIR_BANGCHUYEN}};
    level.bombs = {{0, 40}, {4, 30}};
    return level;
}

INSTANTIATE_TEST_SUITE_P(
    Templates, EveryPopup,
    ::testing::Values(
        PopupCase{"Pause", [](PopupManager& p) { p.showPause(); }},
        PopupCase{"Setting", [](PopupManager& p) { p.showSetting(); }},
        PopupCase{"SettingAllOff",
                  [](PopupManager& p) {
                      AudioManager& audio = *p.scene().instance<AudioManager>();
                      audio.changeMusicState();
                      audio.changeEffectState();
                      audio.changeVibrateState();
                      p.showSetting();
                  }},
        PopupCase{"LevelTarget", [](PopupManager& p) { p.showLevelTarget(sampleLevel()); }},
        PopupCase{"LevelTargetWithFeatures",
                  [](PopupManager& p) { p.showLevelTarget(featureLevel()); }},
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
        PopupCase{"BuyItem", [](PopupManager& p) { p.showBuyItem(2); }, 500}),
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
    for (int y = std::max(box.y, 0); y < std::min(box.y + box.h, height_); ++y) {
        for (int x = std::max(box.x, 0); x < std::min(box.x + box.w, width_); ++x) {
            if (both.at(x, y) != upperOnly.at(x, y)) ++differing;
        }
    }
    EXPECT_EQ(differing, 0) << "the result shows through the chest panel";
}

// The notice of a video button that cannot play reads over the popup it covers.
TEST_F(ScreenRules, TheVideoNoticeReads) {
    launchHome();
    popups().showFreeGold();
    advance(1.0f);
    VideoNotice& notice = *child(popups().gameObject(), "VideoNotice").getComponent<VideoNotice>();
    for (const bool refused : {false, true}) {
        notice.show(refused);
        frames(1);
        checkTexts(*notice.box.get(), "video notice");
    }
}

// The home screen's stage header part way through a stage: its count reads
// on the bar's filled and empty parts alike.
TEST_F(ScreenRules, TheStageHeaderCountReadsOnItsBar) {
    prefs->writeInt(keys::LEVEL_UNLOCKED, 6);
    launchHome();
    advance(1.0f);
    const GameObject& header = child(*game.uiManager->home.get(), "StageTitle");
    ASSERT_GT(header.findChild("Progress/Fill")->getComponent<Image>()->fillAmount, 0.0f);
    checkTexts(*header.findChild("Progress"), "stage header");
}

// A level with every booster unlocked and a bomb armed at its start, on the play screen.
GameObject& playBombLevel(GameScene& game, int32_t rows, int32_t cols) {
    BoardJson level;
    level.index = 20;
    level.R = rows;
    level.C = cols;
    level.duration = 120;
    level.bombs = {{0, 89.5f}};
    for (int32_t k = 0; k < rows * cols / 2 * 2; ++k) level.pieces.push_back(k / 2);
    if (rows * cols % 2) level.pieces.push_back(NUMBER_NONE);
    game.uiManager->showPlay();
    game.board->playLevel(level);
    return *game.uiManager->play.get();
}

// A button with no behaviour on the desktop is left out of its screen.
// Shown while saving fails, with the data folder's trouble named under it
// (a long path has to fit too), and gone as soon as saving works again.
TEST_F(ScreenRules, TheSaveNoticeShowsWhileSavingFailsReadsAndFits) {
    launchHome();
    GameObject& notice = child(*game.uiManager->home.get(), "SaveNotice");
    GameObject& box = child(notice, "Box");
    frames(2);
    EXPECT_FALSE(box.activeInHierarchy());
    notice.getComponent<SaveNotice>()->setDetail(
        "/home/a-player-with-a-long-name/.local/share/Tessaloo/Tessaloo is a symbolic link");
    prefs->failSaving = true;
    frames(2);
    ASSERT_TRUE(box.activeInHierarchy());
    checkTexts(notice, "save notice");
    prefs->failSaving = false;
    frames(2);
    EXPECT_FALSE(box.activeInHierarchy());
}

TEST_F(ScreenRules, EveryButtonOfTheHomeAndPlayScreensDoesSomethingAPlayerSees) {
    checkEveryButtonActs([this]() -> GameObject& { return *game.uiManager->home.get(); },
                         "home screen");
    checkEveryButtonActs([this]() -> GameObject& { return playBombLevel(game, 8, 5); },
                         "play screen");
}

// A lost level's words read over the frozen board.
TEST_F(ScreenRules, TheLossWordsReadOverTheBoard) {
    launchHome();
    playBombLevel(game, 12, 7);
    advance(1.0f);
    for (const LossCause cause : {LossCause::TimeUp, LossCause::Bomb}) {
        game.playUi->showLossBanner(lossCauseText(cause));
        frames(1);
        checkTexts(*game.playUi->lossBanner.get(), "loss words");
    }
}

struct BoardSize {
    int32_t rows;
    int32_t cols;
};

class EveryBoardSize : public ScreenRules, public ::testing::WithParamInterface<BoardSize> {
  protected:
    Piece* bombedTile() const {
        const PieceGrid& map = game.board->map;
        for (int r = 0; r < map.rows(); ++r) {
            for (int c = 0; c < map.cols(); ++c) {
                if (Piece* piece = map.at(r, c); piece && piece->hasBomb()) return piece;
            }
        }
        return nullptr;
    }
};

// The booster counts, the combo banner and a bomb's countdown read on what is
// behind them, and the bomb hides at most a fifth of its tile's animal.
TEST_P(EveryBoardSize, PlayTextsReadAndABombLeavesItsAnimalInSight) {
    launchHome();
    playBombLevel(game, GetParam().rows, GetParam().cols);
    advance(1.0f);
    checkTexts(*scene->instance<PlayUI>()->bottomButton.get(), "booster bar");

    game.board->onCombo(1);
    advance(0.5f);  // sprung up, not yet fading
    checkTexts(*game.board->comboObject.get(), "combo banner");

    Piece* tile = bombedTile();
    ASSERT_NE(tile, nullptr) << "no bomb armed";
    GameObject& bomb = *tile->getBombObject();
    checkTexts(bomb, "bomb");
    Drawable& animal = *tile->gameObject().findChild("Real/Skeleton")->getComponent<Drawable>();
    const Picture both = render();
    bomb.setActive(false);
    const Picture animalOnly = render();
    animal.setEnabled(false);
    const Picture neither = render();
    animal.setEnabled(true);
    bomb.setActive(true);
    int animalPixels = 0, hidden = 0;
    for (size_t i = 0; i < both.pixels.size(); ++i) {
        if (animalOnly.pixels[i] == neither.pixels[i]) continue;
        ++animalPixels;
        if (both.pixels[i] != animalOnly.pixels[i]) ++hidden;
    }
    ASSERT_GT(animalPixels, 0);
    EXPECT_LE(hidden * 5, animalPixels)
        << "the bomb hides " << hidden << " of the animal's " << animalPixels << " pixels";
}

INSTANTIATE_TEST_SUITE_P(Sizes, EveryBoardSize,
                         ::testing::Values(BoardSize{5, 3}, BoardSize{8, 5}, BoardSize{10, 7},
                                           BoardSize{12, 7}),
                         [](const auto& info) {
                             return std::to_string(info.param.rows) + "x" +
                                    std::to_string(info.param.cols);
                         });

// The rules at the desktop's size and at a phone's in the browser, for the
// screens where things meet: the home screen's ad card, the gold counter over
// a level, and the HUD under landing stars.
class EveryOutput : public ScreenRules, public ::testing::WithParamInterface<Output> {
  protected:
    void SetUp() override { renderAt(GetParam()); }

    // The home screen with the house network's native ad on its card.
    GameObject& launchHomeWithAdCard() {
        houseAds = HouseAdSettings{};
        houseAds->nativeUnit = HOUSE_NATIVE_UNIT;
        consentAnswer = true;
        launchHome();
        advance(1.5f);
        GameObject& card = child(*game.uiManager->home.get(), "NativeAd/Panel");
        EXPECT_TRUE(card.activeInHierarchy()) << "no native ad came";
        return card;
    }
};

// Its texts read at 12 px or more on a phone, inside their boxes.
TEST_P(EveryOutput, TheHomeAdCardReadsAtAPhonesSize) {
    GameObject& card = launchHomeWithAdCard();
    checkTexts(card, "ad card");
    checkTextSizes(card, 12, "ad card");
}

// A daily reward of boosters flies to the booster bar over the home screen:
// the bar and the ad card never draw over each other.
TEST_P(EveryOutput, TheBoosterBarAndTheHomeAdCardKeepApartDuringARewardFlight) {
    GameObject& card = launchHomeWithAdCard();
    popups().showDailyReward(2);
    advance(1.0f);
    tapOnPopup(*openPopups().back(), "Claim");
    advance(0.3f);  // the first icon on its way
    GameObject& bar = *game.playUi->bottomButton.get();
    ASSERT_TRUE(bar.activeInHierarchy()) << "no flight to the bar";
    for (const auto& slot : bar.children()) {
        if (!slot->activeSelf() || !card.activeInHierarchy()) continue;
        EXPECT_EQ(sharedPixels(*slot, card), 0) << slot->name() << " and the ad card overlap";
    }
    advance(3.0f);
    EXPECT_FALSE(bar.activeInHierarchy());
    EXPECT_TRUE(card.activeInHierarchy()) << "the ad card did not come back after the flight";
}

// The gold counter over a popup during a level leaves the level's name whole,
// and its amount reads.
TEST_P(EveryOutput, TheGoldCounterAndTheLevelNameKeepApartInPopupsDuringPlay) {
    const std::vector<PopupCase> cases = {{"BuyItem", [](PopupManager& p) { p.showBuyItem(2); }},
                                          {"LevelComplete", [](PopupManager& p) {
                                               p.showLevelComplete(sampleLevel(), 3, 1000, 7, 75);
                                           }}};
    for (const PopupCase& shown : cases) {
        launchHome();
        playBombLevel(game, 8, 5);
        advance(1.0f);
        shown.open(popups());
        advance(3.0f);  // past the result's counts
        GameObject& gold = *popups().goldBar.get();
        ASSERT_TRUE(gold.activeInHierarchy()) << shown.name << " shows no gold counter";
        checkTexts(gold, std::string(shown.name) + " gold counter");
        GameObject& name = game.playUi->levelName->gameObject();
        if (!name.activeInHierarchy()) continue;
        EXPECT_EQ(sharedPixels(gold, name), 0)
            << shown.name << ": the gold counter and the level name overlap";
    }
}

// A star bursts where it lands on the bar: at its start, beside the timer,
// while the bar is empty, and at its end, beside the pause button, once full.
TEST_P(EveryOutput, AStarBurstLeavesTheTimerAndThePauseButtonClear) {
    for (const int32_t starsBefore : {0, 1000}) {
        launchHome();
        game.uiManager->showPlay();
        game.board->playLevel(sampleLevel());
        advance(1.0f);
        if (starsBefore > 0) game.playUi->onAddStar(starsBefore);
        tap(game.board->map.at(0, 0)->gameObject());
        tap(game.board->map.at(0, 1)->gameObject());
        advance(1.2f);
        std::vector<GameObject*> bursts;
        for (const auto& object : game.board->gameObject().children()) {
            GameObject* eat = object->findChild("Eat");
            if (eat && eat->activeInHierarchy()) bursts.push_back(eat);
        }
        ASSERT_FALSE(bursts.empty()) << "no star landed";
        const std::string top(PlayUI::TOP_BAR);
        GameObject& pause = child(game.playUi->gameObject(), top + "/Pause");
        GameObject& timer =
            child(game.playUi->gameObject(), top + "/" + std::string(PlayUI::TIMER));
        for (GameObject* burst : bursts) {
            EXPECT_EQ(sharedPixels(*burst, pause), 0)
                << "with " << starsBefore << " stars a star burst draws over the pause button";
            EXPECT_EQ(sharedPixels(*burst, timer), 0)
                << "with " << starsBefore << " stars a star burst draws over the timer";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Outputs, EveryOutput, ::testing::Values(DESKTOP, PHONE),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tess
