// The woodhew executable: parses options, starts the engine and its systems, loads scene 0.

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Systems.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "flow/startup/GameEngine.h"
#include "services/wrenly/OutsideServicesConfig.h"

namespace {

// The default content folder is ./content, else the one beside the build folder.
std::string FindContentDir(const std::string& requested, bool explicitlyGiven) {
    namespace fs = std::filesystem;
    // A folder named by the user is returned even if it does not exist, so that main reports it
    // instead of quietly using another one.
    if (explicitlyGiven || fs::is_directory(requested)) return requested;
    if (char* base = SDL_GetBasePath()) {
        // The base path is the program's own folder, so a program in build/ finds the content
        // folder next to build/.
        fs::path candidate = fs::path(base) / ".." / "content";
        // SDL allocated the string and the caller has to free it; the path above already holds its
        // own copy.
        SDL_free(base);
        if (fs::is_directory(candidate)) return fs::weakly_canonical(candidate).string();
    }
    // Nothing was found, so the name goes back unchanged for main to print in its error.
    return requested;
}

}  // namespace

// The exit code is 2 for a bad option or a missing file or folder, 1 if the engine or the content
// fails to start, and otherwise what the main loop returns.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto parsed = app::ParseOptions(args, error);
    if (!parsed) {
        std::fprintf(stderr, "woodhew: %s\n", error.c_str());
        return 2;
    }
    app::Options options = *parsed;
    if (options.help) {
        std::fputs(app::UsageText().c_str(), stdout);
        return 0;
    }
    // The parsed options do not tell a default folder from the same name typed by the user, so the
    // raw words are searched.
    bool contentGiven = false;
    for (auto& a : args)
        if (a == "--content-dir") contentGiven = true;
    options.engine.contentDir = FindContentDir(options.engine.contentDir, contentGiven);
    if (!std::filesystem::is_directory(options.engine.contentDir)) {
        std::fprintf(stderr, "woodhew: content folder not found: %s\n", options.engine.contentDir.c_str());
        return 2;
    }

    if (!options.outsideServices.empty()) {
        if (!std::filesystem::is_regular_file(options.outsideServices)) {
            std::fprintf(stderr, "woodhew: outside services settings not found: %s\n", options.outsideServices.c_str());
            return 2;
        }
        // Made absolute, so that the path stays right even if the working directory changes later.
        Game::Wrenly::OutsideServicesConfig::SetOverridePath(std::filesystem::absolute(options.outsideServices).string());
    }
    // Ends here, before any system is registered, with the result of the check as the exit code.
    if (options.checkContent) return engine::Content::CheckAndPrint(options.engine.contentDir);

    engine::Engine& engine = engine::Engine::Get();
    app::RegisterSystems(engine, options.engine);
    if (!engine.Init(options.engine)) return 1;
    // From here on Init has succeeded, so a failure has to shut the engine down before leaving.
    if (!engine::Content::Initialize(options.engine.contentDir, error)) {
        engine::Log::Error("woodhew: " + error);
        engine.Shutdown();
        return 1;
    }
    // Without its start-up scenes the game would show a black screen for ever: stop instead.
    engine::SceneManager::Get().sceneBuildFailed.Subscribe(
        {&engine, [&engine](engine::Scene& scene, const std::string&) {
             // Other scenes may fail to build without ending the game; only scene 0 and "Intro"
             // are needed to get going.
             if (scene.buildIndex() != 0 && scene.name() != "Intro") return;
             engine::Log::Error("woodhew: the start-up scene '" + scene.name() + "' (" + scene.path() +
                                ") failed to build; stopping");
             engine.Quit(1);
         }});
    // The platform is set and the handler above is subscribed before scene 0 is loaded, so that
    // both are in place when it is built.
    Game::GameEngine::Initialize(options.mobilePlatform ? Game::GameEngine::GamePlatform::Mobile
                                                        : Game::GameEngine::GamePlatform::Desktop);
    engine::SceneManager::Get().LoadScene(0);
    int code = engine.Run();
    engine.Shutdown();
    return code;
}
