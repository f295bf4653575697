// The runner behind every program's main(): the window host when a display
// is there (or PC_HOST=window), else the headless host.
#include "headless.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace pc {

#ifdef PC_HAVE_WINDOW
int run_window(const Program& program);
#endif

int run_main(const Program& program) {
    const char* choice = std::getenv("PC_HOST");
    const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (choice && std::strcmp(choice, "headless") == 0) return headless::run_from_environment(program);
#ifdef PC_HAVE_WINDOW
    if ((choice && std::strcmp(choice, "window") == 0) || display) return run_window(program);
#else
    (void)display;
#endif
    if (choice && std::strcmp(choice, "window") == 0) {
        std::fprintf(stderr, "%s: this build has no window host\n", program.name);
        return 2;
    }
    return headless::run_from_environment(program);
}

}  // namespace pc
