// A headless play scene for tests: the real board and its templates on a
// seeded random source, an in-memory store, a manual clock and a temporary
// level folder. Levels are written as records; time advances in frames.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/clock.h"
#include "engine/prefs_store.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/text_resources.h"
#include "game/board/board.h"
#include "scenes/play_scene.h"
#include "support/temp_dir.h"

namespace tess::test {

class PlayFixture : public ::testing::Test {
  protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    PlayFixture()
        : levelDir_(scratch_.path()),
          prefs(std::make_shared<MemoryPrefsStore>()),
          clock(std::make_shared<ManualClock>(1'766'000'000)),
          random(std::make_shared<Random>(7)) {
        std::filesystem::create_directories(levelDir_ / "LevelString");
        scene = std::make_unique<Scene>(
            SceneServices{random, prefs, clock, std::make_shared<DirectoryResources>(levelDir_)});
        built = buildPlayScene(*scene);
        board = built.board;
        scene->step(FRAME);  // components start
    }

    ~PlayFixture() override { scene.reset(); }

    void writeLevel(int n, const std::string& json) {
        std::ofstream(levelDir_ / "LevelString" / ("Level_" + std::to_string(n) + ".txt")) << json;
    }
    void writeLevel(int n, const BoardJson& record) { writeLevel(n, record.toString()); }

    // Steps whole frames until at least `seconds` of game time have passed.
    void advance(float seconds) {
        const int frames = static_cast<int>(seconds / FRAME + 0.5f);
        for (int i = 0; i < frames; ++i) scene->step(FRAME);
    }

    Piece* tile(int r, int c) const { return board->map.at(r, c); }
    int tileCount() const {
        int n = 0;
        for (int r = 0; r < board->map.rows(); ++r) {
            for (int c = 0; c < board->map.cols(); ++c) n += tile(r, c) != nullptr;
        }
        return n;
    }

    test::TempDir scratch_{"tessaloo-play"};
    std::filesystem::path levelDir_;
    std::shared_ptr<MemoryPrefsStore> prefs;
    std::shared_ptr<ManualClock> clock;
    std::shared_ptr<Random> random;
    std::unique_ptr<Scene> scene;
    PlayScene built;
    Board* board = nullptr;
};

// A record with the given rows (top row first) of tile values; -3 is empty.
inline BoardJson recordFromRows(const std::vector<std::vector<int32_t>>& rowsTopFirst) {
    BoardJson record;
    record.R = static_cast<int32_t>(rowsTopFirst.size());
    record.C = record.R ? static_cast<int32_t>(rowsTopFirst[0].size()) : 0;
    for (auto row = rowsTopFirst.rbegin(); row != rowsTopFirst.rend(); ++row) {
        record.pieces.insert(record.pieces.end(), row->begin(), row->end());
    }
    return record;
}

}  // namespace tess::test
