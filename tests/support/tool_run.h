// Runs one of our command-line programs as a user would, for process tests.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tess::test {

struct ToolRun {
    int exitCode;
    std::string out;
};

// Runs `commandLine` with its stderr sent to `stderrPath`; returns the exit
// code (-1 when it did not exit normally) and everything it printed on stdout.
inline ToolRun runTool(const std::string& commandLine, const std::filesystem::path& stderrPath) {
    const std::string command = commandLine + " 2>'" + stderrPath.string() + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return {-1, ""};
    std::string out;
    std::array<char, 4096> buffer{};
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        out.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

inline std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace tess::test
