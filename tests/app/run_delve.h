#pragma once
// Runs the real `delve` executable as a player starts it, for the tests of whole runs.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace delve_run {

namespace fs = std::filesystem;

struct run_result {
    int exit_code = -1;
    std::string output;  // standard output and error together
};

// Runs the game with these arguments and waits for it, at most `limit_ms` of wall time.
inline run_result run_delve(const std::vector<std::string>& args, const fs::path& output_file,
                            int limit_ms = 60000) {
    const pid_t child = fork();
    if (child == 0) {
        const int fd = open(output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || dup2(fd, 1) < 0 || dup2(fd, 2) < 0) _exit(126);
        std::vector<char*> argv{const_cast<char*>(DELVE_EXECUTABLE)};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(DELVE_EXECUTABLE, argv.data());
        _exit(127);
    }
    run_result r;
    int status = 0;
    // A run that never ends is stopped at the limit and reads as exit code -1.
    pid_t done = 0;
    for (int waited_ms = 0; child > 0 && (done = waitpid(child, &status, WNOHANG)) == 0; waited_ms += 10) {
        if (waited_ms >= limit_ms) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            break;
        }
        usleep(10000);
    }
    if (done == child && WIFEXITED(status)) r.exit_code = WEXITSTATUS(status);
    std::ifstream in(output_file, std::ios::binary);
    r.output.assign(std::istreambuf_iterator<char>(in), {});
    return r;
}

struct temp_root {
    fs::path path;
    temp_root() {
        std::string pattern = (fs::temp_directory_path() / "delve-main-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~temp_root() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

}  // namespace delve_run
