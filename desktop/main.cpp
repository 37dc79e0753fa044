/*
 * Starts the desktop program: it parses the arguments, answers help and the game list at once, and
 * otherwise runs a host with or without a window. The window is opened from the options before
 * they are moved into the host, and the callbacks are set before run().
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/shell/GameCatalog.h"
#include "desktop/DesktopHost.h"
#include "desktop/DesktopOptions.h"
#include "desktop/DesktopWindow.h"

int main(int argc, char** argv) {
    std::string error;
    std::optional<DesktopOptions> options =
        DesktopOptions::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "minigames: %s\n%s", error.c_str(), DesktopOptions::usage().c_str());
        return DesktopHost::kExitBadArgument;
    }
    if (options->help) {
        std::fputs(DesktopOptions::usage().c_str(), stdout);
        return DesktopHost::kExitOk;
    }
    if (options->listGames) {
        for (const GameCatalogEntry& game : GameCatalog::entries()) {
            std::printf("%d\t%s\t%s\t%s\t%s\n", game.number, game.code, game.name, game.goal, game.controls);
        }
        return DesktopHost::kExitOk;
    }
    // The window comes first: the game lays itself out for the window's real size.
    std::unique_ptr<DesktopWindow> window = options->headless ? nullptr : DesktopWindow::open(*options);
    DesktopHost host(std::move(*options));
    // window is null in headless mode; the host then gets an empty runner and no callbacks.
    if (!window) {
        return host.run(DesktopHost::WindowRunner());
    }
    // The lambdas hold window by reference and the loop holds a plain pointer. window is declared
    // before host, so it is destroyed after it.
    host.setCalloutListener([&window](int id, const std::string&) { window->onCallOut(id); });
    host.setWindowLayout([&window] { window->fitLayout(); });
    host.getLoop().setTarget(window.get());
    return host.run([&window](DesktopHost& running) { return window->run(running); });
}
