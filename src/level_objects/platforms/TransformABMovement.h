#pragma once
// Swings its object between two offsets from where it started on a sine of the game's running
// time, so pieces with equal settings swing in step. Halts while the world is frozen.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Game::Gameplay::Common {

class PrefabProperties;

class TransformABMovement : public engine::Behaviour {
public:
    void PopulateProperties();

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    void ReadOffsets();

    engine::Ref<PrefabProperties> _prefabProperties;
    engine::Vec3 _initialPosition;
    float _offsetMinX = 0, _offsetMinY = 0, _offsetMaxX = 0, _offsetMaxY = 0;
    float _speed = 1;
    float _timeOffset = 0;
};

}  // namespace Game::Gameplay::Common
