// Linked into every program of a sanitized build (TESMAR_SANITIZE) only.
//
// While the program exits, Mesa unloads its software OpenGL driver, and LeakSanitizer
// looks only after that: what the driver still held then shows as leaks from an unknown
// module, which no suppression can name. Opening the driver once more with
// RTLD_NODELETE keeps it mapped to the end, so its memory stays reachable from its own
// globals and is not reported. Where the driver is elsewhere, the open fails and
// nothing changes.
#include <dlfcn.h>

namespace {

struct KeepGlDriver {
    KeepGlDriver() {
        dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_LAZY | RTLD_NODELETE);
    }
} keepGlDriver;

} // namespace
