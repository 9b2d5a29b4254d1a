// The board: the grid of tiles, the level record being played and the state
// of the turn cycle. Builds a level from its record (processLevel), answers
// whether two tiles can be joined, and shuffles and arranges the tiles.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/scene.h"
#include "engine/sway_clock.h"
#include "engine/vec.h"
#include "game/board/board_json.h"
#include "game/board/connection_search.h"
#include "game/board/level_outcome.h"
#include "game/board/piece_grid.h"
#include "game/board/tile_grid.h"
#include "game/board/way.h"

namespace tess {

class Board : public MBehaviour {
  public:
    static constexpr int32_t CORNER_MAX = tess::CORNER_MAX;
    static constexpr int32_t DIR_NONE = 0;
    static constexpr int32_t DIR_LEFT = 1;
    static constexpr int32_t DIR_RIGHT = 2;
    static constexpr int32_t DIR_UP = 3;
    static constexpr int32_t DIR_DOWN = 4;
    static constexpr int32_t DIR_MIX = 5;
    static constexpr int32_t DIR_BANGCHUYEN = 11;
    static constexpr int32_t THEME_COUNT = 102;
    static constexpr float COMBO_DURATION = 5.0f;
    static constexpr int32_t CLICK_CHOOSE = 1;
    static constexpr int32_t CLICK_REMOVE = 2;
    static constexpr int32_t CLICK_CHANGE = 3;
    static constexpr int32_t CLICK_SWAP = 4;

    // Scene settings.
    Template pieceTemplate;
    Template wayNodeTemplate;
    Template defusingKitTemplate;
    ObjectRef starTarget;
    ObjectRef comboObject;
    ObjectRef comboTimer;
    float xDistance = 1.0f;
    float yDistance = 1.0f;

    // State.
    int32_t ROW = 0;
    int32_t COL = 0;
    int32_t COLOR = 0;
    int32_t dir = 2;
    PieceGrid map;
    int32_t turn = -1;
    BoardJson boardData;
    int32_t levelIndex = 1;
    int32_t comboIndex = -1;
    float comboTime = -1;
    float waitSuggestTime = -1;
    int32_t currentTheme = 0;
    int32_t comboCount = 0;
    float playingTime = 0;
    int32_t eatCoupleCount = 0;
    bool turnLocked = false;
    ComponentRef<Piece> currentFocus;
    int32_t clickType = CLICK_CHOOSE;
    // Won once onFinishLevel ran, lost once onGameOver ran; set-up resets it.
    LevelOutcome outcome = LevelOutcome::Playing;
    // Times this level's board was stuck after a turn and reshuffled; set-up resets it.
    int32_t stuckRepairs = 0;
    LossCause lossCause = LossCause::None;
    // The arrow keys step through levels; on only in the authoring mode.
    bool debugKeysEnabled = false;
    // Shows the home screen when a finished tutorial is skipped again; set by
    // the screen flow.
    std::function<void()> onShowHome;
    // A level asked for by number whose record is missing or damaged: the
    // screen flow takes the player somewhere that works. Set by the scene.
    std::function<void(int32_t level)> onLevelUnavailable;
    // The level is lost, at the moment it happens; the failed panel follows
    // later. Set by the scene.
    std::function<void(LossCause cause)> onLost;
    // What the board tells the play screen and the popups, and asks of them;
    // wired by the scene, an unset one is skipped.
    // A popup stands over the board: taps, the timers and the bombs wait.
    std::function<bool()> hasPopupHovering;
    // A level was set up from this stamped record.
    std::function<void(const BoardJson& level)> onLevelStarted;
    // Where a star taking off with this combo multiplier lands; none: on starTarget.
    std::function<std::optional<Vec3>(int32_t comboX)> starLandingPoint;
    // A star reached the bar with this combo multiplier.
    std::function<void(int32_t comboX)> onStarEarned;
    // A landed star's burst of this size shows: keep it off the screen's controls.
    std::function<void(GameObject& burst, Vec2 size)> onStarBurst;
    // The tutorial shows the text of its step; none hides it.
    std::function<void(std::optional<int32_t> text)> onTutorialText;
    // The tutorial ended or was skipped.
    std::function<void()> onTutorialHidden;
    // A won level's stars have all landed: its result is due.
    std::function<void(const BoardJson& level, int32_t comboCount, int32_t playingSeconds)>
        onVictoryDue;
    // A lost level's result is due, a moment after the loss.
    std::function<void(int32_t level)> onFailureDue;

    void awake() override;
    void start() override;

    // Levels.
    std::optional<BoardJson> loadLevel(int32_t index);
    void playLevel(int32_t index);
    void playLevel(const BoardJson& level);
    void nextLevel();
    void prevLevel();
    void resetGame();
    void processLevel(const BoardJson& board);
    void destroyBoard();

    // Grid.
    Vec3 getPosition(int32_t r, int32_t c) const;
    const PieceGrid& getPieces() const { return map; }
    void setSize(int32_t r, int32_t c, int32_t color);
    void setPieceNumber(int32_t r, int32_t c, int32_t number);
    void setClickType(int32_t type) { clickType = type; }
    bool isTurnLocked() const { return turnLocked; }
    // Creates the tiles of a record in their cells, unshuffled and unanimated.
    void placeTiles(const BoardJson& board);

    // Turn cycle.
    void onClickPiece(Piece* piece);
    void destroyPiece(Piece* piece, bool eat);
    void onNewTurn();
    void onFinishLevel();
    void onGameOver(LossCause cause = LossCause::None);
    void onOverTime() { onGameOver(LossCause::TimeUp); }
    void update(float dt) override;
    void onKeyDown(int key) override;
    bool popupHovering() const { return hasPopupHovering && hasPopupHovering(); }

    // Shifting.
    float doDir();
    static std::vector<Piece*> doonf(const std::vector<Piece*>& line);

    // Bombs and rockets.
    void addBomb(float duration);
    void onPieceBombing(Piece* piece);
    void doBombEffectAt(int32_t r, int32_t c, int32_t size);

    // Combos, paths and stars.
    void onCombo(int32_t index);
    void drawWay(const Way& way);

    // Boosters and hints.
    void doSuggest(bool fromUser);
    void resetWaitSuggestTime() { waitSuggestTime = hintDelay(levelIndex); }
    void doSwap();
    void showLevel() { doSwap(); }
    void doRandomTheme();
    bool doDefuse();

    // Tutorial.
    void skipTutorial();
    void onFinishTutorial();
    void focusTutorial(Piece* piece);

    // Authoring.
    void generateBoard();
    void generateBoardForDebug();
    void doRandom(bool smooth);
    // Leaves tiles only on the cells the mask (row-major, ROW x COL) marks,
    // adding a blank tile where a marked cell has none; false, and nothing
    // changed, for a mask of another size.
    bool stampShape(const std::vector<bool>& occupied);
    void debugCheckNeedSwap() { onNewTurn(); }

    // Connection search and deadlock repair.
    std::optional<Way> findWay(const Piece& from, const Piece& to, bool needCheckFail);
    bool checkAddNext(const std::optional<Way>& next, const Piece& to) const;
    bool checkNeedSwap();
    void swapPosition(bool smooth, bool needArrange);
    // Shuffles at least once and again while no pair can be joined. A board
    // with no equal pair left at all can never be repaired: after
    // MAX_REPAIR_SHUFFLES tries it gives up with a log line instead of hanging.
    void shuffleUntilMovable(bool smooth, bool needArrange);
    static constexpr int32_t MAX_REPAIR_SHUFFLES = 1000;
    void doArrange(bool smooth);
    // The grid as values and occupancy, for the search: taken again only
    // after a tile moved, went or changed its value.
    const TileGrid& snapshot() const;

    // Hint delay of a level: none on the tutorial, 8 s early on, then rising to 30 s.
    static float hintDelay(int32_t level);
    // Half the visible height for a board of this many columns.
    static float cameraSizeForColumns(int32_t cols);

  private:
    void fillWithBlankTiles();
    void flyStars(std::vector<ObjectRef> stars, int32_t comboX);
    void onStarLanded(const ObjectRef& star, int32_t comboX);
    // A level's stars do not outlive it into its result or the next level.
    void clearStars();
    // Opens the victory popup once every star still flying has reached the bar.
    void showLevelCompleteAfterStars();
    void launchRockets(Piece* first, Piece* second);
    void onRocketLanded(Piece* target);
    void runTutorialStep();
    void repairIfStuck();
    bool isTutorialShown() const;
    void shiftLines(bool byRows, bool reversed);
    void rotateRings();
    Piece* createTile(int32_t r, int32_t c, int32_t value);
    void chooseTheme();
    void setCameraSize(float size);

    WaySearch waySearch_;
    // The tiles' rockets and glows stand still while the level does.
    ComponentRef<SwayClock> swayClock_;
    mutable TileGrid snapshot_;
    mutable std::optional<uint64_t> snapshotEdits_;
    int32_t rocketsLanded_ = 0;
    bool rocketsFlying_ = false;
    std::vector<ObjectRef> starsInFlight_;
    // Landed stars, bursting on the bar until they go.
    std::vector<ObjectRef> starBursts_;
};

}  // namespace tess
