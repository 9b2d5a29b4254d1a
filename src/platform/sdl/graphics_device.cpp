/*
 * Looks for graphics device nodes by file name under the given root, without opening them.
 */
#include "platform/sdl/graphics_device.h"

#include <string>
#include <system_error>

namespace tess::sdl {

bool graphicsDevicePresent(const std::filesystem::path& devRoot) {
#ifdef __linux__
    // With an error code, a missing dri directory yields an empty listing instead of an exception,
    // and the answer is then no.
    std::error_code error;
    if (std::filesystem::exists(devRoot / "nvidia0", error)) return true;
    for (const auto& entry : std::filesystem::directory_iterator(devRoot / "dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("renderD") || name.starts_with("card")) return true;
    }
    return false;
#else
    (void)devRoot;
    return true;
#endif
}

}  // namespace tess::sdl
