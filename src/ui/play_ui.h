// The heads-up display of the play screen: level name, countdown timer, the
// star bar with its three marks, the four booster buttons with their counts,
// and the tutorial overlay. Owns the saved booster counts and unlimited-time
// charges, turns a booster press into a board action or a purchase request,
// and tells the board when the time has run out. Relies on the scene's Board,
// PopupManager, GameAnalytic and AnalyticManager instances; any of them
// missing means the step that needs it does nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/component.h"
#include "engine/drawables.h"
#include "engine/object_ref.h"
#include "engine/vec.h"
#include "game/board/board_json.h"
#include "ui/board_framing.h"

namespace tess {

class Board;
class GameAnalytic;

class PlayUI : public MBehaviour {
  public:
    // Star value of one removed pair, and where the first two marks sit on a full bar.
    static constexpr int32_t STAR_VALUE_PER_PAIR = 20;
    static constexpr float FIRST_MARK_SHARE = 0.629f;
    static constexpr float SECOND_MARK_SHARE = 0.816f;
    // The first level that offers each booster.
    static constexpr int32_t FIRST_LEVEL_CHANGE = 2;
    static constexpr int32_t FIRST_LEVEL_SEARCH = 5;
    static constexpr int32_t FIRST_LEVEL_SWAP = 8;
    static constexpr int32_t FIRST_LEVEL_DEFUSE = 20;
    // Boosters of a new player.
    static constexpr int32_t DEFAULT_CHANGE_COUNT = 3;
    static constexpr int32_t DEFAULT_SWAP_COUNT = 2;
    static constexpr int32_t DEFAULT_DEFUSE_COUNT = 2;
    static constexpr int32_t DEFAULT_SEARCH_COUNT = 2;
    // Count labels: the number, or "+" (buy more) when none is left.
    static constexpr float COUNT_FONT_SIZE = 44;
    static constexpr float PLUS_FONT_SIZE = 90;
    static constexpr std::string_view BUY_MORE_TEXT = "+";
    static constexpr std::string_view UNLIMITED_TIME_TEXT = "--:--";
    // The last seconds of a level: the timer turns red, ticks and throbs once a
    // second. The red stays readable on the timer's dark frame.
    static constexpr int32_t WARNING_SECONDS = 10;
    static constexpr Color WARNING_COLOR{1.0f, 0.42f, 0.38f, 1};
    static constexpr float WARNING_PULSE = 0.25f;
    // Named children: the top bar with the timer inside it, and the two texts
    // of the tutorial overlay.
    static constexpr std::string_view TOP_BAR = "Top";
    static constexpr std::string_view TIMER = "Time";
    static constexpr std::string_view TIMER_PATH = "Top/Time";
    static constexpr std::string_view FIRST_TUTORIAL_TEXT = "Cover1";
    static constexpr std::string_view SECOND_TUTORIAL_TEXT = "Cover2";

    // The screen the HUD is laid out for, set in the scene: half its height in
    // the HUD's own units, the camera size at which those units are drawn at
    // their size, and width over height. Unset (0) leaves the camera as the
    // board set it.
    struct ScreenShape {
        float canvasHalfHeight = 0;
        float designCameraSize = 0;
        float aspect = 0;
    };
    ScreenShape screenShape;

    // Scene references. The third star icon also marks the bar's end.
    std::array<ObjectRef, 3> starList;
    ComponentRef<Image> starProgress;
    ObjectRef starAnchorStart;
    ComponentRef<TextLabel> timeText;
    ComponentRef<TextLabel> levelName;
    ObjectRef bottomButton;
    ObjectRef changeButton, swapButton, defuseButton, searchButton;
    ObjectRef changeLock, swapLock, defuseLock, searchLock;
    ComponentRef<TextLabel> changeCountText, swapCountText, defuseCountText, searchCountText;
    // A locked booster's count: shown once the player holds some, before the
    // booster's first level.
    ComponentRef<TextLabel> changeLockCountText, swapLockCountText, defuseLockCountText,
        searchLockCountText;
    // Over the board the moment a level is lost, until the next level starts.
    ObjectRef lossBanner;
    ComponentRef<TextLabel> lossBannerText;
    ObjectRef tutorial;  // children "Cover1" and "Cover2" hold the two tutorial texts
    ObjectRef pauseButton;
    // The home screen's ad card lies where the booster bar does: it steps
    // aside while the bar is shown alone over the home screen.
    ObjectRef homeAdCard;

    // Star value collected in this level, and star marks reached (0 to 3).
    int32_t currentStar = 0;
    int32_t starMark = 0;

    // Level start.
    void setBoardData(const BoardJson& board);
    void startTime(float time);

    // Star bar.
    void resetStarValue(int32_t v1, int32_t v2, int32_t v3);
    // World point of the bar's tip, where a star that is setting off should land.
    Vec3 onPreAddStar(int32_t value);
    void onAddStar(int32_t count);
    // Moves an effect drawn over the HUD, a picture of `size` in its own units
    // centred on it, along the bar until it leaves the timer and the pause
    // button clear.
    void keepOffHudControls(GameObject& effect, Vec2 size) const;
    int32_t getStarMark() const { return starMark; }
    int32_t getStarCount() const { return currentStar; }
    const std::array<int32_t, 3>& starListValue() const { return starListValue_; }
    int32_t maxValueStar() const { return maxValueStar_; }

    // Timer.
    float currentTimeSecond() const { return currentTimeSecond_; }
    bool isUnlimitTime() const { return isUnlimitTime_; }

    // Boosters.
    void clickSuggest();
    void clickSwap();
    void clickChangeTheme();
    void clickDefuseBomb();
    void addSearchCount(int32_t count);
    void addSwapCount(int32_t count);
    void addChangeCount(int32_t count);
    void addDefuseCount(int32_t count);
    void addUnlimitTime(int32_t count);
    void updateBoosterData();
    void updateBottomCount();
    int32_t searchCount() const { return searchCount_; }
    int32_t swapCount() const { return swapCount_; }
    int32_t changeCount() const { return changeCount_; }
    int32_t defuseCount() const { return defuseCount_; }
    int32_t currentUnlimitTime() const { return currentUnlimitTime_; }
    GameObject* getChangeButton() const { return changeButton.get(); }
    GameObject* getSwapButton() const { return swapButton.get(); }
    GameObject* getDefuseButton() const { return defuseButton.get(); }
    GameObject* getSearchButton() const { return searchButton.get(); }

    // Show and hide.
    void show();
    void hide();
    void showBottomButtons();
    void hideBottomButtons();

    void showLossBanner(std::string_view text);

    // Tutorial overlay.
    void showTutText(int32_t index);
    void hideTutText();
    void hideTutorial();
    void clickSkipTutorial();

    // Reads the saved counts as soon as the component exists, so a level can
    // start before the first frame; the labels follow at start.
    void awake() override;
    void start() override;
    void update(float dt) override;

  private:
    void addBoosterCount(int32_t& field, std::string_view key, int32_t count);
    // With none left, asks for the purchase popup. Otherwise applies the
    // booster to the board and, when apply reports it took effect, spends one.
    void useBooster(int32_t& field, std::string_view key, int32_t itemType, bool (*apply)(Board&),
                    void (GameAnalytic::*report)());
    void showBoosterButtons(int32_t levelIndex);
    // Fits the camera to the board and its ring between the HUD's bars, and
    // puts the combo banner in the band above it.
    void frameBoard(const BoardJson& board);
    PlayArea measurePlayArea() const;
    void writeTimeText(int32_t seconds);
    // Red, ticking and throbbing while running out; plain again otherwise.
    void showTimeWarning(bool warning);

    std::array<int32_t, 3> starListValue_{};
    int32_t maxValueStar_ = 0;
    float barFill_ = 0;
    float currentTimeSecond_ = 0;
    int32_t currentTimeShowing_ = -1;
    bool timeWarning_ = false;
    Color timeColor_{};  // the timer's own colour, back after a warning
    bool isUnlimitTime_ = false;
    int32_t currentUnlimitTime_ = 0;
    int32_t changeCount_ = 0;
    int32_t swapCount_ = 0;
    int32_t defuseCount_ = 0;
    int32_t searchCount_ = 0;
    // The screen was shown for its booster bar alone, over another screen.
    bool shownForBarOnly_ = false;
    // The home ad card was shown when the bar alone came over it.
    bool adCardSetAside_ = false;
};

}  // namespace tess
