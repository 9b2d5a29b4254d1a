// A scratch folder for one test. Its name is new every time (mkdtemp): a name
// made of the process id would meet what an earlier process with the same id,
// killed mid-test, left behind, and the ids come round again on a busy machine.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace tess::test {

// A fresh folder under the temp directory, removed with everything in it.
// Others may enter it, so a child without privileges can reach its files.
class TempDir {
  public:
    explicit TempDir(std::string_view prefix = "tessaloo") {
        std::string name =
            (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (!::mkdtemp(name.data())) std::abort();
        path_ = name;
        std::filesystem::permissions(
            path_, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                       std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                       std::filesystem::perms::others_exec);
    }
    ~TempDir() {
        std::error_code ignored;
        makeWritable(path_);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
            makeWritable(entry.path());
        }
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    static void makeWritable(const std::filesystem::path& path) {
        std::error_code ignored;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::path path_;
};

}  // namespace tess::test
