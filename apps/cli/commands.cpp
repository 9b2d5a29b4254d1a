#include "commands.h"

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/log.h"
#include "engine/scene.h"
#include "game/board/board.h"
#include "scenes/play_scene.h"

namespace tess::cli {
namespace {

struct BadInput {
    std::string message;
};

BoardJson readLevelFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw BadInput{"cannot read level file " + path};
    std::ostringstream text;
    text << in.rdbuf();
    ParsedBoard parsed = parseBoardJson(text.str());
    if (!parsed.record) throw BadInput{"bad level record " + path + ": " + parsed.error};
    return *parsed.record;
}

// A play scene holding the record's tiles in their cells, unshuffled.
struct LoadedBoard {
    Scene scene;
    Board* board = nullptr;

    explicit LoadedBoard(const BoardJson& record) {
        board = buildPlayScene(scene).board;
        board->placeTiles(record);
        board->doArrange(false);
    }
};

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
        if (&from == &to) throw BadInput{"the two cells are the same"};
        const std::optional<Way> way = loaded.board->findWay(from, to, args.fail);
        nlohmann::ordered_json out;
        out["found"] = way.has_value();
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

}  // namespace tess::cli
