#pragma once
// The language entry of the desktop options: Left/Right step through the translation table's
// languages with wrap-around, store the choice in "game.cfg" and show the language's flag.

#include "engine/core/Ref.h"
#include "engine/di/Container.h"
#include "screens/menu_widgets/OptionsMenuItem.h"

class FlagsSpritesSet;
namespace engine::ui {
class Image;
}
namespace Core::Persistent {
class ConfigSystem;
}

namespace Game::UI {

class OptionsMenuItemLanguage : public OptionsMenuItem, public engine::di::IInjectable {
public:
    void ValuePrevious() override { Step(-1); }
    void ValueNext() override { Step(1); }
    void UpdateFlag();
    // The selected language's place in the table's languages; 0 when it is not there.
    static int GetCurrentLanguageIndex();

    void Fields(engine::FieldVisitor& v) override;
    void InjectDependencies(engine::di::Injector& in) override;
    void OnEnable() override { UpdateFlag(); }

private:
    void Step(int direction);

    engine::Ref<engine::ui::Image> _flagImage;
    engine::Ref<FlagsSpritesSet> _flagsSpritesSet;
    engine::Ref<Core::Persistent::ConfigSystem> _configSystem;
};

}  // namespace Game::UI
