#pragma once
// The loading scene: loads "Main" in the background with activation held, shows the progress as
// "Loading {0}/100", fades out and lets "Main" replace it.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class BitmapText;
namespace engine::ui {
class Image;
}

namespace Game {

class GameStarter : public engine::Behaviour {
public:
    // The text shown for a load progress in [0, 1].
    static std::string LoadingText(float progress);

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

private:
    engine::Routine LoadMain();
    void ShowText(const std::string& text);

    engine::Ref<BitmapText> _loadingText;
    std::string _sceneToLoad = "Main";
    engine::Ref<engine::ui::Image> _fade;
};

}  // namespace Game
