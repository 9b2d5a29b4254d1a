// The level loader and authoring tool component that sits on the board.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/component.h"
#include "game/board/board_json.h"
#include "game/board/level_loader.h"

namespace tess {

class LevelGenerate : public MBehaviour {
  public:
    // Highest stored level; requests above it replay its record.
    int32_t MAX_LEVEL = DEFAULT_MAX_LEVEL;

    // The record of a level, or none when it is missing or malformed.
    std::optional<BoardJson> loadLevel(int32_t index) const;
};

}  // namespace tess
