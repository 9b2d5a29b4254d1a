// A steady player that plays whatever level the scene's Board holds: it looks
// for a joinable pair the way the hint does (a random one of the first ten
// pairs found in row-major order), taps its two tiles thinkSeconds apart and
// never uses a booster. It waits while a popup covers the game, while rockets
// fly, while tiles glide to new cells and while the board is stuck before its
// repair. On the tutorial it keeps to the highlighted tiles.
#pragma once

#include <optional>

#include "engine/component.h"
#include "engine/object_ref.h"
#include "game/board/piece.h"
#include "tools/autoplay/board_watch.h"

namespace tess {

class Board;

class Autoplayer : public MBehaviour {
  public:
    static constexpr float DEFAULT_THINK_SECONDS = 1.5f;

    // Game seconds before each tap, the first one included.
    float thinkSeconds = DEFAULT_THINK_SECONDS;

    void start() override;
    void update(float dt) override;

  private:
    std::optional<TilePair> findPair(Board& board) const;
    void tapNext(Board& board);

    double untilNextTap_ = 0;  // double: float steps of 1/60 s drift a frame late per tap
    ComponentRef<Piece> partner_;
};

}  // namespace tess
