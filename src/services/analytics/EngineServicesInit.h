#pragma once
// Starts the engine maker's online services at the first frame, once, for the designer-set
// environment.

#include <string>

#include "engine/core/Behaviour.h"

namespace Game::Analytics {

class EngineServicesInit : public engine::Behaviour {
public:
    std::string environment = "production";

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
};

}  // namespace Game::Analytics
