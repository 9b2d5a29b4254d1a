/*
 * Reads and writes one small JSON object with width, height and fullscreen. Reading checks the
 * kind of file, its size and then its values, and stops at the first doubt, so a caller gets a
 * whole placement or none. Writing fills a temporary file beside the target and puts it in place
 * only once it is complete.
 */
#include "platform/sdl/window_placement_file.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "engine/log.h"

namespace tess::sdl {
namespace {

// A placement is a few dozen bytes; anything far larger is not one.
constexpr uintmax_t MAX_FILE_BYTES = 4096;
// Beyond any display; a larger number is a damaged file.
constexpr int MAX_SIDE = 65536;

void refuse(const std::filesystem::path& file, const std::string& why) {
    logWarning("window: " + file.string() + " " + why + "; opening at the default size");
}

}  // namespace

std::optional<WindowPlacement> readWindowPlacement(const std::filesystem::path& file) {
    std::error_code error;
    // The link itself is looked at, not its target, so a symbolic link is refused below. A missing
    // file, normal on a first launch, is not logged.
    const std::filesystem::file_status status = std::filesystem::symlink_status(file, error);
    if (status.type() == std::filesystem::file_type::not_found) return std::nullopt;
    if (status.type() != std::filesystem::file_type::regular) {
        refuse(file, "is not a regular file");
        return std::nullopt;
    }
    const uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > MAX_FILE_BYTES) {
        refuse(file, "is too large");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // With exceptions off, bad JSON gives a discarded value; it is not an object, so side() finds
    // nothing and the file is refused.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    const auto side = [&](const char* key) -> std::optional<int> {
        if (!json.is_object() || !json.contains(key) || !json[key].is_number_integer())
            return std::nullopt;
        // Taken as 64 bits so the range check sees the real number: 4294967298 cut to 32 bits
        // would pass as 2.
        const auto value = json[key].get<int64_t>();
        if (value <= 0 || value > MAX_SIDE) return std::nullopt;
        return static_cast<int>(value);
    };
    const std::optional<int> width = side("width");
    const std::optional<int> height = side("height");
    if (!width || !height || !json.contains("fullscreen") || !json["fullscreen"].is_boolean()) {
        refuse(file, "holds no window placement");
        return std::nullopt;
    }
    return WindowPlacement{*width, *height, json["fullscreen"].get<bool>()};
}

bool writeWindowPlacement(const std::filesystem::path& file, const WindowPlacement& placement) {
    const nlohmann::json json = {{"width", placement.width},
                                 {"height", placement.height},
                                 {"fullscreen", placement.fullscreen}};
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    bool written = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << json.dump() << '\n';
        // Flushed before the stream is tested, since a full disk may show only when the buffer is
        // written out.
        out.flush();
        written = static_cast<bool>(out);
    }
    std::error_code error;
    // Done after the stream is closed; until this succeeds, the earlier placement stays as it was.
    if (written) std::filesystem::rename(temporary, file, error);
    if (!written || error) {
        std::filesystem::remove(temporary, error);
        logWarning("window: cannot keep the window's placement in " + file.string());
        return false;
    }
    return true;
}

}  // namespace tess::sdl
