// The level map's stages: a display name, a mascot skin and a level count
// each, in order; stage 0 holds levels 1 to stageLevelCount[0], and so on.
// The map and the home screen's stage header read the same table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "economy/home_stage.h"

namespace tess {

class StageTable final : public StageCatalog {
  public:
    std::vector<std::string> stageNames;
    std::vector<std::string> stageSkins;
    std::vector<int32_t> stageLevelCount;

    int32_t stageCount() const { return static_cast<int32_t>(stageLevelCount.size()); }
    // The last stage whose first level is at most `level`; a level beyond all
    // stages belongs to the last one.
    int32_t stageOf(int32_t level) const;
    int32_t firstLevelOf(int32_t stage) const;
    int32_t totalLevels() const;

    StagePosition getCurrentStage(int32_t unlockedLevel) const override;
    // Empty for an index outside the table.
    std::string getStageName(int32_t stage) const override;
    std::string getStageSkin(int32_t stage) const override;
};

}  // namespace tess
