/*
 * Builds event names and user property values and passes them on through a few private helpers,
 * which look the manager up at each call and do nothing when the scene has none. Level starts,
 * wins and losses first consult a per-level flag in the scene's prefs, which picks the first_ or
 * the re_ form of the name. Audio settings arrive through the listener registered in start() and
 * leave as "1" or "0".
 */
#include "services/game_analytic.h"

#include "audio/audio_manager.h"
#include "engine/scene.h"
#include "services/analytic_manager.h"
#include "state/pref_keys.h"

namespace tess {

void GameAnalytic::awake() {
    scene().setInstance<GameAnalytic>(this);
}

void GameAnalytic::start() {
    scene().setInstance<GameAnalytic>(this);
    // The lookup happens once, so the AudioManager must already be registered with the scene by
    // now; otherwise this object never becomes its listener.
    if (AudioManager* audio = scene().instance<AudioManager>()) audio->setSettingsListener(this);
}

void GameAnalytic::send(const std::string& e, bool oneTime) const {
    if (AnalyticManager* analytics = scene().instance<AnalyticManager>()) {
        analytics->onEvent(e, oneTime);
    }
}

void GameAnalytic::sendWithLevel(const std::string& e, int32_t levelIndex) const {
    if (AnalyticManager* analytics = scene().instance<AnalyticManager>()) {
        // The level travels as a parameter and the event name stays the same: level 7 gives
        // click_x2gold with level "7", while onStartLevel puts the number into the name itself.
        analytics->onEvent(e, {{"level", std::to_string(levelIndex)}}, true);
    }
}

void GameAnalytic::setUserProperty(const std::string& name, bool enabled) const {
    if (AnalyticManager* analytics = scene().instance<AnalyticManager>()) {
        analytics->setUserProperties(name, enabled ? "1" : "0");
    }
}

void GameAnalytic::onStartLevel(int32_t levelIndex) {
    PrefsStore& prefs = scene().prefs();
    // The stored maximum only rises: with 9 stored, starting level 3 leaves 9 and starting level
    // 10 stores 10.
    if (prefs.readInt(keys::MAX_LEVEL, 0) < levelIndex) prefs.writeInt(keys::MAX_LEVEL, levelIndex);
    const std::string playedKey = keys::withSuffix(keys::HAS_PLAYED_PREFIX, levelIndex);
    // The flag must be read before it is set below, or every start would count as a repeat. The
    // first start of level 3 sends first_play_3, later ones re_play_3.
    const bool played = prefs.readInt(playedKey, 0) == 1;
    send((played ? "re_play_" : "first_play_") + std::to_string(levelIndex));
    prefs.writeInt(playedKey, 1);
    prefs.flush();
}

void GameAnalytic::sendFirstOrRepeat(std::string_view flagPrefix, int32_t levelIndex,
                                     std::string_view firstPrefix,
                                     std::string_view rePrefix) const {
    PrefsStore& prefs = scene().prefs();
    const std::string flagKey = keys::withSuffix(flagPrefix, levelIndex);
    const bool before = prefs.readInt(flagKey, 0) == 1;
    prefs.writeInt(flagKey, 1);
    // The flag is stored before the event goes out, so an interruption between the two loses the
    // event instead of sending a second "first". onStartLevel works the other way round and sends
    // before it writes.
    prefs.flush();
    send(keys::withSuffix(before ? rePrefix : firstPrefix, levelIndex));
}

void GameAnalytic::onCompleteLevel(int32_t levelIndex) {
    sendFirstOrRepeat(keys::HAS_COMPLETE_PREFIX, levelIndex, "first_complete_play_",
                      "re_complete_play_");
}

// Wins and losses keep separate flags, so a level failed twice and then won sends
// first_fail_play_, re_fail_play_ and then first_complete_play_.
void GameAnalytic::onFailLevel(int32_t levelIndex) {
    sendFirstOrRepeat(keys::HAS_FAILED_PREFIX, levelIndex, "first_fail_play_", "re_fail_play_");
}

void GameAnalytic::onClickX2Gold(int32_t levelIndex) {
    sendWithLevel("click_x2gold", levelIndex);
}
void GameAnalytic::onShowConfirmX2Gold(int32_t levelIndex) {
    sendWithLevel("show_confirm_x2gold", levelIndex);
}
void GameAnalytic::onConfirmX2Gold() {
    send("do_confirm_x2gold");
}

void GameAnalytic::onShowSpin() {
    send("spin_showpopup");
}
void GameAnalytic::onPlayFreeSpin() {
    send("spin_playfree");
}
void GameAnalytic::onPlayVideoSpin() {
    send("spin_playvideo");
}
void GameAnalytic::onShowFreeGold() {
    send("freegold_showpopup");
}
void GameAnalytic::onPlayVideoFreeGold() {
    send("freegold_playvideo");
}
void GameAnalytic::onShowUnlimitTime() {
    send("unlimittime_showpopup");
}
void GameAnalytic::onPlayVideoUnlimitTime() {
    send("unlimittime_playvideo");
}

void GameAnalytic::onBoosterSearch() {
    send("booster_search");
}
void GameAnalytic::onBoosterSwap() {
    send("booster_swap");
}
void GameAnalytic::onBoosterChange() {
    send("booster_change");
}
void GameAnalytic::onBoosterRefuse() {
    send("booster_refuse");
}
void GameAnalytic::onShowBoosterBuy() {
    send("booster_showbuy");
}
void GameAnalytic::onBoosterBuy() {
    send("booster_buygold");
}
void GameAnalytic::onBoosterVideo() {
    send("booster_showvideo");
}

void GameAnalytic::onMusicOn() {
    setUserProperty("user_music_enable", true);
}
void GameAnalytic::onMusicOff() {
    setUserProperty("user_music_enable", false);
}
void GameAnalytic::onAudioOn() {
    setUserProperty("user_audio_enable", true);
}
void GameAnalytic::onAudioOff() {
    setUserProperty("user_audio_enable", false);
}
void GameAnalytic::onVibrateOn() {
    setUserProperty("user_vibrate_enable", true);
}
void GameAnalytic::onVibrateOff() {
    setUserProperty("user_vibrate_enable", false);
}

void GameAnalytic::onMusicSetting(bool enabled) {
    enabled ? onMusicOn() : onMusicOff();
}
// The effects switch is reported under the name user_audio_enable, apart from user_music_enable.
void GameAnalytic::onEffectSetting(bool enabled) {
    enabled ? onAudioOn() : onAudioOff();
}
void GameAnalytic::onVibrateSetting(bool enabled) {
    enabled ? onVibrateOn() : onVibrateOff();
}

}  // namespace tess
