#pragma once
// What the running program is: its platform (a setting that defaults to this machine's), the frame
// rate it aims for, and the screen and cursor state that the window layer keeps up to date.

#include <string>

namespace engine {

// The players, then the engine's editor on each desktop system. The built game is always a player;
// the editor ids only name where editor-only objects show.
enum class RuntimePlatform {
    LinuxPlayer,
    WindowsPlayer,
    OSXPlayer,
    Android,
    IPhonePlayer,
    WebGLPlayer,
    WindowsEditor,
    OSXEditor,
    LinuxEditor
};

class Application {
public:
    static RuntimePlatform platform() { return platform_; }
    static void SetPlatform(RuntimePlatform p) { platform_ = p; }
    static bool isMobilePlatform() {
        return platform_ == RuntimePlatform::Android || platform_ == RuntimePlatform::IPhonePlayer;
    }
    static const char* PlatformName(RuntimePlatform p);
    static bool isEditor() {
        return platform_ == RuntimePlatform::WindowsEditor || platform_ == RuntimePlatform::OSXEditor ||
               platform_ == RuntimePlatform::LinuxEditor;
    }
    static RuntimePlatform HostPlatform();

    // Frames per second the loop aims for when not vsynced; <= 0 runs as fast as it can.
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    static void Quit(int exitCode = 0);
    static bool isFocused() { return focused_; }
    static const std::string& version() { return version_; }

private:
    friend class Engine;
    static inline RuntimePlatform platform_ = HostPlatform();
    static inline int targetFrameRate_ = -1;
    static inline bool focused_ = true;
    static inline std::string version_ = "0.1.0";
};

// The screen (window) size in pixels and the display's refresh rate, kept by the window layer.
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return dpi_; }
    static int refreshRate() { return refreshRate_; }
    static bool fullScreen() { return fullScreen_; }
    static void SetFullScreen(bool on) { fullScreen_ = on; }
    // Called by the window layer.
    static void SetSize(int w, int h) { width_ = w; height_ = h; }
    static void SetDisplayInfo(float dpi, int refreshRate) { dpi_ = dpi; refreshRate_ = refreshRate; }

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
    static inline float dpi_ = 96;
    static inline int refreshRate_ = 60;
    static inline bool fullScreen_ = false;
};

class Cursor {
public:
    static bool visible() { return visible_; }
    static void SetVisible(bool v) { visible_ = v; }

private:
    static inline bool visible_ = true;
};

}  // namespace engine
