/*
 * Gives platform ids their text names, picks the host platform at compile time from the compiler's
 * own macros, and hands quit requests to the engine.
 */
#include "engine/core/Application.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// The numbers repeat the enumerators' positions in the header, from LinuxPlayer 0 to LinuxEditor
// 8, so reordering the enum means changing them here too.
WOODHEW_ENUM(RuntimePlatform, "Engine.RuntimePlatform",
             {{"LinuxPlayer", 0}, {"WindowsPlayer", 1}, {"OSXPlayer", 2}, {"Android", 3}, {"IPhonePlayer", 4},
              {"WebGLPlayer", 5}, {"WindowsEditor", 6}, {"OSXEditor", 7}, {"LinuxEditor", 8}});

const char* Application::PlatformName(RuntimePlatform p) {
    switch (p) {
        case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
        case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
        case RuntimePlatform::OSXPlayer: return "OSXPlayer";
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
        case RuntimePlatform::WebGLPlayer: return "WebGLPlayer";
        case RuntimePlatform::WindowsEditor: return "WindowsEditor";
        case RuntimePlatform::OSXEditor: return "OSXEditor";
        case RuntimePlatform::LinuxEditor: return "LinuxEditor";
    }
    // Reached only by a value outside the enum, such as 9 cast to RuntimePlatform.
    return "Unknown";
}

// Also gives platform_ its first value during static initialization, so it must not read other
// statics.
RuntimePlatform Application::HostPlatform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(__APPLE__)
    return RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}

void Application::Quit(int exitCode) { Engine::Get().Quit(exitCode); }

}  // namespace engine
