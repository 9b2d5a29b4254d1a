// A model of a person playing whatever level the scene's Board holds, after
// the traits it is given: it looks at the board for a while that grows with
// the tiles on it, taps the first tile of the pair it found and the second a
// moment later, now and then first tries an equal pair that no path joins,
// favours pairs whose tiles lie close together, and goes for a bomb's pair
// once the fuse runs low. It uses no booster unless allowed to, and then only
// the defuse it holds, on a bomb it cannot reach in time. It waits while a
// popup covers the game and while the board takes no taps; on the tutorial it
// keeps to the highlighted tiles. Its own random source, seeded apart from
// the scene's, makes a run repeat for a seed.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/random.h"
#include "game/board/piece.h"
#include "tools/autoplay/board_watch.h"
#include "tools/autoplay/player_traits.h"

namespace tess {

class Board;

class HumanPlayer : public MBehaviour {
  public:
    PlayerTraits traits = AVERAGE_PLAYER;
    uint64_t seed = 1;
    bool useBoosters = false;

    // What the player did so far, for the tools and tests.
    struct Tally {
        int32_t looks = 0;         // looks at the board that ended in a try
        double lookedSeconds = 0;  // their drawn lengths, added up
        int32_t lookedTiles = 0;   // tiles on the board at each look's start, added up
        int32_t matches = 0;       // pairs tapped that a path joined
        int32_t mistakes = 0;      // equal pairs tapped that no path joined
        int32_t bombPairs = 0;     // pairs tapped because a bomb ran low
        int32_t defuses = 0;
    };
    const Tally& tally() const { return tally_; }

    void start() override;
    void update(float dt) override;

  private:
    void drawPace();
    void startLook(const Board& board);
    void reactToBombs(const Board& board);
    void finishLook(Board& board);
    void tapSecond(Board& board);
    // An equal pair, joined by a path or not, drawn with the nearby weight:
    // distance between its tiles, or from the anchor to its nearer tile.
    std::optional<TilePair> drawPair(Board& board, bool tutorial, bool joined, const Piece* anchor);
    std::optional<TilePair> bombPair(Board& board, Piece& bomb);
    bool tryDefuse(const Piece& bomb);

    Random random_;
    Tally tally_;
    double pace_ = 1;        // this attempt's multiplier of every look
    bool looking_ = false;   // false: the next frame starts a look
    bool reaching_ = false;  // the first tile is tapped, the second comes next
    bool retrying_ = false;  // the last try missed: this look's pair is a real one
    double untilTap_ = 0;    // double: float steps of 1/60 s drift a frame late per tap
    ComponentRef<Piece> first_, second_;
    ComponentRef<Piece> alertedBomb_;  // the bomb that took this look's eye
};

}  // namespace tess
