/*
 * Looks for problems in a set of level records and returns them as messages for the designer.
 * checkLevelFolder reads the files in level order and gathers what the smaller checks report,
 * going on to the next level after a bad one. The counting checks need only the record. Level 0
 * also goes through tutorialProblems, which tests the record's fields first and, when those raise
 * nothing, plays the three guided steps on a table fresh from makeTable, stopping at the first
 * step that fails.
 */
#include "tools/levelgen/level_check.h"

#include <algorithm>
#include <map>
#include <optional>

#include "game/board/board.h"
#include "game/board/tile_values.h"
#include "tools/levelgen/level_file.h"

namespace tess {
namespace {

constexpr int32_t TUTORIAL_MIN_ROWS = 5;
constexpr int32_t TUTORIAL_MIN_COLS = 3;
// The tutorial highlights one pair at each of turns 0, 1 and 2.
constexpr int32_t TUTORIAL_TURNS = 3;
// Long enough for a shift, its glide and the deadlock repair to have run.
constexpr double SETTLE_SECONDS = 1.5;
constexpr float FRAME = 1.0f / 60.0f;

// DIR_BANGCHUYEN is tested apart from the range DIR_LEFT to DIR_MIX. A new direction that moves
// tiles and lies outside that range has to be added here, or the field test in tutorialProblems
// lets it pass.
bool shifts(int32_t dir) {
    return (dir >= Board::DIR_LEFT && dir <= Board::DIR_MIX) || dir == Board::DIR_BANGCHUYEN;
}

// Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "(" + std::to_string(r).
std::string cellText(int32_t r, int32_t c) {
    std::string text = "(";
    text += std::to_string(r);
    text += ", ";
    text += std::to_string(c);
    text += ")";
    return text;
}

// Keeps the cell beside the reference because the tile may move or vanish while the board settles;
// playTutorialSteps then compares the two.
struct Highlighted {
    ComponentRef<Piece> piece;
    int32_t row;
    int32_t col;
};

// The tiles that took up the highlight since the last look, with their cells then.
std::vector<Highlighted> newlyHighlighted(const Board& board, std::vector<const Piece*>& seen) {
    std::vector<Highlighted> found;
    const PieceGrid& map = board.getPieces();
    for (int32_t r = 0; r < map.rows(); ++r) {
        for (int32_t c = 0; c < map.cols(); ++c) {
            Piece* piece = map.at(r, c);
            // A tile enters seen the first time it is found highlighted, so one that still carries
            // the flag at a later turn is not counted into that turn's pair.
            if (!piece || !piece->isFocusTutorial ||
                std::find(seen.begin(), seen.end(), piece) != seen.end()) {
                continue;
            }
            seen.push_back(piece);
            found.push_back({piece, r, c});
        }
    }
    return found;
}

// Plays the tutorial's three steps, tapping each highlighted pair once the
// board has settled; empty when every step works.
std::optional<std::string> playTutorialSteps(const PlayTableMaker& makeTable,
                                             const BoardJson& record) {
    const std::unique_ptr<PlayTable> table = makeTable(1);
    PlayTable& play = *table;
    Scene& scene = play.scene();
    Board& board = play.board();
    scene.step(FRAME);
    // The board gets a copy with index 0, so the record is played as level 0 whatever index it
    // carries.
    BoardJson tutorial = record;
    tutorial.index = 0;
    board.playLevel(tutorial);

    std::vector<const Piece*> seen;
    for (int32_t turn = 0; turn < TUTORIAL_TURNS; ++turn) {
        const std::string step = "tutorial turn " + std::to_string(turn) + ": ";
        // Taken straight after playLevel or the previous match, before another frame runs, so the
        // cells are those where the highlight appeared. The settling that follows gives a shift or
        // a repair time to move a tile, which the cell comparison then catches.
        const std::vector<Highlighted> pair = newlyHighlighted(board, seen);
        const double settled = scene.time() + SETTLE_SECONDS;
        while (scene.time() < settled) scene.step(FRAME);
        if (board.outcome != LevelOutcome::Playing) return step + "the level ended early";
        // Must come before pair[0] and pair[1] are used: an empty highlighted cell leaves fewer
        // than two tiles in the list.
        if (pair.size() != 2) {
            return step + std::to_string(pair.size()) + " of the two highlighted cells hold a tile";
        }
        for (const Highlighted& h : pair) {
            // A null here means the tile is gone from the scene, which is reported as moved as
            // well.
            const Piece* piece = h.piece.get();
            if (!piece || board.getPieces().at(h.row, h.col) != piece) {
                return step + "the highlighted tile at " + cellText(h.row, h.col) + " was moved";
            }
        }
        Piece& first = *pair[0].piece.get();
        Piece& second = *pair[1].piece.get();
        const std::string cells =
            cellText(pair[0].row, pair[0].col) + " and " + cellText(pair[1].row, pair[1].col);
        if (first.number != second.number) {
            return step + "the highlighted cells " + cells + " hold " +
                   std::to_string(first.number) + " and " + std::to_string(second.number) +
                   ", not an equal pair";
        }
        if (!board.findWay(first, second, false)) {
            return step + "no path of at most two turns joins the highlighted cells " + cells;
        }
        first.onClickPiece();
        second.onClickPiece();
        // Success is read from the board's turn counter: it must stand at 1 after the pair of turn
        // 0 and at 3 after the pair of turn 2.
        if (board.turn != turn + 1) return step + "tapping the highlighted pair made no match";
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::string> unpairedValues(const BoardJson& record) {
    std::map<int32_t, int32_t> counts;
    for (const int32_t v : record.pieces) {
        if (v != NUMBER_NONE) ++counts[v];
    }
    std::vector<std::string> problems;
    // The map is ordered, so problems come out by rising value. Pieces 5, 5, 7 give one message,
    // that value 7 occurs once.
    for (const auto& [value, count] : counts) {
        if (count % 2 != 0) {
            const std::string times = count == 1 ? "once" : std::to_string(count) + " times";
            problems.push_back("value " + std::to_string(value) + " occurs " + times +
                               ", not in pairs");
        }
    }
    return problems;
}

std::optional<std::string> oddBoard(const BoardJson& record) {
    const auto occupied = std::count_if(record.pieces.begin(), record.pieces.end(),
                                        [](int32_t v) { return v != NUMBER_NONE; });
    // An odd total implies that some value has an odd count, so unpairedValues reports such a
    // record too. The reverse does not hold: a lone 5 and a lone 7 make an even total with two
    // unpaired values.
    if (occupied % 2 == 0) return std::nullopt;
    return std::to_string(occupied) +
           " occupied cells, an odd number: one tile can never be paired";
}

std::vector<std::string> tutorialProblems(const PlayTableMaker& makeTable,
                                          const BoardJson& record) {
    std::vector<std::string> problems;
    if (record.R < TUTORIAL_MIN_ROWS || record.C < TUTORIAL_MIN_COLS) {
        problems.push_back("the tutorial board is " + std::to_string(record.R) + " x " +
                           std::to_string(record.C) + ", it needs at least 5 rows and 3 columns");
        return problems;  // the steps' cells are not all on the board
    }
    if (record.needRandomPos)
        problems.push_back("needRandomPos would shuffle the tutorial's tiles");
    if (record.needRandomDir) problems.push_back("needRandomDir would shift the tutorial's tiles");
    // A direction taken up at turn t first shifts at turn t + 1.
    for (size_t k = 0; k < record.dirs.size(); ++k) {
        const DirJson& dir = record.dirs[k];
        // With startTurn 1 the first shift comes at turn 2, while the third pair is still to be
        // tapped, so it is reported. With startTurn 2 it comes at turn 3, when the tutorial is
        // over.
        if (dir.startTurn < TUTORIAL_TURNS - 1 && shifts(dir.value)) {
            problems.push_back("dirs[" + std::to_string(k) + "] shifts the board during the " +
                               "tutorial (from turn " + std::to_string(dir.startTurn + 1) + ")");
        }
    }
    for (size_t k = 0; k < record.bombs.size(); ++k) {
        // Bombs are compared with the turn itself, without the one-turn delay of directions: 2 is
        // still too early, 3 is the first turn allowed.
        if (record.bombs[k].startTurn < TUTORIAL_TURNS) {
            problems.push_back("bombs[" + std::to_string(k) + "] arms a bomb at turn " +
                               std::to_string(record.bombs[k].startTurn) + ", during the tutorial");
        }
    }
    // Played only when the field tests found nothing, since a shuffle or shift could move the
    // highlighted tiles and add a failure that merely follows from the first.
    if (problems.empty()) {
        if (std::optional<std::string> failed = playTutorialSteps(makeTable, record)) {
            problems.push_back(std::move(*failed));
        }
    }
    return problems;
}

std::vector<LevelProblem> checkLevelFolder(const PlayTableMaker& makeTable,
                                           const std::filesystem::path& folder, int32_t maxLevel) {
    std::vector<LevelProblem> problems;
    // Each record's text with the index left out, and the first level that holds it.
    std::map<std::string, int32_t> firstWithRecord;
    for (int32_t level = 0; level <= maxLevel; ++level) {
        const LevelRead read = readLevelFile(levelFilePath(folder, level));
        // A level whose file gave no usable record ends here, because the checks further down
        // dereference read.record.
        if (read.status == LevelRead::Status::Missing) {
            problems.push_back({level, "missing: " + read.error});
            continue;
        }
        if (read.status == LevelRead::Status::Malformed) {
            problems.push_back({level, "malformed: " + read.error});
            continue;
        }
        if (std::optional<std::string> odd = oddBoard(*read.record)) {
            problems.push_back({level, std::move(*odd)});
        }
        for (std::string& message : unpairedValues(*read.record)) {
            problems.push_back({level, std::move(message)});
        }
        BoardJson withoutIndex = *read.record;
        withoutIndex.index = 0;
        // emplace leaves an existing entry alone, so the map keeps the earliest level. If levels
        // 3, 7 and 9 hold equal records, both 7 and 9 are reported against Level_3.
        const auto [first, isNew] = firstWithRecord.emplace(withoutIndex.toString(), level);
        if (!isNew) {
            problems.push_back({level, "the same record as Level_" + std::to_string(first->second) +
                                           " apart from the index"});
        }
        if (level == 0) {
            for (std::string& message : tutorialProblems(makeTable, *read.record)) {
                problems.push_back({level, std::move(message)});
            }
        }
    }
    return problems;
}

}  // namespace tess
