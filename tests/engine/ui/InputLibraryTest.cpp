// With the input library running, the UI takes the mouse, touches and keys from it, so input that
// was recorded plays back into the UI as well.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "UIFixture.h"

namespace uitest {
namespace {

class UIWithInputLibrary : public UIFixture {
protected:
    // A button at (50, 50)-(90, 70) on a 200 x 200 screen; clicks counted.
    void Build(engine::input::InputSystem::Settings settings) {
        // The input system reads events first, as in the game.
        SetUpScreenWithInput(std::move(settings));
        MakeEventSystem();
        auto& canvas = MakeCanvas();
        auto& img = MakeImage(canvas.transform(), "button", 50, 50, 40, 20, Color::White());
        img.gameObject().AddComponent<engine::ui::Button>().onClick.AddListener(this, [this] { ++clicks; });
        Step();
    }
    void SetUpScreenWithInput(engine::input::InputSystem::Settings settings) {
        EngineFixture::SetUp();
        engine::Engine::Get().AddSystem(std::make_unique<engine::input::InputSystem>(std::move(settings)));
        auto rs = std::make_unique<engine::render::RenderSystem>();
        render_ = rs.get();
        engine::Engine::Get().AddSystem(std::move(rs));
        render_->ResizeOffScreen(200, 200);
        engine::Engine::Get().AddSystem(std::make_unique<engine::ui::UISystem>());
    }
    void SetUp() override {}  // each test builds its own engine

    static void Mouse(Uint32 type, int x, int yUp) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = 200 - yUp;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = x;
            e.button.y = 200 - yUp;
        }
        SDL_PushEvent(&e);
    }
    void ClickAt(int x, int y) {
        Mouse(SDL_MOUSEMOTION, x, y);
        Step();
        Mouse(SDL_MOUSEBUTTONDOWN, x, y);
        Step();
        Mouse(SDL_MOUSEBUTTONUP, x, y);
        Step();
    }

    int clicks = 0;
};

TEST_F(UIWithInputLibrary, AMouseClickThroughTheInputLibraryClicksAndAReplayClicksAgain) {
    std::string file = (std::filesystem::temp_directory_path() / ("woodhew-ui-" + std::to_string(::getpid()) + ".rec")).string();
    engine::input::InputSystem::Settings record;
    record.recordPath = file;
    Build(record);
    ClickAt(60, 60);
    ClickAt(150, 150);  // outside: no click
    EXPECT_EQ(clicks, 1);
    TearDown();

    clicks = 0;
    engine::input::InputSystem::Settings replay;
    replay.replayPath = file;
    Build(replay);
    Step(6);
    EXPECT_EQ(clicks, 1) << "the recorded click plays back into the UI";
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace uitest
