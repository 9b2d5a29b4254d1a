// One headless frame of a busy 12 x 7 level: tiles gliding after a shift, a
// path drawn, stars flying to the bar and a bomb counting down.
#include <benchmark/benchmark.h>

#include "game/board/board.h"
#include "scenes/headless_play.h"

namespace tess {
namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int FRAMES_BETWEEN_MATCHES = 30;

BoardJson busyLevel() {
    BoardJson level;
    level.index = 30;
    level.R = 12;
    level.C = 7;
    for (int i = 0; i < level.R * level.C; ++i) level.pieces.push_back((i / 2) % 20);
    level.needRandomPos = true;
    level.dirs = {{0, Board::DIR_LEFT}};
    level.bombs = {{0, 900.0f}};
    level.duration = 900.0f;
    return level;
}

// Taps the first joinable pair in row-major order, as a quick player would.
bool matchOnePair(Board& board) {
    for (int32_t a = 0; a < board.ROW * board.COL; ++a) {
        Piece* first = board.map.at(a / board.COL, a % board.COL);
        if (!first) continue;
        for (int32_t b = a + 1; b < board.ROW * board.COL; ++b) {
            Piece* second = board.map.at(b / board.COL, b % board.COL);
            if (!second || second->number != first->number) continue;
            if (!board.findWay(*first, *second, false)) continue;
            first->onClickPiece();
            second->onClickPiece();
            return true;
        }
    }
    return false;
}

void FrameStep_busy12x7(benchmark::State& state) {
    HeadlessPlay play(11);
    play.scene().step(FRAME);
    play.board().playLevel(busyLevel());
    int frame = 0;
    for (auto _ : state) {
        if (++frame % FRAMES_BETWEEN_MATCHES == 0 && !play.board().isTurnLocked()) {
            if (!matchOnePair(play.board()) && play.board().outcome != LevelOutcome::Playing) {
                state.PauseTiming();
                play.board().playLevel(busyLevel());
                state.ResumeTiming();
            }
        }
        play.scene().step(FRAME);
    }
}
BENCHMARK(FrameStep_busy12x7);

}  // namespace
}  // namespace tess
