#pragma once
// The usual look of a list entry: an arrow marker shown while selected and a text that turns
// the selected colour (yellow) and back. Marker and text are optional.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "screens/menu_widgets/VerticalMenuItem.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class Graphic;
}

namespace Game::UI {

class OptionsMenuItem : public VerticalMenuItem {
public:
    void Select() override;
    void DeSelect() override;

    void Fields(engine::FieldVisitor& v) override;

protected:
    engine::Ref<engine::Transform> _arrow;
    // Any text graphic (a label or a bitmap-font text).
    engine::Ref<engine::ui::Graphic> _text;
    engine::Color _selectedColor{1, 0.92156863f, 0.015686275f, 1};
    engine::Color _idleColor{1, 1, 1, 1};

private:
    void Show(bool selected);
};

}  // namespace Game::UI
