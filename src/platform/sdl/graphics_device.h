// Whether the machine has a graphics device for OpenGL to use. Without one,
// Mesa draws OpenGL on the CPU (llvmpipe): slower to start and dearer per
// frame than SDL's own software renderer, which the game then asks for.
#pragma once

#include <filesystem>

namespace tess::sdl {

// A DRM node under devRoot/dri, or NVIDIA's own device node. Elsewhere than
// on Linux the answer is always yes: nothing there to look at.
bool graphicsDevicePresent(const std::filesystem::path& devRoot = "/dev");

}  // namespace tess::sdl
