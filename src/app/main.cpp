// corvadet: the program's entry. Without a command line the run is
// interactive, with windows; with one it is a batch run, without any.
#include "app/headless_loop.h"
#include "app/startup.h"
#include "app/windowed.h"
#include "core/uihost.h"

int main(int argc, char** argv) {
    if (corvadet::JoinArguments(argc, argv).empty()) return corvadet::RunWindowed(argc, argv);
    static corvadet::HeadlessHost host;
    corvadet::UseHeadlessLoop(host);
    corvadet::SetUi(&host);
    return corvadet::RunProgram(argc, argv);
}
