/*
 * Taps one tile each time a countdown runs out, so a pair takes two rounds: the first tap selects
 * a tile and remembers its partner, the second finishes the pair if a path still joins them.
 * Otherwise the board is searched afresh. Popups stop the countdown; a locked board only holds
 * back the tap.
 */
#include "tools/autoplay/autoplayer.h"

#include <algorithm>
#include <vector>

#include "engine/scene.h"
#include "game/board/board.h"
#include "tools/autoplay/board_watch.h"
#include "ui/popup_manager.h"

namespace tess {
namespace {

// The hint draws from the first ten joinable pairs it finds.
constexpr size_t HINT_CANDIDATES = 10;

}  // namespace

void Autoplayer::start() {
    untilNextTap_ = thinkSeconds;
}

void Autoplayer::update(float dt) {
    Board* board = scene().instance<Board>();
    if (!board) return;
    if (board->outcome != LevelOutcome::Playing) {
        // The next level starts with a fresh look at its board.
        untilNextTap_ = thinkSeconds;
        partner_.reset();
        return;
    }
    const PopupManager* popups = scene().instance<PopupManager>();
    if (popups && popups->hasPopupHovering()) return;
    // The time runs on while the board is locked, so a tap that came due meanwhile falls on the
    // first frame the board takes one.
    if (untilNextTap_ > 0) untilNextTap_ -= dt;
    if (untilNextTap_ > 0 || !boardTakesTaps(*board)) return;
    tapNext(*board);
}

std::optional<TilePair> Autoplayer::findPair(Board& board) const {
    const PieceGrid& map = board.getPieces();
    const bool tutorial = tutorialShown(board);
    std::vector<TilePair> pairs;
    auto listed = [&pairs](const Piece* p) {
        return std::any_of(pairs.begin(), pairs.end(), [p](const TilePair& pair) {
            return pair.first == p || pair.second == p;
        });
    };
    const int32_t cells = map.rows() * map.cols();
    for (int32_t i = 0; i < cells && pairs.size() < HINT_CANDIDATES; ++i) {
        Piece* a = map.at(i / map.cols(), i % map.cols());
        // A tile already in a listed pair opens no pair of its own but may still close one: of
        // three equal tiles that all join, the first is listed with the second, the second is
        // skipped and the third is listed with the first.
        if (!tappable(a, tutorial) || listed(a)) continue;
        for (int32_t k = 0; k < cells; ++k) {
            Piece* b = map.at(k / map.cols(), k % map.cols());
            if (!tappable(b, tutorial) || b == a || b->number != a->number) continue;
            if (board.findWay(*a, *b, false)) {
                pairs.push_back({a, b});
                break;
            }
        }
    }
    if (pairs.empty()) return std::nullopt;
    const auto k = scene().random().randInt(0, static_cast<int32_t>(pairs.size()));
    return pairs[static_cast<size_t>(k)];
}

void Autoplayer::tapNext(Board& board) {
    Piece* focus = board.currentFocus.get();
    Piece* partner = partner_.get();
    partner_.reset();
    if (focus && partner && inItsCell(board, *partner) && board.findWay(*focus, *partner, false)) {
        partner->onClickPiece();
    } else if (std::optional<TilePair> pair = findPair(board)) {
        // A tile that is already selected must not be tapped again as the first of its pair, so it
        // is moved to the front and the other one gets the tap.
        if (focus == pair->second) std::swap(pair->first, pair->second);
        if (focus == pair->first) {
            pair->second->onClickPiece();
        } else {
            pair->first->onClickPiece();
            partner_ = pair->second;
        }
    } else {
        return;  // stuck until the board repairs itself: look again next frame
    }
    untilNextTap_ = thinkSeconds;
}

}  // namespace tess
