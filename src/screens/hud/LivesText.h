/*
 * Declares a component that binds a bitmap text to an integer value, with the formatting kept
 * static so that it needs no instance.
 */
#pragma once
// The lives count on the heads-up display, "3x".

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "foundation/scriptable_values/ScriptableValue.h"

class BitmapText;

namespace Game::UI::Views {

class LivesText : public engine::Behaviour {
public:
    static std::string Format(int value);
    void UpdateText(int value);

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Either reference may be empty: without a text, updates do nothing, and without a value
    // nothing is subscribed.
    engine::Ref<BitmapText> _text;
    engine::Ref<QTools::Modules::ScriptableValues::IntValue> _lives;
};

}  // namespace Game::UI::Views
