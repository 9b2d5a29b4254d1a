#include "tools/levelgen/level_generate.h"

#include "engine/log.h"
#include "engine/scene.h"

namespace tess {

std::optional<BoardJson> LevelGenerate::loadLevel(int32_t index) const {
    const TextResources* resources = scene().resources();
    if (!resources) {
        logLine("Load failed : no text resources in this scene");
        return std::nullopt;
    }
    return loadLevelRecord(*resources, MAX_LEVEL, index);
}

}  // namespace tess
