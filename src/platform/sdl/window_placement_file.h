// The window's size and mode, kept in the data folder between launches.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/sdl/game_window.h"

namespace tess::sdl {

inline constexpr const char* WINDOW_PLACEMENT_FILE = "window.json";

// None when there is no file yet, or (said in the log) one that cannot be
// read as a placement: the window then opens at its default size.
std::optional<WindowPlacement> readWindowPlacement(const std::filesystem::path& file);
// False, said in the log, when it cannot be written.
bool writeWindowPlacement(const std::filesystem::path& file, const WindowPlacement& placement);

}  // namespace tess::sdl
