#include <cstdio>
#include <string>
#include <vector>

#include "desktop/DesktopHost.h"
#include "desktop/DesktopOptions.h"

int main(int argc, char** argv) {
    std::string error;
    std::optional<DesktopOptions> options =
        DesktopOptions::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "minigames: %s\n%s", error.c_str(), DesktopOptions::usage());
        return DesktopHost::kExitBadArgument;
    }
    if (options->help) {
        std::fputs(DesktopOptions::usage(), stdout);
        return DesktopHost::kExitOk;
    }
    DesktopHost host(std::move(*options));
    return host.run(DesktopHost::WindowRunner());
}
