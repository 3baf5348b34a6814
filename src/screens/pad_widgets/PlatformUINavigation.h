#pragma once
// Per-platform navigation neighbours of a control, applied each time it is enabled: the entry of
// the running platform (by its name, "LinuxPlayer"), else Default.

#include <map>
#include <string>

#include "engine/core/Behaviour.h"
#include "screens/pad_widgets/SelectableGroup.h"

class PlatformUINavigation : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Selectable> Selectable;
    SelectableGroup Default;
    std::map<std::string, SelectableGroup> PlatformNavigation;

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
};
