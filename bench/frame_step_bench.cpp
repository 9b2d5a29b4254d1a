// One headless frame of a busy 12 x 7 level: tiles gliding after a shift, a
// path drawn, stars flying to the bar and a bomb counting down. And one frame
// of full boards from 12 x 7 to 64 x 64 at rest, whose cost should not grow
// with their tiles.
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

void FrameStep_restingBoard(benchmark::State& state) {
    BoardJson level;
    level.index = 30;
    level.R = static_cast<int32_t>(state.range(0));
    level.C = static_cast<int32_t>(state.range(1));
    for (int i = 0; i < level.R * level.C; ++i) level.pieces.push_back((i / 2) % 20);
    level.duration = 3600.0f;
    HeadlessPlay play(11);
    play.scene().step(FRAME);
    play.board().playLevel(level);
    // Past the level's start, when every tile has come to rest.
    for (int i = 0; i < 5 * 60; ++i) play.scene().step(FRAME);
    for (auto _ : state) play.scene().step(FRAME);
    state.counters["tiles"] = level.R * level.C;
}
BENCHMARK(FrameStep_restingBoard)->Args({12, 7})->Args({24, 24})->Args({48, 48})->Args({64, 64});

}  // namespace
}  // namespace tess
