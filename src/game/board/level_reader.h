// The level loader that sits on the board: reads a level's packaged record
// from the scene's text resources. The authoring tool extends it.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/component.h"
#include "game/board/board_json.h"
#include "game/board/level_loader.h"

namespace tess {

class LevelReader : public MBehaviour {
  public:
    // Highest stored level; requests above it replay its record.
    int32_t MAX_LEVEL = DEFAULT_MAX_LEVEL;

    // The record of a level, or none when it is missing or malformed.
    std::optional<BoardJson> loadLevel(int32_t index) const;
};

}  // namespace tess
