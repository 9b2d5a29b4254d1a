// The top-level screen controller: the loading screen at launch, the choice
// between the first-launch tutorial and the home screen, the switches between
// the home and play screens, and the gold balance with its counter and the
// flying coins through which every gold reward is credited. Popups open through
// the forwarding calls the home screen's buttons are bound to. Relies on the
// scene's Board, PlayUI, PopupManager and AudioManager instances; a missing one
// skips the step that needs it.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/component.h"
#include "engine/drawables.h"
#include "engine/object_ref.h"
#include "engine/scene.h"
#include "engine/vec.h"

namespace tess {

class UIManager : public MBehaviour {
  public:
    static constexpr int32_t TARGET_FRAME_RATE = 120;
    // Named children: the loading screen, and every other screen.
    static constexpr std::string_view LOADING = "Loading";
    static constexpr std::string_view ALL = "All";
    // A coin swings out on a curve from a point beside the counter that glides
    // in over COIN_SWING_TIME, then homes in on it.
    static constexpr float COIN_SWING_TIME = 0.4f;
    static constexpr float COIN_SWING_ANGLE = 45;
    static constexpr float COIN_CHASE_VELOCITY = 50;
    static constexpr int32_t COIN_CHASE_TYPE = 1;
    static constexpr float CHASE_TARGET_LIFETIME = 5;
    // Coins of one reward set off this far apart.
    static constexpr float COIN_INTERVAL = 0.07f;

    // Read by the platform: the frame rate the game asks for, set at start-up.
    int32_t targetFrameRate = 0;

    // Scene references.
    ObjectRef home;               // carries the HomeScreenController, when there is one
    ObjectRef play;               // holds the PlayUI
    ObjectRef board;              // the board; hidden until loading ends and off the play screen
    ObjectRef goldTarget;         // flying coins land here
    Template flyingGoldTemplate;  // one coin, with a ChaseComponent
    ComponentRef<TextLabel> goldText;
    ComponentRef<TextLabel> playNowText;
    ObjectRef bgTop;   // shown only on the play screen
    ObjectRef bgDown;  // its parent is the whole background

    void onFinishLoading();
    void showHome();
    void showPlay();
    void showTutorial();
    // Opens the level target popup of the unlocked level.
    void playNow();
    // A level whose record cannot be read: back to the home screen, with a
    // short message.
    void onLevelUnavailable(int32_t level);

    // The home screen's buttons.
    void showMap();
    void showSpin();
    void showFreeGold();
    void showUnlimitedTime();
    void showNoads();
    void showSetting();
    // No store page to rate on the desktop: its home screen has no button for this.
    void showRateMyApp() {}

    int32_t getCurrentGold() const { return currentGold_; }
    // Gold credited by coins since the last save.
    int32_t unsavedReceived() const { return unsavedReceived_; }
    // Spends gold down to a balance of 0 at most, and saves.
    void minusGold(int32_t gold);
    void saveData();
    // Credits owed gold at once, marked received in the same flush.
    void receiveGold(int32_t gold);
    // One coin flies from `from` to the counter and credits `value` in memory
    // when it lands; then endAction, when given, runs. The caller saves, which
    // also marks the coins received in the owed record.
    void showFlyingGold(Vec3 from, int32_t value, std::function<void()> endAction);
    // Pays `amount` as a burst of coins (goldCoinValues), one every
    // COIN_INTERVAL, each with "coin_up". When the last lands: "coin_blast",
    // saveData, then endAction. With nothing to pay, endAction runs at once.
    void payGoldInCoins(Vec3 from, int32_t amount, std::function<void()> endAction);

    GameObject* getBackground() const;

    void awake() override;
    void start() override;

  private:
    void writeGoldText();
    void credit(int32_t value);
    Vec3 coinLandingPoint(Vec3 from) const;

    int32_t currentGold_ = 0;
    // Credited since the last save: taken from the owed record when saved.
    int32_t unsavedReceived_ = 0;
};

}  // namespace tess
