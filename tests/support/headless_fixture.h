// A whole headless play scene for tests of the puzzle as the player meets it:
// the board with the play screen, popup manager, analytics and audio, stepped
// frame by frame at 60 fps. Levels come from records built in the test, either
// handed to the board or written to a temporary level folder.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/haptics.h"
#include "engine/skeleton_animation.h"
#include "engine/text_resources.h"
#include "game/board/board.h"
#include "scenes/headless_play.h"
#include "support/grid_text.h"
#include "support/temp_dir.h"
#include "tools/levelgen/level_generate.h"
#include "ui/popup.h"
#include "ui/popup_manager.h"

namespace tess::test {

// A level record drawn as text, top row first: '.' empty, 'a'..'t' the animal
// kinds 0..19, 'R' a rocket.
inline BoardJson levelFromText(int32_t index, const std::vector<std::string>& rowsTopFirst) {
    const TileGrid grid = gridFromText(rowsTopFirst);
    BoardJson level;
    level.index = index;
    level.R = grid.rows();
    level.C = grid.cols();
    for (int32_t r = 0; r < grid.rows(); ++r) {
        for (int32_t c = 0; c < grid.cols(); ++c) {
            level.pieces.push_back(grid.occupied(r, c) ? grid.value(r, c) : NUMBER_NONE);
        }
    }
    return level;
}

class HeadlessFixture : public ::testing::Test {
  protected:
    static constexpr float FRAME = 1.0f / 60.0f;
    static constexpr uint64_t SEED = 20260101;

    HeadlessFixture() : levelDir_(scratch_.path()), haptics_(std::make_shared<RecordingHaptics>()) {
        std::filesystem::create_directories(levelDir_ / "LevelString");
        play_ =
            std::make_unique<HeadlessPlay>(SEED, std::make_shared<DirectoryResources>(levelDir_));
        scene().outputs().attachHaptics(haptics_);
        scene().step(FRAME);  // every component starts before a level does
    }

    ~HeadlessFixture() override { play_.reset(); }

    Scene& scene() { return play_->scene(); }
    Board& board() { return play_->board(); }
    PlayUI& playUi() { return play_->playUi(); }
    PrefsStore& prefs() { return play_->prefs(); }
    PopupManager& popups() { return *scene().instance<PopupManager>(); }
    std::vector<std::string> sounds() const { return play_->sounds(); }
    const std::vector<std::string>& events() const { return play_->events(); }
    int haptics() const { return haptics_->softImpactCount(); }

    int countSound(const std::string& name) const {
        const std::vector<std::string> all = sounds();
        return static_cast<int>(std::count(all.begin(), all.end(), name));
    }
    // The sounds started after the first `mark` ones.
    std::vector<std::string> soundsSince(size_t mark) const {
        const std::vector<std::string> all = sounds();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(mark, all.size())), all.end()};
    }
    bool sent(const std::string& event) const {
        return std::find(events().begin(), events().end(), event) != events().end();
    }

    // ---- Levels ----

    // Starts a level and runs its first frame, in which turn 0 settles; a
    // player's first tap comes after it.
    void playLevel(const BoardJson& level) {
        board().playLevel(level);
        scene().step(FRAME);
    }
    void writeLevel(int32_t n, const BoardJson& level) {
        std::ofstream(levelDir_ / "LevelString" / ("Level_" + std::to_string(n) + ".txt"))
            << level.toString();
    }
    void setMaxLevel(int32_t n) {
        board().gameObject().getComponent<LevelGenerate>()->MAX_LEVEL = n;
    }

    // ---- Taps and time ----

    Piece* tile(int32_t r, int32_t c) { return board().map.at(r, c); }
    // A tap on the tile in a cell, as the tile's click receiver hands it on.
    void tap(int32_t r, int32_t c) {
        Piece* piece = tile(r, c);
        ASSERT_NE(piece, nullptr) << "no tile at (" << r << ", " << c << ")";
        piece->onClickPiece();
    }
    void tapPair(int32_t r1, int32_t c1, int32_t r2, int32_t c2) {
        tap(r1, c1);
        tap(r2, c2);
    }
    // A tap on the screen at a tile's centre, through the scene's hit test.
    void touch(const Piece& piece) {
        const Vec3 p = piece.gameObject().worldPosition();
        scene().queueTap({p.x, p.y});
        scene().step(FRAME);
    }
    void stepFrames(int frames) {
        for (int i = 0; i < frames; ++i) scene().step(FRAME);
    }
    void stepSeconds(float seconds) { stepFrames(static_cast<int>(seconds * 60 + 0.5f)); }

    int tileCount() {
        int n = 0;
        for (int32_t r = 0; r < board().map.rows(); ++r) {
            for (int32_t c = 0; c < board().map.cols(); ++c) n += tile(r, c) != nullptr;
        }
        return n;
    }
    // Tile values row by row, top row first, as in levelFromText; '.' for empty.
    std::vector<std::string> boardText() {
        std::vector<std::string> rows;
        for (int32_t r = board().ROW - 1; r >= 0; --r) {
            std::string line;
            for (int32_t c = 0; c < board().COL; ++c) {
                const Piece* p = tile(r, c);
                line += !p                           ? '.'
                        : p->number == NUMBER_ROCKET ? 'R'
                                                     : static_cast<char>('a' + p->number);
            }
            rows.push_back(line);
        }
        return rows;
    }

    // ---- Looks ----

    static SkeletonAnimation& focusLayer(const Piece& piece) {
        return *piece.gameObject().findChild("Focus")->getComponent<SkeletonAnimation>();
    }
    static SkeletonAnimation& animal(const Piece& piece) {
        return *piece.gameObject().findChild("Real/Skeleton")->getComponent<SkeletonAnimation>();
    }
    // What the selection and hint layer plays now.
    static std::string focusAnimation(const Piece& piece) {
        return focusLayer(piece).currentAnimation(1);
    }
    static bool childActive(const GameObject& object, std::string_view path) {
        const GameObject* child = object.findChild(path);
        return child && child->activeSelf();
    }

    // ---- Popups ----

    // Opens a plain popup over the game; it pauses play until closed.
    Popup& openPopup() {
        popups().templatePause = [](GameObject& root) { root.addComponent<Popup>(); };
        popups().showPause();
        return *popups().listPopup().back().get();
    }

  private:
    TempDir scratch_{"tessaloo-puzzle"};
    std::filesystem::path levelDir_;
    std::shared_ptr<RecordingHaptics> haptics_;
    std::unique_ptr<HeadlessPlay> play_;
};

}  // namespace tess::test
