#pragma once
// Shows the build's version ("VER. 0.1.0") in a bitmap text when created.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "foundation/bitmap_font/BitmapText.h"

class AppVersionText : public engine::Behaviour {
public:
    void Awake() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<BitmapText> _bitmapText;
};
