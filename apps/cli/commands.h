// The tessaloo-cli commands. Each prints JSON on stdout and returns the exit code.
#pragma once

#include <string>

namespace tess::cli {

inline constexpr int EXIT_OK = 0;
inline constexpr int EXIT_BAD_INPUT = 2;

}  // namespace tess::cli
