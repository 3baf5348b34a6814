#pragma once
// The sound output: SDL_mixer opened at the mixer's one format. Clips decode through it, so it is
// opened on first need. Without a sound device (headless runs, CI, a machine without one) SDL's
// silent "dummy" driver is opened instead: clips still load and report their length, nothing is
// mixed, and sources keep time by the engine clock exactly as they do with a device.

#include <string_view>

namespace engine::audio {

class AudioDevice {
public:
    enum class Backend { None, Null, Device };

    // Opens the output when it is not open yet; false when not even the silent driver opens.
    static bool EnsureOpen();
    static void Close();
    // Use the null backend even when a device exists (the system asks for it in headless runs).
    static void SetPreferNull(bool preferNull) { preferNull_ = preferNull; }
    // Silences the output while the application is in the background (the clock stops with the
    // frames anyway).
    static void SetSuspended(bool suspended);

    static Backend backend() { return backend_; }
    static std::string_view BackendName();
    static bool IsOpen() { return backend_ != Backend::None; }

private:
    static bool OpenMixer();
    static inline Backend backend_ = Backend::None;
    static inline bool preferNull_ = false;
    static inline bool subsystemStarted_ = false;
    static inline bool suspended_ = false;
};

}  // namespace engine::audio
