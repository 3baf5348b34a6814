#pragma once
// A small particle system: emission over time and in bursts, random start lifetime, speed, size
// and colour between two values, colour and size over each particle's life, gravity, particles
// in the object's local space or left behind in world space; drawn as sprites (a white square
// without one). Play, Stop (emission ends, living particles finish), Clear, IsPlaying.

#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine::render {

enum class ParticleSimulationSpace { Local = 0, World = 1 };
// Where particles start: a cone (a disc of shapeRadius, directions within shapeAngle of up) or a
// box of shapeScale around the object, flying straight up.
enum class ParticleShapeType { Cone = 0, Box = 1 };

class ParticleSystem final : public Renderer {
public:
    struct Range {
        float min = 1, max = 1;
        void Fields(FieldVisitor& v);
    };
    struct ColorRange {
        Color min = Color::White(), max = Color::White();
        void Fields(FieldVisitor& v);
    };
    struct Burst {
        float time = 0;
        int count = 10;
        void Fields(FieldVisitor& v);
    };
    struct Particle {
        Vec3 position;  // in the simulation space
        Vec3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        Color color;
    };

    // Designer settings (public like the records they are; changed between plays).
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    Range startLifetime{5, 5};
    Range startSpeed{5, 5};
    Range startSize{1, 1};
    ColorRange startColor;
    float gravityModifier = 0;  // times 9.81 units/s² downwards
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    int maxParticles = 1000;
    float rateOverTime = 10;
    std::vector<Burst> bursts;
    ParticleShapeType shapeType = ParticleShapeType::Cone;
    float shapeRadius = 0;  // cone: particles start in a disc of this radius
    float shapeAngle = 25;  // and fly within this many degrees of the object's up direction
    Vec3 shapeScale{1, 1, 1};  // box: its size
    bool colorOverLifetime = false;
    ColorRange lifetimeColor;  // multiplier at birth (min) and at death (max)
    bool sizeOverLifetime = false;
    Range lifetimeSize{1, 0};  // multiplier at birth (min) and at death (max)
    Ref<Sprite> sprite;

    // Every particle lives exactly this long.
    void SetStartLifetime(float seconds) { startLifetime = {seconds, seconds}; }

    // Playback.
    void Play();
    void Stop();
    void Clear();
    bool IsPlaying() const { return playing_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    void Emit(int count);
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return time_; }
    // Advances by dt seconds (Update does this with the frame time).
    void Simulate(float dt);

    Bounds bounds() const override;
    void Draw(DrawContext& context) override;
    bool DrawsManyQuads() const override { return true; }
    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

private:
    void EmitOne();
    Vec3 ToWorld(Vec3 p) const;

    std::vector<Particle> particles_;
    Random random_;
    bool playing_ = false;
    float time_ = 0;
    float emitAccumulator_ = 0;
    size_t nextBurst_ = 0;
};

}  // namespace engine::render
