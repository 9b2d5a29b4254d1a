/*
 * Maps level numbers, which count from 1, to stages by adding up the level counts in order. With
 * counts 10, 20 and 30 the stages start at levels 1, 11 and 31.
 */
#include "ui/stage_table.h"

#include <numeric>

namespace tess {
namespace {

const std::string& entry(const std::vector<std::string>& list, int32_t index) {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string NONE;
    return index >= 0 && index < static_cast<int32_t>(list.size()) ? list[index] : NONE;
}

}  // namespace

int32_t StageTable::stageOf(int32_t level) const {
    int32_t stage = 0;
    int32_t first = 1;
    for (int32_t j = 0; j < stageCount(); ++j) {
        if (first <= level) stage = j;
        first += stageLevelCount[j];
    }
    return stage;
}

int32_t StageTable::firstLevelOf(int32_t stage) const {
    int32_t first = 1;
    for (int32_t j = 0; j < stage && j < stageCount(); ++j) first += stageLevelCount[j];
    return first;
}

int32_t StageTable::totalLevels() const {
    return std::accumulate(stageLevelCount.begin(), stageLevelCount.end(), 0);
}

StagePosition StageTable::getCurrentStage(int32_t unlockedLevel) const {
    // With the counts above, level 15 gives stage 1, 15 - 11 = 4 levels done, of 20. An empty
    // table gives stage 0 with a count of 0.
    const int32_t stage = stageOf(unlockedLevel);
    const int32_t count = stage < stageCount() ? stageLevelCount[stage] : 0;
    return {stage, unlockedLevel - firstLevelOf(stage), count};
}

std::string StageTable::getStageName(int32_t stage) const {
    return entry(stageNames, stage);
}

std::string StageTable::getStageSkin(int32_t stage) const {
    return entry(stageSkins, stage);
}

}  // namespace tess
