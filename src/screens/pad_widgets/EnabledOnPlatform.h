#pragma once
// Shows its objects only on the listed platforms, checked each time it is enabled. The default
// list is the engine's editor on each desktop system, so a built game hides them.

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class EnabledOnPlatform : public engine::Behaviour {
public:
    std::vector<engine::RuntimePlatform> EnabledOnPlatforms{
        engine::RuntimePlatform::WindowsEditor, engine::RuntimePlatform::OSXEditor, engine::RuntimePlatform::LinuxEditor};
    std::vector<engine::Ref<engine::GameObject>> ToEnable;

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
};
