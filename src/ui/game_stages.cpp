/*
 * Builds the stage table on the first call and hands the same read-only object to every caller.
 * The three lists run in parallel by stage, and the level counts add up to 100.
 */
#include "ui/game_stages.h"

namespace tess {

std::shared_ptr<const StageTable> gameStages() {
    static const std::shared_ptr<const StageTable> STAGES = [] {
        auto table = std::make_shared<StageTable>();
        table->stageNames = {"Sunny Meadow", "Bamboo Grove",  "Gum Tree Hills", "Golden Savanna",
                             "Willow River", "Moonlit Woods", "Frost Bay",      "Coral Lagoon"};
        table->stageSkins = {"fox", "panda", "koala", "lion", "otter", "owl", "penguin", "turtle"};
        table->stageLevelCount = {6, 8, 10, 12, 14, 16, 16, 18};
        return table;
    }();
    return STAGES;
}

}  // namespace tess
