/*
 * Answers questions about a running game from its live board and scene. The pair search walks the
 * board's grid, asks the board whether two equal tiles connect, and carries their world positions
 * through the camera to canvas coordinates. The state line draws on the session's scene, board and
 * play UI; screens and popups are looked up by scene path, and a lookup that gives null counts as
 * not shown.
 */
#include "page_hooks.h"

#include <cstdio>

#include "art/screen_layout.h"
#include "engine/game_object.h"
#include "engine/scroll_view.h"

namespace tess::app {
namespace {

// Projects to the canvas's own pixels, then scales to its shown size: with 1080 pixels shown 540
// wide, an output x of 300 becomes 150. Both pixel sizes must be non-zero, which equalPairOnCanvas
// checks first.
Vec2 onCanvas(const Piece& piece, const Camera& camera, const web::CanvasSize& canvas) {
    const art::PixelRect viewport = art::fitPortrait(canvas.pixelWidth, canvas.pixelHeight);
    const Vec2 output = art::worldToOutput(camera, piece.gameObject().worldPosition(), viewport);
    return {output.x * canvas.shown.x / static_cast<float>(canvas.pixelWidth),
            output.y * canvas.shown.y / static_cast<float>(canvas.pixelHeight)};
}

bool shown(const GameObject* object) {
    return object && object->activeInHierarchy();
}

// The open map's scroll position (0 its bottom, 1 its top), or "none".
std::string mapScroll(const Scene& scene) {
    const GameObject* map = scene.find("PopupManager/Popups/PopupMap");
    const ScrollView* view = shown(map) ? map->getComponentInChildren<ScrollView>() : nullptr;
    if (!view) return "none";
    char text[16];
    std::snprintf(text, sizeof text, "%.4f",
                  static_cast<double>(view->verticalNormalizedPosition()));
    return text;
}

}  // namespace

std::optional<CanvasPair> equalPairOnCanvas(Board& board, const Camera& camera,
                                            const web::CanvasSize& canvas, bool joins) {
    if (canvas.pixelWidth <= 0 || canvas.pixelHeight <= 0) return std::nullopt;
    const PieceGrid& grid = board.getPieces();
    const int32_t cells = grid.rows() * grid.cols();
    for (int32_t i = 0; i < cells; ++i) {
        const Piece* a = grid.at(i / grid.cols(), i % grid.cols());
        if (!a) continue;
        // Starting past i tries each pair once and never a tile with itself. With 7 columns, index
        // 9 is row 1, column 2.
        for (int32_t k = i + 1; k < cells; ++k) {
            const Piece* b = grid.at(k / grid.cols(), k % grid.cols());
            if (!b || b->number != a->number) continue;
            // Comparing whether a way exists with joins lets one loop serve both searches.
            if (board.findWay(*a, *b, false).has_value() != joins) continue;
            return CanvasPair{onCanvas(*a, camera, canvas), onCanvas(*b, camera, canvas)};
        }
    }
    return std::nullopt;
}

int tilesLeft(const Board& board) {
    const PieceGrid& grid = board.getPieces();
    int count = 0;
    for (int32_t r = 0; r < grid.rows(); ++r) {
        for (int32_t c = 0; c < grid.cols(); ++c) count += grid.at(r, c) ? 1 : 0;
    }
    return count;
}

std::string pageStateLine(const GameSession& session, double played) {
    const Scene& scene = *session.scene;
    char line[256];
    // The temporary strings live until the call ends, so their c_str pointers stay valid; snprintf
    // cuts the line at 255 characters.
    std::snprintf(line, sizeof line,
                  "played=%.1f level=%d outcome=%s home=%d tiles=%d map=%s target=%d pause=%d "
                  "clock=%.2f",
                  played, session.board->levelIndex,
                  std::string(levelOutcomeName(session.board->outcome)).c_str(),
                  shown(scene.find("UI/All/Home")) ? 1 : 0, tilesLeft(*session.board),
                  mapScroll(scene).c_str(),
                  shown(scene.find("PopupManager/Popups/PopupLevelTarget")) ? 1 : 0,
                  shown(scene.find("PopupManager/Popups/PopupPause")) ? 1 : 0,
                  static_cast<double>(session.playUi->currentTimeSecond()));
    return line;
}

}  // namespace tess::app
