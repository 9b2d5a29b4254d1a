/*
 * Turns a level number into a parsed board record: the number is capped, made into a resource
 * path, and the text found there is read and parsed. A step that fails logs its reason with the
 * path and ends the load with no value.
 */
#include "game/board/level_loader.h"

#include "engine/log.h"

namespace tess {

std::string levelResourcePath(int32_t n) {
    return "LevelString/Level_" + std::to_string(n);
}

std::optional<BoardJson> loadLevelRecord(const TextResources& resources, int32_t maxLevel,
                                         int32_t index) {
    // Only the upper end is capped: with a maxLevel of 100, index 250 becomes 100 and index 7
    // stays 7.
    const int32_t n = index >= maxLevel ? maxLevel : index;
    const std::string path = levelResourcePath(n);
    logLine("Load level " + std::to_string(n) + " " + path);

    const FileText text = resources.loadText(path);
    if (!text.text) {
        logWarning("Load failed " + path + ": " + text.error);
        return std::nullopt;
    }
    if (text.text->empty()) {
        logWarning("Load failed " + path + ": the resource is empty");
        return std::nullopt;
    }
    ParsedBoard parsed = parseBoardJson(*text.text);
    if (!parsed.record) {
        logWarning("Load failed " + path + ": " + parsed.error);
        return std::nullopt;
    }
    parsed.record->index = n;
    logLine("Load success " + path);
    return parsed.record;
}

}  // namespace tess
