/*
 * On enable, picks one SelectableGroup and has it write itself into the control. The Fields of
 * SelectableGroup, the type of Default and of the map's values, are defined here too.
 */
#include "screens/pad_widgets/PlatformUINavigation.h"

#include "engine/core/Application.h"
#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"

WOODHEW_TYPE(PlatformUINavigation, "PlatformUINavigation") {}

void SelectableGroup::Fields(engine::FieldVisitor& v) {
    v.Field("Left", Left);
    v.Field("Right", Right);
    v.Field("Up", Up);
    v.Field("Down", Down);
}

void PlatformUINavigation::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("Selectable", Selectable);
    v.Field("Default", Default);
    v.Field("PlatformNavigation", PlatformNavigation);
}

void PlatformUINavigation::OnEnable() {
    auto* selectable = Selectable.get();
    if (!selectable) return;
    // The groups aren't merged: a platform entry with only Left set clears the other three
    // neighbours instead of taking them from Default.
    auto it = PlatformNavigation.find(engine::Application::PlatformName(engine::Application::platform()));
    (it != PlatformNavigation.end() ? it->second : Default).UpdateNavigation(*selectable);
}
