// Reruns the player models on levels in child processes, jobs at a time:
// the game's log and scene state are per process, so forks keep runs apart.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/levelgen/level_curve.h"

namespace tess::levelgen {

struct RerunFailure {
    int32_t level;
    std::string message;
};

// Every player of CURVE_PLAYERS on every level of `levels` (records in
// folder), seeds 1 to CURVE_SEEDS. A level that cannot be read or measured
// goes into failures.
CurveTable rerunCurve(const std::filesystem::path& folder, const std::vector<int32_t>& levels,
                      int32_t jobs, std::vector<RerunFailure>& failures);

}  // namespace tess::levelgen
