/*
 * Loads a level from the scene's text resources under the component's own level cap; a scene
 * without resources gives none.
 */
#include "game/board/level_reader.h"

#include "engine/log.h"
#include "engine/scene.h"

namespace tess {

std::optional<BoardJson> LevelReader::loadLevel(int32_t index) const {
    const TextResources* resources = scene().resources();
    if (!resources) {
        logWarning("Load failed : no text resources in this scene");
        return std::nullopt;
    }
    return loadLevelRecord(*resources, MAX_LEVEL, index);
}

}  // namespace tess
