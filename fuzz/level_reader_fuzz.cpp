// libFuzzer entry for the level reader. Any bytes must give either a record or
// a reason, never a crash; an accepted record must hold together and come back
// unchanged from its own text.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "game/board/board_json.h"
#include "game/board/tile_values.h"

namespace {

// Aborting is how a broken rule reaches libFuzzer, which reports the input as a crash. Unlike
// assert, this check stays active when NDEBUG is defined.
void require(bool holds, const char* invariant) {
    if (holds) return;
    std::fprintf(stderr, "level reader invariant broken: %s\n", invariant);
    std::abort();
}

void checkAccepted(const tess::BoardJson& board) {
    require(board.R >= 1 && board.C >= 1, "an accepted board has rows and columns");
    // Both sides are widened before multiplying, so 65536 by 65536 gives 4294967296 instead of
    // overflowing 32 bits. The check above must come first, because a negative size would turn
    // into a huge unsigned one.
    require(board.pieces.size() == static_cast<uint64_t>(board.R) * static_cast<uint64_t>(board.C),
            "pieces.size() == R * C");
    require(std::all_of(board.pieces.begin(), board.pieces.end(), tess::isValidTileValue),
            "every piece is a tile value");
    require(std::isfinite(board.duration), "duration is finite");
    require(std::all_of(board.bombs.begin(), board.bombs.end(),
                        [](const tess::BombJson& bomb) { return std::isfinite(bomb.duration); }),
            "every fuse is finite");

    // The finiteness checks come before this round trip because a NaN never equals itself, which
    // would blame the writer for a bad number.
    const tess::ParsedBoard again = tess::parseBoardJson(board.toString());
    require(again.record.has_value(), "the written text reads back");
    require(*again.record == board, "the written text reads back equal");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The view carries its own length, so zero bytes inside the input and a missing terminator do
    // no harm.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const tess::ParsedBoard parsed = tess::parseBoardJson(text);
    if (parsed.record) {
        require(parsed.error.empty(), "an accepted record carries no error");
        checkAccepted(*parsed.record);
    } else {
        require(!parsed.error.empty(), "a refused record says why");
    }
    return 0;
}
