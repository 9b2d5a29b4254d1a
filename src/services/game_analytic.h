// The named analytics operations the board, the popups and the audio settings
// call at fixed moments. Owns the rule that tells a first play, win or loss of
// a level from a repeat. Everything is sent through the scene's AnalyticManager.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "audio/audio_settings_listener.h"
#include "engine/component.h"

namespace tess {

class GameAnalytic : public MBehaviour, public AudioSettingsListener {
  public:
    // Levels.
    void onStartLevel(int32_t levelIndex);
    void onCompleteLevel(int32_t levelIndex);
    void onFailLevel(int32_t levelIndex);

    // Double gold on the victory popup.
    void onClickX2Gold(int32_t levelIndex);
    void onShowConfirmX2Gold(int32_t levelIndex);
    void onConfirmX2Gold();

    // Offers.
    void onShowSpin();
    void onPlayFreeSpin();
    void onPlayVideoSpin();
    void onShowFreeGold();
    void onPlayVideoFreeGold();
    void onShowUnlimitTime();
    void onPlayVideoUnlimitTime();

    // Boosters.
    void onBoosterSearch();
    void onBoosterSwap();
    void onBoosterChange();
    void onBoosterRefuse();
    void onShowBoosterBuy();
    void onBoosterBuy();
    void onBoosterVideo();

    // Audio settings, as user properties.
    void onMusicOn();
    void onMusicOff();
    void onAudioOn();
    void onAudioOff();
    void onVibrateOn();
    void onVibrateOff();
    void onMusicSetting(bool enabled) override;
    void onEffectSetting(bool enabled) override;
    void onVibrateSetting(bool enabled) override;

    void awake() override;
    // Also registers with the scene's AudioManager, which reports its settings
    // shortly after it starts and at every toggle.
    void start() override;

  private:
    void send(const std::string& e, bool oneTime = false) const;
    void sendWithLevel(const std::string& e, int32_t levelIndex) const;
    void setUserProperty(const std::string& name, bool enabled) const;
    // Sets the level's flag, then sends firstPrefix or rePrefix + level by its old value.
    void sendFirstOrRepeat(std::string_view flagPrefix, int32_t levelIndex,
                           std::string_view firstPrefix, std::string_view rePrefix) const;
};

}  // namespace tess
