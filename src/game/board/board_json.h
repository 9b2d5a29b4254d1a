// Level records: the board size, the tile in every cell, the shift and bomb
// schedules, the shuffle switches and the time limit of one level, with their
// JSON form. The JSON library stays inside board_json.cpp to keep this header
// cheap to include.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/random.h"

namespace tess {

// Outside records are refused beyond these. The largest level made is 12 x 7,
// the longest fuse 99 s; the limits leave room to grow while keeping a board's
// memory and a fuse's on-screen count small.
inline constexpr int32_t MAX_BOARD_SIDE = 64;        // rows and columns each
inline constexpr float MAX_FUSE_SECONDS = 999.0f;    // a fuse is above 0 and at most this

// One entry of the board-shift schedule: direction `value` takes over at `startTurn`.
struct DirJson {
    int32_t startTurn = 0;
    int32_t value = 0;
    friend bool operator==(const DirJson&, const DirJson&) = default;
};

// One entry of the bomb schedule: a bomb with a fuse of `duration` seconds at `startTurn`.
struct BombJson {
    int32_t startTurn = 0;
    float duration = 0.0f;
    friend bool operator==(const BombJson&, const BombJson&) = default;
};

struct BoardJson {
    int32_t index = 0;
    int32_t R = 0;
    int32_t C = 0;
    std::vector<int32_t> pieces;  // row-major, element C * row + col; row 0 at the bottom
    std::vector<DirJson> dirs;
    std::vector<BombJson> bombs;
    bool needRandomPos = false;
    bool needRandomDir = false;
    float duration = 0.0f;  // seconds; 0 or less means no time limit

    // Compact JSON text with the fields in declaration order.
    std::string toString() const;

    // Replaces `dirs` with one or two random directions (none, left, right, up
    // or down) that all switch off again at turn last + 1.
    void generateRandomDir(Random& random);

    friend bool operator==(const BoardJson&, const BoardJson&) = default;
};

// Either a record or the reason why the text is not one.
struct ParsedBoard {
    std::optional<BoardJson> record;
    std::string error;
};

// Reads a level record from JSON text. Never throws: outside text that is not
// a valid record comes back as an error message.
ParsedBoard parseBoardJson(std::string_view text);

}  // namespace tess
