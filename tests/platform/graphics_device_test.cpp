/*
 * Fills a temporary device folder with at most one entry per table row and checks what
 * graphicsDevicePresent reports for that folder.
 */
#include "platform/sdl/graphics_device.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace tess::sdl {
namespace {

TEST(GraphicsDevice, ADrmOrNvidiaNodeCountsAndNothingElseDoes) {
    struct Case {
        const char* node;  // made under the device folder; empty: none
        bool present;
    };
    const Case cases[] = {
        {"", false},
        {"dri/", false},          // the folder alone
        {"dri/by-path/", false},  // links, no node of its own
        {"dri/renderD128", true},
        {"dri/card0", true},
        {"nvidia0", true},
        {"nvidiactl", false},
        {"fb0", false},
    };
    for (const Case& c : cases) {
        test::TempDir dev("tessaloo-dev");
        const std::string node = c.node;
        if (!node.empty()) {
            const std::filesystem::path path = dev.path() / node;
            // A trailing slash asks for folders only: "dri/" leaves an empty dri, while
            // "dri/card0" makes dri and then a file in it.
            if (node.ends_with('/')) {
                std::filesystem::create_directories(path);
            } else {
                // An ofstream creates no missing folders, so the parent must exist first.
                std::filesystem::create_directories(path.parent_path());
                // An ordinary file stands in for the node, so the expected trues rule out a check
                // for device files.
                std::ofstream(path).put('\0');
            }
        }
        EXPECT_EQ(graphicsDevicePresent(dev.path()), c.present) << "'" << node << "'";
    }
}

}  // namespace
}  // namespace tess::sdl
