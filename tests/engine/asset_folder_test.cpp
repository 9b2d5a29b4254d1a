/*
 * Checks how findAssetFolder picks the folder of game assets from an optional given path and the
 * path of the executable. Tests lay out small trees under a scratch root with assetsAt, run the
 * search and read back the found path, the places looked in and the error text. The executables
 * themselves are never created, so the search has to work from their paths alone.
 */
#include "engine/asset_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace tess {
namespace {

namespace fs = std::filesystem;

class AssetFolderTest : public ::testing::Test {
  protected:
    AssetFolderTest() : root_(scratch_.path() / "root") {}

    // A folder that holds the assets, at `relative` under the root.
    fs::path assetsAt(const fs::path& relative) {
        const fs::path folder = root_ / relative;
        fs::create_directories(folder / "LevelString");
        // The temporary stream closes at the end of this statement, so the marker is on disk
        // before the caller searches.
        std::ofstream(folder / ASSET_MARKER) << "{}";
        return folder;
    }

    // Must stay ahead of root_: members are initialised in this order, and root_ is built from its
    // path.
    test::TempDir scratch_{"tessaloo-assets"};
    fs::path root_;
};

TEST_F(AssetFolderTest, AnInstalledOrBuiltProgramFindsTheAssetsBesideIt) {
    struct Case {
        fs::path assets;
        fs::path executable;
    };
    const Case cases[] = {
        {"usr/share/tessaloo", "usr/bin/tessaloo"},    // installed
        {"build/assets", "build/apps/game/tessaloo"},  // the game in a build tree
        {"build/assets", "build/apps/tessaloo-cli"},   // a tool in a build tree
        {"portable/assets", "portable/tessaloo"},      // unpacked side by side
    };
    for (const Case& c : cases) {
        // Keeps folders of an earlier case from being what the search finds; on the first pass
        // there is nothing to remove.
        fs::remove_all(root_);
        const fs::path assets = assetsAt(c.assets);
        const AssetFolderSearch search = findAssetFolder(std::nullopt, root_ / c.executable);
        ASSERT_TRUE(search.found) << c.executable << ": " << search.error();
        EXPECT_EQ(fs::canonical(*search.found), fs::canonical(assets)) << c.executable;
        EXPECT_TRUE(search.error().empty());
    }
}

TEST_F(AssetFolderTest, TheInstalledFolderComesBeforeABuildTreesCopy) {
    const fs::path installed = assetsAt("usr/share/tessaloo");
    // Sits where build/assets does for build/apps/tessaloo-cli, one level above the program's
    // folder, so both places qualify and only their order decides.
    assetsAt("usr/assets");
    const AssetFolderSearch search = findAssetFolder(std::nullopt, root_ / "usr/bin/tessaloo");
    ASSERT_TRUE(search.found);
    EXPECT_EQ(*search.found, installed.lexically_normal());
}

TEST_F(AssetFolderTest, NoneFoundNamesEveryPlaceLookedInOnOneLine) {
    fs::create_directories(root_ / "opt/bin");
    const AssetFolderSearch search = findAssetFolder(std::nullopt, root_ / "opt/bin/tessaloo");
    EXPECT_FALSE(search.found);
    const std::string error = search.error();
    EXPECT_EQ(error.find('\n'), std::string::npos);
    for (const fs::path& place : assetFolderCandidates(root_ / "opt/bin/tessaloo")) {
        EXPECT_NE(error.find(place.string()), std::string::npos) << place << " in " << error;
    }
    EXPECT_NE(error.find("--assets-dir"), std::string::npos) << error;
}

// A folder given by the player is the only place looked in, even when the
// program's own assets are beside it.
TEST_F(AssetFolderTest, AGivenFolderIsTheOnlyPlaceLookedIn) {
    assetsAt("usr/share/tessaloo");
    // Exists but has no marker file, so existence alone must not be enough.
    fs::create_directories(root_ / "empty");
    const AssetFolderSearch wrong = findAssetFolder(root_ / "empty", root_ / "usr/bin/tessaloo");
    EXPECT_FALSE(wrong.found);
    ASSERT_EQ(wrong.looked.size(), 1u);
    EXPECT_NE(wrong.error().find((root_ / "empty").string()), std::string::npos);

    const fs::path mine = assetsAt("mine");
    const AssetFolderSearch given = findAssetFolder(mine, root_ / "usr/bin/tessaloo");
    ASSERT_TRUE(given.found);
    EXPECT_EQ(*given.found, mine);
}

}  // namespace
}  // namespace tess
