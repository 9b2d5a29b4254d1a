// Helpers for the saved-state tests: a child process that reports lines
// through a pipe and can be killed like a crashing game, and a look at the
// database file from outside the store.
#pragma once

#include <grp.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "state/sqlite_connection.h"
#include "support/temp_dir.h"

namespace tess::test {

// The names of the entries of a directory.
inline std::set<std::string> fileNames(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// The first line PRAGMA integrity_check gives: "ok" for a sound file.
inline std::string integrityCheck(const std::filesystem::path& file) {
    SqliteConnection connection;
    if (connection.open(file.string(), SQLITE_OPEN_READWRITE) != SQLITE_OK) return "cannot open";
    SqliteStatement check;
    if (connection.prepare("PRAGMA integrity_check", check) != SQLITE_OK) return "cannot check";
    if (check.step() != SQLITE_ROW) return "no result";
    return std::string(check.columnText(0));
}

// Runs statements on a database file without going through the store.
inline int execOn(const std::filesystem::path& file, const char* sql) {
    SqliteConnection connection;
    const int code = connection.open(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    return code == SQLITE_OK ? connection.exec(sql) : code;
}

// A forked copy of the test process running body. The child reports through
// tell(); it leaves with _exit, so nothing of the test runner runs twice.
class ChildProcess {
  public:
    explicit ChildProcess(const std::function<void(ChildProcess&)>& body) {
        int fds[2];
        if (::pipe(fds) != 0) std::abort();
        pid_ = ::fork();
        if (pid_ < 0) std::abort();
        if (pid_ == 0) {
            ::close(fds[0]);
            fd_ = fds[1];
            ::signal(SIGPIPE, SIG_IGN);
            body(*this);
            ::_exit(0);
        }
        ::close(fds[1]);
        fd_ = fds[0];
    }
    ~ChildProcess() {
        if (pid_ > 0) killNow();
        ::close(fd_);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Child side: one line to the parent. The child ends when nobody listens.
    void tell(std::string_view line) {
        std::string text(line);
        text += '\n';
        for (size_t sent = 0; sent < text.size();) {
            const ssize_t n = ::write(fd_, text.data() + sent, text.size() - sent);
            if (n <= 0) ::_exit(0);
            sent += static_cast<size_t>(n);
        }
    }
    // Child side: stays until killed.
    [[noreturn]] static void waitForKill() {
        for (;;) ::pause();
    }

    // Parent side: the next line told, or none once the child is gone.
    std::optional<std::string> nextLine() {
        for (;;) {
            if (const size_t end = buffer_.find('\n'); end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return line;
            }
            char chunk[256];
            const ssize_t n = ::read(fd_, chunk, sizeof chunk);
            if (n <= 0) return std::nullopt;
            buffer_.append(chunk, static_cast<size_t>(n));
        }
    }
    // Parent side: every line still to come, until the child is gone.
    std::vector<std::string> remainingLines() {
        std::vector<std::string> lines;
        while (std::optional<std::string> line = nextLine()) lines.push_back(*line);
        return lines;
    }
    // Parent side: the crash, as SIGKILL delivers it.
    void killNow() {
        if (pid_ <= 0) return;  // kill(-1) would reach every process
        ::kill(pid_, SIGKILL);
        reap();
    }
    // Parent side: the exit code once the child ends by itself; -1 for a signal.
    int exitCode() {
        const int status = reap();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    int reap() {
        if (pid_ > 0) ::waitpid(pid_, &status_, 0);
        pid_ = -1;
        return status_;
    }

    pid_t pid_ = -1;
    int fd_ = -1;
    int status_ = 0;
    std::string buffer_;
};

// In a child: give up root, so that file permissions hold as they would for
// the game. False when that fails; a child that is not root has nothing to drop.
inline bool dropRoot() {
    constexpr uid_t NOBODY = 65534;
    if (::geteuid() != 0) return true;
    return ::setgroups(0, nullptr) == 0 && ::setgid(NOBODY) == 0 && ::setuid(NOBODY) == 0 &&
           ::geteuid() != 0;
}

}  // namespace tess::test
