/*
 * Runs the game's own board logic headless: each command loads a level record, drives a Board and
 * prints what came of it as one JSON line. Path finding, the swap check and the shift act on a
 * LoadedBoard whose clock never runs, while the replay steps a HeadlessPlay frame by frame and
 * feeds it taps. Helpers report trouble by throwing BadInput, which guarded turns into a message
 * and an exit code, so code that calls them belongs inside guarded.
 */
#include "commands.h"

#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/log.h"
#include "engine/outside_file.h"
#include "engine/scene.h"
#include "engine/text_resources.h"
#include "game/board/board.h"
#include "scenes/headless_play.h"
#include "scenes/play_scene.h"
#include "tools/replay/tap_file.h"
#include "ui/popup_manager.h"

namespace tess::cli {
namespace {

// Thrown by the helpers below and caught in guarded; the message is printed after the program's
// name, so it needs no prefix of its own.
struct BadInput {
    std::string message;
};

// The whole text of a file the user named, of at most maxBytes; `what` names
// it in the message.
std::string readInputFile(const std::string& path, const std::string& what, uintmax_t maxBytes) {
    std::error_code error;
    // The error_code overload does not throw: a path that cannot be examined counts as no
    // directory, and the read below then reports the reason.
    if (std::filesystem::is_directory(path, error)) {
        throw BadInput{what + " " + path + " is a directory, not a file"};
    }
    FileText read = readOutsideFile(path, maxBytes);
    if (!read.text) throw BadInput{"cannot read " + what + " " + path + ": " + read.error};
    return std::move(*read.text);
}

BoardJson readLevelFile(const std::string& path) {
    ParsedBoard parsed =
        parseBoardJson(readInputFile(path, "level file", DirectoryResources::MAX_TEXT_BYTES));
    if (!parsed.record) throw BadInput{"bad level record " + path + ": " + parsed.error};
    return *parsed.record;
}

// A play scene holding the record's tiles in their cells, unshuffled.
struct LoadedBoard {
    Scene scene;
    // Comes from the play scene built in scene, so it must not be used once this object is gone.
    Board* board = nullptr;

    explicit LoadedBoard(const BoardJson& record) {
        board = buildPlayScene(scene).board;
        board->placeTiles(record);
        board->doArrange(false);
    }
};

// Returns the tile itself, not a copy, so the reference is good only while the loaded board lives.
// The bounds test comes before the lookup, which gives an outside cell and an empty one different
// messages.
Piece& tileAt(const Board& board, int r, int c) {
    if (!board.map.inside(r, c)) {
        throw BadInput{"cell (" + std::to_string(r) + ", " + std::to_string(c) +
                       ") is outside the " + std::to_string(board.ROW) + " x " +
                       std::to_string(board.COL) + " board"};
    }
    Piece* piece = board.map.at(r, c);
    if (!piece) {
        throw BadInput{"cell (" + std::to_string(r) + ", " + std::to_string(c) + ") is empty"};
    }
    return *piece;
}

// The board's cells row-major, -3 for an empty cell.
std::vector<int32_t> piecesOf(const Board& board) {
    std::vector<int32_t> pieces;
    for (int32_t r = 0; r < board.map.rows(); ++r) {
        for (int32_t c = 0; c < board.map.cols(); ++c) {
            const Piece* piece = board.map.at(r, c);
            pieces.push_back(piece ? piece->number : NUMBER_NONE);
        }
    }
    return pieces;
}

std::vector<Tap> readTaps(const std::string& path, const BoardJson& level) {
    // The level's row and column counts go to the parser, so the level has to be read before its
    // taps.
    ParsedTaps parsed =
        parseTaps(readInputFile(path, "tap file", MAX_TAP_FILE_BYTES), level.R, level.C);
    if (!parsed.taps) throw BadInput{path + " " + parsed.error};
    return *parsed.taps;
}

// Catches BadInput alone; any other exception passes through to the caller. The command's own
// return value becomes the exit code.
template <class Command>
int guarded(Command&& command) {
    setLogToStderr(false);  // stdout carries the JSON; the engine log would only be noise
    try {
        return command();
    } catch (const BadInput& bad) {
        std::cerr << "tessaloo-cli: " << bad.message << "\n";
        return EXIT_BAD_INPUT;
    }
}

}  // namespace

int runFindWay(const FindWayArgs& args) {
    return guarded([&] {
        LoadedBoard loaded(readLevelFile(args.levelPath));
        const Piece& from = tileAt(*loaded.board, args.r1, args.c1);
        const Piece& to = tileAt(*loaded.board, args.r2, args.c2);
        // Compares addresses: the same cell given twice yields the same Piece, whatever numbers
        // the tiles carry.
        if (&from == &to) throw BadInput{"the two cells are the same"};
        const std::optional<Way> way = loaded.board->findWay(from, to, args.fail);
        nlohmann::ordered_json out;
        out["found"] = way.has_value();
        // Without a way the object holds "found": false and nothing else.
        if (way) {
            out["angleCount"] = way->angleCount;
            out["tail"] = way->tail;
            out["end"] = {way->r, way->c};
        }
        std::cout << out.dump() << "\n";
        return EXIT_OK;
    });
}

int runNeedSwap(const std::string& levelPath) {
    return guarded([&] {
        LoadedBoard loaded(readLevelFile(levelPath));
        nlohmann::ordered_json out;
        out["needSwap"] = loaded.board->checkNeedSwap();
        std::cout << out.dump() << "\n";
        return EXIT_OK;
    });
}

int runShift(const std::string& levelPath, int dir, int turn) {
    return guarded([&] {
        LoadedBoard loaded(readLevelFile(levelPath));
        // doDir takes no arguments, so the direction and turn have to be on the board before the
        // call.
        loaded.board->dir = dir;
        loaded.board->turn = turn;
        loaded.board->doDir();
        nlohmann::ordered_json out;
        out["pieces"] = piecesOf(*loaded.board);
        std::cout << out.dump() << "\n";
        return EXIT_OK;
    });
}

int runReplay(const ReplayArgs& args) {
    return guarded([&] {
        if (args.fps < 1 || args.fps > 1000) throw BadInput{"--fps must be between 1 and 1000"};
        const BoardJson level = readLevelFile(args.levelPath);
        const std::vector<Tap> taps = readTaps(args.tapsPath, level);
        constexpr double RUN_ON_AFTER_LAST_TAP = 10.0;

        HeadlessPlay play(args.seed);
        // Game time moves by this fixed step whatever the real clock does, so a run's length in
        // frames depends on fps and not on the machine's speed.
        const float dt = 1.0f / static_cast<float>(args.fps);
        play.scene().step(dt);  // every component starts before the level does
        play.board().playLevel(level);
        // The step above has already moved the scene clock, so tap times count from here and not
        // from zero.
        const double start = play.scene().time();
        // The last tap's effects get ten more seconds to play out: a last tap at 4.5 ends the run
        // at 14.5, and an empty list ends it at 10. Taking the last element relies on the taps
        // being in time order, as does the cursor below.
        const double end = (taps.empty() ? 0.0 : taps.back().seconds) + RUN_ON_AFTER_LAST_TAP;
        size_t next = 0;
        while (play.scene().time() - start < end) {
            // A loop rather than a single test, since several taps can fall due in one frame. At
            // 10 fps a tap at 0.25 waits for the frame at about 0.3, and one at 0.28 lands in that
            // same frame, after it and before the next step.
            while (next < taps.size() && taps[next].seconds <= play.scene().time() - start) {
                // A tap lands on whichever tile is in the cell then; an empty cell takes none.
                if (Piece* piece = play.board().map.at(taps[next].row, taps[next].col)) {
                    piece->onClickPiece();
                }
                // Moves on even when the cell was empty; otherwise this loop would test the same
                // tap forever.
                ++next;
            }
            play.scene().step(dt);
        }
        nlohmann::ordered_json out;
        out["pieces"] = piecesOf(play.board());
        out["turn"] = play.board().turn;
        out["comboCount"] = play.board().comboCount;
        out["currentStar"] = play.playUi().currentStar;
        out["starMark"] = play.playUi().starMark;
        out["outcome"] = levelOutcomeName(play.board().outcome);
        out["sounds"] = play.sounds();
        out["events"] = play.events();
        std::cout << out.dump() << "\n";
        return EXIT_OK;
    });
}

}  // namespace tess::cli
