// corvadet: the program's entry.
#include "app/headless_loop.h"
#include "app/startup.h"
#include "core/uihost.h"

int main(int argc, char** argv) {
    // No windows in this build: batch runs work through the headless main loop.
    static corvadet::HeadlessHost host;
    corvadet::UseHeadlessLoop(host);
    corvadet::SetUi(&host);
    return corvadet::RunProgram(argc, argv);
}
