#pragma once
// A vertical list driven by the first player's named actions: "Up"/"Down" move a cursor that
// wraps (one cursor sound per move), "Left"/"Right" change the entry's value, "Accept" activates
// it. Enabling the list puts the cursor on the first entry. A list without entries does nothing.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/di/Container.h"

namespace engine::audio {
class AudioSource;
}
namespace Game {
class InputPlayersManager;
}

namespace Game::UI {

class VerticalMenuItem;

class VerticalMenuController : public engine::Behaviour, public engine::di::IInjectable {
public:
    // While false the list ignores input (a popup or another panel has it).
    bool InputActive = true;

    // Moves the cursor without a sound; an index outside the entries is ignored.
    void SetCursorPosition(int index);
    int CursorPosition() const { return _cursorPosition; }
    int Count() const { return static_cast<int>(_menuItems.size()); }
    VerticalMenuItem* Item(int index) const;

    void Fields(engine::FieldVisitor& v) override;
    // A list without entries is a content fault (it would do nothing).
    void CheckContent(engine::ContentCheck& check) const override;
    void InjectDependencies(engine::di::Injector& in) override;
    void OnEnable() override;
    void Update() override;

private:
    void Move(int step);
    void DeSelectAll();

    std::vector<engine::Ref<VerticalMenuItem>> _menuItems;
    engine::Ref<engine::audio::AudioSource> _moveCursorSfx;
    InputPlayersManager* _inputPlayersManager = nullptr;
    int _cursorPosition = 0;
};

}  // namespace Game::UI
