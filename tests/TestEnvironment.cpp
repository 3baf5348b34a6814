// Linked into every test binary: SDL's dummy drivers (no window, no sound device) unless the caller
// chose others, and the leaks of system libraries that a sanitized run should not report.
#include <cstdlib>

namespace {
struct TestEnvironment {
    TestEnvironment() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
} testEnvironment;
}  // namespace

// glibc keeps the names of the locales it loads for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:__argz_add_sep\n"
           "leak:setlocale\n"
           "leak:_nl_\n";
}
