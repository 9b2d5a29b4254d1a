/*
 * Alternates between looking and reaching. A look lasts a drawn time that depends on the tiles
 * left, then a pair is chosen and its first tile selected; the reach lasts a fixed time and ends
 * with the second tap. Both share one countdown, and at most one of the two flags is set; with
 * neither, the next free frame starts a new look. A low bomb can shorten the look and takes over
 * the choice of pair. Times and choices come from the player's own random stream, so adding or
 * moving a draw changes the whole run.
 */
#include "tools/autoplay/human_player.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/scene.h"
#include "game/board/board.h"
#include "tools/autoplay/board_watch.h"
#include "ui/play_ui.h"
#include "ui/popup_manager.h"

namespace tess {
namespace {

// Keeps the player's draws apart from the board's, which share the seed.
constexpr uint64_t PLAYER_STREAM = 0x9e3779b97f4a7c15ULL;

int32_t tilesOn(const Board& board) {
    const PieceGrid& map = board.getPieces();
    int32_t n = 0;
    for (int32_t r = 0; r < map.rows(); ++r) {
        for (int32_t c = 0; c < map.cols(); ++c) n += map.at(r, c) != nullptr;
    }
    return n;
}

std::vector<Piece*> tilesInOrder(const Board& board, bool tutorial) {
    const PieceGrid& map = board.getPieces();
    std::vector<Piece*> tiles;
    for (int32_t r = 0; r < map.rows(); ++r) {
        for (int32_t c = 0; c < map.cols(); ++c) {
            Piece* piece = map.at(r, c);
            if (tappable(piece, tutorial)) tiles.push_back(piece);
        }
    }
    return tiles;
}

int32_t cellsApart(const Piece& a, const Piece& b) {
    return std::abs(a.row - b.row) + std::abs(a.col - b.col);
}

// The armed tile with the least fuse left, when it shows at most alertSeconds.
Piece* lowBomb(const Board& board, double alertSeconds) {
    const PieceGrid& map = board.getPieces();
    Piece* lowest = nullptr;
    for (int32_t r = 0; r < map.rows(); ++r) {
        for (int32_t c = 0; c < map.cols(); ++c) {
            Piece* piece = map.at(r, c);
            // Strictly less, so of two bombs with equal time the first in row-major order stays.
            if (piece && piece->hasBomb() &&
                (!lowest || piece->getBombTime() < lowest->getBombTime())) {
                lowest = piece;
            }
        }
    }
    return lowest && lowest->getBombTime() <= alertSeconds ? lowest : nullptr;
}

}  // namespace

void HumanPlayer::start() {
    random_.setSeed(seed ^ PLAYER_STREAM);
    drawPace();
}

void HumanPlayer::drawPace() {
    // The factor is centred on 1 and stays above 0: a draw of 0 gives 1, and with a spread of 0.2
    // a draw of 1 gives about 1.22, a slower player.
    pace_ = std::exp(traits.paceSpread * drawStandardNormal(random_));
}

void HumanPlayer::update(float dt) {
    Board* board = scene().instance<Board>();
    if (!board) return;
    if (board->outcome != LevelOutcome::Playing) {
        // The next level starts with a fresh look at its board.
        if (looking_ || reaching_) drawPace();
        looking_ = reaching_ = retrying_ = false;
        first_.reset();
        second_.reset();
        return;
    }
    const PopupManager* popups = scene().instance<PopupManager>();
    if (popups && popups->hasPopupHovering()) return;
    if (!looking_ && !reaching_) startLook(*board);
    if (looking_) reactToBombs(*board);
    if (untilTap_ > 0) untilTap_ -= dt;
    if (untilTap_ > 0 || !boardTakesTaps(*board)) return;
    if (reaching_) {
        tapSecond(*board);
    } else {
        finishLook(*board);
    }
}

void HumanPlayer::startLook(const Board& board) {
    const int32_t tiles = tilesOn(board);
    untilTap_ = pace_ * drawLookSeconds(traits, tiles, random_);
    looking_ = true;
    // Forgotten with each look, so a bomb that is still low can shorten the next look too.
    alertedBomb_.reset();
    ++tally_.looks;
    tally_.lookedSeconds += untilTap_;
    tally_.lookedTiles += tiles;
}

void HumanPlayer::reactToBombs(const Board& board) {
    if (tutorialShown(board)) return;
    Piece* bomb = lowBomb(board, traits.bombAlertSeconds);
    // A bomb already noticed is not reacted to again on the next frame; a new draw each frame
    // would let the minimum below sink to the shortest of them.
    if (!bomb || alertedBomb_.get() == bomb) return;
    // The countdown catches the eye: the look turns to the bomb and its partner.
    alertedBomb_ = bomb;
    const double focused =
        pace_ * traits.focusedLookShare * drawLookSeconds(traits, tilesOn(board), random_);
    untilTap_ = std::min(untilTap_, focused);
}

void HumanPlayer::finishLook(Board& board) {
    const bool tutorial = tutorialShown(board);
    Piece* bomb = tutorial ? nullptr : lowBomb(board, traits.bombAlertSeconds);
    std::optional<TilePair> pair;
    if (bomb) {
        pair = bombPair(board, *bomb);
        if (pair) {
            ++tally_.bombPairs;
        } else if (useBoosters && tryDefuse(*bomb)) {
            looking_ = false;
            return;
        } else {
            pair = drawPair(board, tutorial, true, bomb);
        }
    } else {
        // A slip looks for a pair no path joins, but not on the tutorial, with a low bomb or right
        // after a slip. At a rate of 0.05 about one look in twenty tries it; with no such pair on
        // the board, a joined one is drawn below.
        if (!tutorial && !retrying_ && random_.randFloat(0, 1) < traits.mistakeRate) {
            pair = drawPair(board, tutorial, false, nullptr);
        }
        if (!pair) pair = drawPair(board, tutorial, true, nullptr);
    }
    if (!pair) return;  // stuck until the board repairs itself: look again next frame

    Piece* focus = board.currentFocus.get();
    if (focus == pair->second) std::swap(pair->first, pair->second);
    if (focus && focus != pair->first) focus->onClickPiece();  // let go of a stale selection
    // The focus is read again because the tap above may have changed it; a tile already selected
    // is left as it is.
    if (board.currentFocus.get() != pair->first) pair->first->onClickPiece();
    first_ = pair->first;
    second_ = pair->second;
    looking_ = false;
    reaching_ = true;
    untilTap_ = traits.secondTileSeconds;
}

void HumanPlayer::tapSecond(Board& board) {
    reaching_ = false;
    Piece* first = first_.get();
    Piece* second = second_.get();
    first_.reset();
    second_.reset();
    // A rocket may have taken either tile meanwhile; then the player looks afresh.
    if (!first || !second || board.currentFocus.get() != first || !inItsCell(board, *second)) {
        return;
    }
    // Asked before the tap, since the tap can change the board the path is judged on.
    const bool joined = board.findWay(*first, *second, false).has_value();
    second->onClickPiece();
    if (joined) {
        ++tally_.matches;
    } else {
        ++tally_.mistakes;
    }
    retrying_ = !joined;
}

std::optional<TilePair> HumanPlayer::drawPair(Board& board, bool tutorial, bool joined,
                                              const Piece* anchor) {
    const std::vector<Piece*> tiles = tilesInOrder(board, tutorial);
    std::vector<TilePair> pairs;
    std::vector<double> weights;
    double total = 0;
    for (size_t i = 0; i < tiles.size(); ++i) {
        for (size_t k = i + 1; k < tiles.size(); ++k) {
            Piece* a = tiles[i];
            Piece* b = tiles[k];
            if (a->number != b->number || board.findWay(*a, *b, false).has_value() != joined) {
                continue;
            }
            // With an anchor, the nearer tile's distance to it counts, so pairs beside a bomb are
            // favoured; without one, the two tiles' distance from each other.
            const int32_t apart = anchor
                                      ? std::min(cellsApart(*a, *anchor), cellsApart(*b, *anchor))
                                      : cellsApart(*a, *b);
            pairs.push_back({a, b});
            // Nearer pairs weigh more: with nearbyCells at 4, a distance of 4 weighs about 0.37
            // and one of 8 about 0.14.
            weights.push_back(std::exp(-apart / traits.nearbyCells));
            total += weights.back();
        }
    }
    if (pairs.empty()) return std::nullopt;
    // Walks the weights until the draw is used up. With weights 0.37 and 0.14, a draw of 0.5 gives
    // 0.255 and takes the first pair; 0.8 gives 0.408, leaves 0.038 and takes the second.
    double pick = random_.randFloat(0, 1) * total;
    for (size_t i = 0; i < pairs.size(); ++i) {
        pick -= weights[i];
        if (pick <= 0) return pairs[i];
    }
    // Rounding can leave a sliver of `pick` after the last weight.
    return pairs.back();
}

std::optional<TilePair> HumanPlayer::bombPair(Board& board, Piece& bomb) {
    for (Piece* other : tilesInOrder(board, false)) {
        if (other != &bomb && other->number == bomb.number && board.findWay(bomb, *other, false)) {
            return TilePair{&bomb, other};
        }
    }
    return std::nullopt;
}

// False means no booster was used, and finishLook() goes on to draw a pair near the bomb.
bool HumanPlayer::tryDefuse(const Piece& bomb) {
    PlayUI* ui = scene().instance<PlayUI>();
    if (!ui || ui->defuseCount() <= 0 || !bomb.hasBomb()) return false;
    ui->clickDefuseBomb();
    ++tally_.defuses;
    return true;
}

}  // namespace tess
