#include "platform/launch.h"

#include <cstdlib>
#include <string>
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
bool SpawnDetached(const std::string& program, const std::string& file) {
    // A viewer that does not exist is reported here: once detached, its failure is not seen.
    if (!IsExecutable(program)) return false;
    pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        ::setsid();
        pid_t grandchild = ::fork();
        if (grandchild != 0) ::_exit(grandchild < 0 ? 1 : 0);
        const char* argv[] = {program.c_str(), file.c_str(), nullptr};
        ::execvp(program.c_str(), const_cast<char* const*>(argv));
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool OpenTextFile(const std::filesystem::path& file) {
    if (Installed()) return Installed()(file);
    const char* visual = std::getenv("VISUAL");
    std::string program = (visual && *visual) ? visual : "xdg-open";
    return SpawnDetached(program, file.string());
}

void SetLauncher(Launcher launcher) { Installed() = std::move(launcher); }

}  // namespace corvadet::platform
