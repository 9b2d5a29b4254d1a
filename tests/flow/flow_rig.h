// The whole game scene as a player meets it: a memory store and a manual clock
// that outlive the scene, so a test can launch the game again on the same
// device, and a temporary level folder with the shipped tutorial and three
// small levels. Taps go through the scene's hit test, as the platform's do;
// time passes in whole frames.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio_output.h"
#include "engine/clock.h"
#include "engine/game_object.h"
#include "engine/prefs_store.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/text_resources.h"
#include "game/board/board_json.h"
#include "scenes/game_scene.h"
#include "services/analytics_sink.h"
#include "services/local_services.h"
#include "state/pref_keys.h"
#include "support/temp_dir.h"
#include "ui/consent_form_opener.h"
#include "ui/popup.h"

namespace tess::flow_test {

class GameFlowTest : public ::testing::Test {
  protected:
    static constexpr float FRAME = 1.0f / 60.0f;
    // Seconds on the clock of every level in the folder but the untimed third.
    static constexpr float LEVEL_DURATION = 60;

    GameFlowTest() : levelDir_(scratch_.path()) {
        std::filesystem::create_directories(levelDir_ / "LevelString");
        std::filesystem::copy_file(
            std::filesystem::path(TESSALOO_ASSETS_DIR) / "LevelString" / "Level_0.txt",
            levelDir_ / "LevelString" / "Level_0.txt");
        // Two pairs side by side; three pairs; two pairs without a time limit.
        writeLevel(1, level(2, 2, {0, 0, 1, 1}, LEVEL_DURATION));
        writeLevel(2, level(2, 3, {0, 0, 1, 1, 2, 2}, LEVEL_DURATION));
        writeLevel(3, level(2, 2, {2, 2, 3, 3}, 0));
    }

    ~GameFlowTest() override { scene.reset(); }

    // A new process on the same device. The scene is built, not yet stepped.
    void launch() {
        scene.reset();
        scene =
            std::make_unique<Scene>(SceneServices{std::make_shared<Random>(11), prefs, clock,
                                                  std::make_shared<DirectoryResources>(levelDir_)});
        audio = std::make_shared<RecordingAudioOutput>();
        scene->outputs().attachAudio(audio);
        analytics = std::make_shared<RecordingAnalyticsSink>();
        GameSceneOptions options;
        options.analyticsSink = analytics;
        options.debugControls = debugControls;
        options.houseAds = houseAds;
        // A player who answers the consent form as told, with every format on AdMob.
        if (houseAds) {
            options.startupServices = [store = prefs,
                                       answer = consentAnswer](ConsentFormOpener& opener) {
                StartupServices services;
                services.firebase = std::make_shared<LocalFirebaseApp>();
                services.remoteConfig =
                    std::make_shared<FixedRemoteConfig>(RemoteConfigValues{{"banner_type", "1"},
                                                                           {"inter_type", "1"},
                                                                           {"reward_type", "1"},
                                                                           {"aoa_type", "1"}});
                std::shared_ptr<ConsentFormPresenter> form;
                if (answer) {
                    form = std::make_shared<ScriptedConsentAnswer>(*answer);
                } else {
                    form = std::make_shared<PopupConsentForm>(opener);
                }
                services.consent = std::make_shared<LocalConsentPlatform>(store, std::move(form));
                return services;
            };
        }
        options.notifications = notifications;
        game = buildGameScene(*scene, options);
    }
    // A launch that has gone through the loading screen.
    void launchPastLoading() {
        launch();
        advance(1.1f);
    }
    // A returning player, who has finished the tutorial, on the home screen.
    void launchHome() {
        prefs->writeInt(keys::TUT_FINISH, 1);
        launchPastLoading();
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) scene->step(FRAME);
    }
    void advance(float seconds) { frames(static_cast<int>(seconds / FRAME + 0.5f)); }

    // Taps the centre of an object and runs the frame that delivers it.
    void tap(const GameObject& object) {
        const Vec3 p = object.worldPosition();
        scene->queueTap({p.x, p.y});
        frames(1);
    }
    void tap(std::string_view homeButton) { tap(child(*game.uiManager->home.get(), homeButton)); }

    static GameObject& child(const GameObject& root, std::string_view path) {
        GameObject* found = root.findChild(path);
        EXPECT_NE(found, nullptr) << "no child " << path << " under " << root.name();
        if (!found) throw std::runtime_error("missing child");
        return *found;
    }

    PopupManager& popups() const { return *game.services.popupManager; }
    // The popups open now, in opening order.
    std::vector<Popup*> openPopups() const {
        std::vector<Popup*> open;
        for (const ComponentRef<Popup>& popup : popups().listPopup()) {
            if (Popup* live = popup.get()) open.push_back(live);
        }
        return open;
    }
    // The one open popup, which must be a T.
    template <class T>
    T& onlyPopup() const {
        const std::vector<Popup*> open = openPopups();
        EXPECT_EQ(open.size(), 1u);
        T* popup = open.empty() ? nullptr : dynamic_cast<T*>(open.back());
        if (!popup) throw std::runtime_error("the open popup is not of the expected kind");
        return *popup;
    }
    // Taps a button on the panel of a popup.
    void tapOnPopup(const Popup& popup, std::string_view button) {
        tap(child(popup.gameObject(), "Panel/" + std::string(button)));
    }
    static std::string titleOf(const Popup& popup) {
        return child(popup.gameObject(), "Panel/Title").getComponent<TextLabel>()->text;
    }

    bool isShown(const ObjectRef& object) const { return object && object->activeInHierarchy(); }
    bool onHome() const { return isShown(game.uiManager->home) && !isShown(game.uiManager->play); }
    bool onPlay() const { return isShown(game.uiManager->play) && !isShown(game.uiManager->home); }
    int tileCount() const {
        int n = 0;
        const PieceGrid& map = game.board->map;
        for (int r = 0; r < map.rows(); ++r) {
            for (int c = 0; c < map.cols(); ++c) n += map.at(r, c) != nullptr;
        }
        return n;
    }
    size_t soundCount(std::string_view name) const {
        const std::vector<std::string> clips = audio->clipNames();
        return static_cast<size_t>(std::count(clips.begin(), clips.end(), name));
    }

    void writeLevel(int n, const BoardJson& record) {
        std::ofstream(levelDir_ / "LevelString" / ("Level_" + std::to_string(n) + ".txt"))
            << record.toString();
    }
    static BoardJson level(int32_t rows, int32_t cols, std::vector<int32_t> pieces,
                           float duration) {
        BoardJson record;
        record.R = rows;
        record.C = cols;
        record.pieces = std::move(pieces);
        record.duration = duration;
        return record;
    }

    test::TempDir scratch_{"tessaloo-flow"};
    std::filesystem::path levelDir_;
    // Builds the testers' controls into the next launch.
    bool debugControls = false;
    // The house ad network, as the desktop game runs it; none: no network.
    std::optional<HouseAdSettings> houseAds;
    // Where reminders go; none: no reminders.
    std::shared_ptr<LocalNotificationService> notifications;
    // With house ads, the consent form's answer given in advance; none: the
    // form's popup asks.
    std::optional<bool> consentAnswer = true;
    std::shared_ptr<MemoryPrefsStore> prefs = std::make_shared<MemoryPrefsStore>();
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(1'767'268'800);
    std::shared_ptr<RecordingAudioOutput> audio;
    std::shared_ptr<RecordingAnalyticsSink> analytics;  // of the latest launch
    std::unique_ptr<Scene> scene;
    GameScene game;
};

}  // namespace tess::flow_test
