/*
 * Looks the running platform up in a list and sets the active state of its objects to the result.
 */
#include "screens/pad_widgets/EnabledOnPlatform.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

WOODHEW_TYPE(EnabledOnPlatform, "EnabledOnPlatform") {}

void EnabledOnPlatform::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("EnabledOnPlatforms", EnabledOnPlatforms);
    v.Field("ToEnable", ToEnable);
}

void EnabledOnPlatform::OnEnable() {
    // An empty platform list matches nothing, so it switches the objects off everywhere.
    const bool on = std::find(EnabledOnPlatforms.begin(), EnabledOnPlatforms.end(), engine::Application::platform()) !=
                    EnabledOnPlatforms.end();
    for (auto& object : ToEnable)
        if (object) object->SetActive(on);
}
