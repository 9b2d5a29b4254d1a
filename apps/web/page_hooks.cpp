#include "page_hooks.h"

#include "art/screen_layout.h"
#include "engine/game_object.h"

namespace tess::app {
namespace {

Vec2 onCanvas(const Piece& piece, const Camera& camera, const web::CanvasSize& canvas) {
    const art::PixelRect viewport = art::fitPortrait(canvas.pixelWidth, canvas.pixelHeight);
    const Vec2 output = art::worldToOutput(camera, piece.gameObject().worldPosition(), viewport);
    return {output.x * canvas.shown.x / static_cast<float>(canvas.pixelWidth),
            output.y * canvas.shown.y / static_cast<float>(canvas.pixelHeight)};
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
        for (int32_t k = i + 1; k < cells; ++k) {
            const Piece* b = grid.at(k / grid.cols(), k % grid.cols());
            if (!b || b->number != a->number) continue;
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

}  // namespace tess::app
