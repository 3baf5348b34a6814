/*
 * Sets up the application and then drives the world simulation. Initialize takes the platform,
 * estimates the device, sets the frame rate, makes sure a suitable scene is open and selects the
 * default language. Start later replaces that language with the one from the loaded config, and
 * Update ticks the simulation.
 */
#include "flow/startup/GameEngine.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "foundation/localization/LocalizationSystem.h"
#include "foundation/persistent/ConfigSystem.h"
#include "foundation/world_events/WorldSimulation.h"

namespace Game {

WOODHEW_ENUM(GameEngine::GamePlatform, "Game.GameEngine+GamePlatform", {{"Desktop", 0}, {"Mobile", 1}});
WOODHEW_ENUM(GameEngine::UserDevice, "Game.GameEngine+UserDevice",
             {{"iPhone", 0}, {"iPhoneX", 1}, {"iPad", 2}, {"Unknown", 3}});
WOODHEW_TYPE(GameEngine, "Game.GameEngine") {}

namespace {
const char* Name(GameEngine::GamePlatform p) { return p == GameEngine::GamePlatform::Mobile ? "Mobile" : "Desktop"; }
const char* Name(GameEngine::UserDevice d) {
    switch (d) {
        case GameEngine::UserDevice::iPhone: return "iPhone";
        case GameEngine::UserDevice::iPhoneX: return "iPhoneX";
        case GameEngine::UserDevice::iPad: return "iPad";
        default: return "Unknown";
    }
}
}  // namespace

GameEngine::UserDevice GameEngine::DetectUserDeviceByResolution(int width, int height) {
    struct Entry {
        UserDevice device;
        int w, h;
    };
    static constexpr Entry table[] = {
        {UserDevice::iPhone, 1134, 750}, {UserDevice::iPhoneX, 2436, 1125}, {UserDevice::iPad, 2224, 1668}};
    if (height <= 0) return UserDevice::Unknown;
    float ratio = static_cast<float>(width) / static_cast<float>(height);
    for (const Entry& e : table)
        if (std::abs(ratio - static_cast<float>(e.w) / static_cast<float>(e.h)) < 0.1f) return e.device;
    return UserDevice::Unknown;
}

GameEngine::UserDevice GameEngine::DetectUserDeviceByResolution() {
    return DetectUserDeviceByResolution(engine::Screen::width(), engine::Screen::height());
}

void GameEngine::Initialize(GamePlatform platform) {
    engine::Cursor::SetVisible(false);
    Platform = platform;
    Device = DetectUserDeviceByResolution();
    engine::Log::Info(engine::Format("Config, platform: {0}, estimated device: {1}", Name(Platform), Name(Device)));
    int refresh = engine::Screen::refreshRate();
    // 60 is the floor: a 144 Hz screen gets 144, a 50 Hz one 60.
    engine::Application::SetTargetFrameRate(refresh > 60 ? refresh : 60);
    auto& scenes = engine::SceneManager::Get();
    if (engine::Scene* active = scenes.GetActiveScene()) {
        // Scene 0 is loaded unless it is already active or the active scene's name starts with
        // "Dev_", which lets such a scene run directly.
        if (active->name().rfind("Dev_", 0) != 0 && active->buildIndex() != 0) scenes.LoadScene(0);
    }
    LocalizationSystem::Load();
    LocalizationSystem::SetSelectedLanguage(LocalizationSystem::DefaultLanguageName);
}

void GameEngine::InjectDependencies(engine::di::Injector& in) { in.Get(_configSystem); }

void GameEngine::Start() {
    // Without a config system, the default language from Initialize stays selected.
    if (!_configSystem) return;
    _configSystem->Load();
    if (auto* config = _configSystem->Config()) LocalizationSystem::SetSelectedLanguage(config->Language);
}

void GameEngine::Update() { Game::Gameplay::WorldEvents::WorldSimulation::Tick(); }

}  // namespace Game
