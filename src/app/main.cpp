// corvadet: the program's entry. Without a command line the run is
// interactive, with windows; with one it is a batch run, without any.
#include <csignal>

#include "app/headless_loop.h"
#include "app/startup.h"
#include "app/windowed.h"
#include "core/uihost.h"

int main(int argc, char** argv) {
    // A file-size limit (ulimit -f, a quota) would kill the program in the
    // middle of a write, with no log line and no semaphore file. Ignored, the
    // write fails with EFBIG instead and takes the path of a full disk: the
    // file named, the run ended as for any file that cannot be written.
    std::signal(SIGXFSZ, SIG_IGN);
    if (corvadet::JoinArguments(argc, argv).empty()) return corvadet::RunWindowed(argc, argv);
    static corvadet::HeadlessHost host;
    corvadet::UseHeadlessLoop(host);
    corvadet::SetUi(&host);
    return corvadet::RunProgram(argc, argv);
}
