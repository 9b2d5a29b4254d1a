#include "game/board/board_json.h"

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "game/board/tile_values.h"

namespace tess {
namespace {

using Json = nlohmann::json;
using RecordJson = nlohmann::ordered_json;  // keeps the fields in the order they are written

// Raised while reading a record; parseBoardJson turns it into the error text.
class RecordError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::string describe(const Json& value) {
    return value.is_number() ? value.dump() : std::string(value.type_name());
}

[[noreturn]] void failField(const std::string& name, std::string_view expected, const Json& value) {
    throw RecordError("field `" + name + "` must be " + std::string(expected) + ", got " +
                      describe(value));
}

int32_t readInt(const Json& value, const std::string& name) {
    constexpr int64_t lowest = std::numeric_limits<int32_t>::min();
    constexpr int64_t highest = std::numeric_limits<int32_t>::max();
    if (value.is_number_unsigned()) {
        const uint64_t v = value.get<uint64_t>();
        if (v <= static_cast<uint64_t>(highest)) return static_cast<int32_t>(v);
    } else if (value.is_number_integer()) {
        const int64_t v = value.get<int64_t>();
        if (v >= lowest && v <= highest) return static_cast<int32_t>(v);
    } else if (value.is_number_float()) {
        // 7.0 or 1e2 are whole numbers too.
        const double v = value.get<double>();
        if (std::trunc(v) == v && v >= lowest && v <= highest) return static_cast<int32_t>(v);
    }
    failField(name, "a whole number in 32-bit range", value);
}

float readFloat(const Json& value, const std::string& name) {
    // Doubles a little past FLT_MAX still round to it; "3.4028235e+38", the text
    // of FLT_MAX, is one of them. The limit is FLT_MAX plus half its last step.
    constexpr double roundsToFloat = 0x1.ffffffp+127;
    if (value.is_number()) {
        const double v = value.get<double>();
        if (std::fabs(v) < roundsToFloat) {
            return static_cast<float>(std::clamp(v, -double{FLT_MAX}, double{FLT_MAX}));
        }
    }
    failField(name, "a finite number within float range", value);
}

bool readBool(const Json& value, const std::string& name) {
    if (!value.is_boolean()) failField(name, "true or false", value);
    return value.get<bool>();
}

// Calls read(element, "name[i]") for every element of the array `name`; a missing
// array reads as empty.
template <typename Read>
void forEachElement(const Json& object, const std::string& name, std::string_view expected,
                    Read read) {
    const auto it = object.find(name);
    if (it == object.end()) return;
    if (!it->is_array()) failField(name, expected, *it);
    for (size_t i = 0; i < it->size(); ++i) {
        read((*it)[i], name + "[" + std::to_string(i) + "]");
    }
}

// Reads the field `name` into `out` when it is present; a missing field keeps its
// zero value. Errors name the field as prefix + name.
template <typename T, typename Read>
void readField(const Json& object, const std::string& prefix, const char* name, T& out, Read read) {
    const auto it = object.find(name);
    if (it != object.end()) out = read(*it, prefix + name);
}

DirJson readDir(const Json& value, const std::string& name) {
    if (!value.is_object()) failField(name, "an object {startTurn, value}", value);
    const std::string prefix = name + ".";
    DirJson dir;
    readField(value, prefix, "startTurn", dir.startTurn, readInt);
    readField(value, prefix, "value", dir.value, readInt);
    return dir;
}

BombJson readBomb(const Json& value, const std::string& name) {
    if (!value.is_object()) failField(name, "an object {startTurn, duration}", value);
    const std::string prefix = name + ".";
    BombJson bomb;
    readField(value, prefix, "startTurn", bomb.startTurn, readInt);
    readField(value, prefix, "duration", bomb.duration, readFloat);
    return bomb;
}

BoardJson readRecord(const Json& object) {
    BoardJson board;
    readField(object, "", "index", board.index, readInt);
    readField(object, "", "R", board.R, readInt);
    readField(object, "", "C", board.C, readInt);
    forEachElement(
        object, "pieces", "an array of whole numbers",
        [&](const Json& v, const std::string& name) { board.pieces.push_back(readInt(v, name)); });
    forEachElement(
        object, "dirs", "an array of {startTurn, value} objects",
        [&](const Json& v, const std::string& name) { board.dirs.push_back(readDir(v, name)); });
    forEachElement(
        object, "bombs", "an array of {startTurn, duration} objects",
        [&](const Json& v, const std::string& name) { board.bombs.push_back(readBomb(v, name)); });
    readField(object, "", "needRandomPos", board.needRandomPos, readBool);
    readField(object, "", "needRandomDir", board.needRandomDir, readBool);
    readField(object, "", "duration", board.duration, readFloat);
    return board;
}

void checkSide(const char* name, int32_t side) {
    if (side < 1 || side > MAX_BOARD_SIDE) {
        throw RecordError("`" + std::string(name) + "` must be 1 to " +
                          std::to_string(MAX_BOARD_SIDE) + ", got " + std::to_string(side));
    }
}

// A fuse that never burns would be picked by the defuse booster over a live one.
void checkFuses(const std::vector<BombJson>& bombs) {
    for (size_t i = 0; i < bombs.size(); ++i) {
        const float fuse = bombs[i].duration;
        if (!(fuse > 0.0f && fuse <= MAX_FUSE_SECONDS)) {
            throw RecordError("`bombs[" + std::to_string(i) + "].duration` must be above 0 and at most " +
                              std::to_string(static_cast<int>(MAX_FUSE_SECONDS)) + " seconds, got " +
                              Json(fuse).dump());
        }
    }
}

void checkShape(const BoardJson& board) {
    checkSide("R", board.R);
    checkSide("C", board.C);
    const int64_t cells = static_cast<int64_t>(board.R) * board.C;
    if (static_cast<int64_t>(board.pieces.size()) != cells) {
        throw RecordError("`pieces` has " + std::to_string(board.pieces.size()) +
                          " values but R x C is " + std::to_string(board.R) + " x " +
                          std::to_string(board.C) + " = " + std::to_string(cells));
    }
    for (size_t i = 0; i < board.pieces.size(); ++i) {
        if (!isValidTileValue(board.pieces[i])) {
            throw RecordError("`pieces[" + std::to_string(i) + "]` holds " +
                              std::to_string(board.pieces[i]) +
                              ", not a tile value (-3 empty, -1 rocket, 0 to 19 animals)");
        }
    }
    checkFuses(board.bombs);
}

// The double to write for a float: the one nearest to the float's shortest
// decimal form, so the text reads 0.1 rather than 0.10000000149011612. A few
// floats do not come back from that double; they are written exactly instead.
// (printf's correctly rounded digits, fewest first: the browser build's C++
// library has no floating-point to_chars.)
double textValue(float value) {
    char digits[32];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(digits, sizeof digits, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(digits, nullptr) == value) break;
    }
    const double shortest = std::strtod(digits, nullptr);
    return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

}  // namespace

std::string BoardJson::toString() const {
    RecordJson dirArray = RecordJson::array();
    for (const DirJson& dir : dirs) {
        RecordJson entry;
        entry["startTurn"] = dir.startTurn;
        entry["value"] = dir.value;
        dirArray.push_back(std::move(entry));
    }
    RecordJson bombArray = RecordJson::array();
    for (const BombJson& bomb : bombs) {
        RecordJson entry;
        entry["startTurn"] = bomb.startTurn;
        entry["duration"] = textValue(bomb.duration);
        bombArray.push_back(std::move(entry));
    }
    RecordJson record;
    record["index"] = index;
    record["R"] = R;
    record["C"] = C;
    record["pieces"] = pieces;
    record["dirs"] = std::move(dirArray);
    record["bombs"] = std::move(bombArray);
    record["needRandomPos"] = needRandomPos;
    record["needRandomDir"] = needRandomDir;
    record["duration"] = textValue(duration);
    return record.dump();
}

void BoardJson::generateRandomDir(Random& random) {
    const int32_t count = random.randInt(1, 3);
    // 64-bit so that no board size overflows; the closing turn last + 1 must still fit.
    const int64_t cells = static_cast<int64_t>(R) * C;
    const int32_t last = static_cast<int32_t>(
        std::clamp<int64_t>(cells / 2 * 3 / 4, std::numeric_limits<int32_t>::min(),
                            std::numeric_limits<int32_t>::max() - 1));
    dirs.clear();
    for (int32_t k = 0; k < count; ++k) {
        DirJson dir;
        dir.startTurn = random.randInt(0, last);
        dir.value = random.randInt(0, 5);
        dirs.push_back(dir);
    }
    dirs.push_back(DirJson{last + 1, 0});
}

ParsedBoard parseBoardJson(std::string_view text) {
    Json json;
    try {
        json = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        return {std::nullopt, std::string("not valid JSON: ") + e.what()};
    }
    if (!json.is_object()) {
        return {std::nullopt, "the record must be a JSON object, got " + describe(json)};
    }
    try {
        BoardJson board = readRecord(json);
        checkShape(board);
        return {std::move(board), ""};
    } catch (const RecordError& e) {
        return {std::nullopt, e.what()};
    }
}

}  // namespace tess
