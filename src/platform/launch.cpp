#include "platform/launch.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

namespace corvadet::platform {

namespace {

Launcher& Installed() {
    static Launcher launcher;
    return launcher;
}

// Whether `program` names an executable, directly or through PATH.
bool IsExecutable(const std::string& program) {
    if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// Starts the viewer detached (double fork) so no zombie is left and nothing waits for it.
// `command` is the program and its own options, then the file is added as one more word.
bool SpawnDetached(const std::vector<std::string>& command, const std::string& file) {
    // A viewer that does not exist is reported here: once detached, its failure is not seen.
    if (command.empty() || !IsExecutable(command.front())) return false;
    // Built before the fork: the child only execs.
    std::vector<const char*> argv;
    for (const std::string& word : command) argv.push_back(word.c_str());
    argv.push_back(file.c_str());
    argv.push_back(nullptr);
    pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        ::setsid();
        pid_t grandchild = ::fork();
        if (grandchild != 0) ::_exit(grandchild < 0 ? 1 : 0);
        ::execvp(argv[0], const_cast<char* const*>(argv.data()));
        ::_exit(127);
    }
    // Only an interrupted wait is retried: with SIGCHLD ignored the child is reaped
    // for us and waitpid fails for good (ECHILD), which must not spin for ever.
    int status = 0;
    pid_t got = 0;
    do {
        got = ::waitpid(child, &status, 0);
    } while (got < 0 && errno == EINTR);
    if (got < 0) return errno == ECHILD;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool OpenTextFile(const std::filesystem::path& file) {
    if (Installed()) return Installed()(file);
    // $VISUAL often carries options ("gvim -f"): its words are split at blanks, with
    // no shell in between, so nothing in it or in the file name is interpreted.
    std::vector<std::string> command;
    const char* visual = std::getenv("VISUAL");
    std::string words = visual ? visual : "";
    std::size_t start = 0;
    while ((start = words.find_first_not_of(" \t", start)) != std::string::npos) {
        std::size_t end = words.find_first_of(" \t", start);
        if (end == std::string::npos) end = words.size();
        command.push_back(words.substr(start, end - start));
        start = end;
    }
    if (command.empty()) command.push_back("xdg-open");
    return SpawnDetached(command, file.string());
}

void SetLauncher(Launcher launcher) { Installed() = std::move(launcher); }

}  // namespace corvadet::platform
