/*
 * Simulates particles on the CPU and draws each as a quad facing the view plane. Update passes the
 * frame time to Simulate, which first moves and removes living particles, then emits new ones from
 * bursts and the steady rate while playing. Particle positions stay in the chosen simulation
 * space, and ToWorld converts them for bounds and drawing. Changing that space while particles
 * live would make their stored positions mean something else.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine::render {
namespace {

constexpr float kGravity = 9.81f;

// A white square for particles without a sprite, remade with each renderer.
Texture& WhiteTexture() {
    static Texture white(PixelImage(4, 4, Color32{255, 255, 255, 255}), "ParticleWhite");
    return white;
}

}  // namespace

WOODHEW_ENUM(ParticleSimulationSpace, "Engine.Rendering.ParticleSystemSimulationSpace", {{"Local", 0}, {"World", 1}});
WOODHEW_ENUM(ParticleShapeType, "Engine.Rendering.ParticleSystemShapeType", {{"Cone", 0}, {"Box", 1}});
WOODHEW_TYPE(ParticleSystem, "Engine.Rendering.ParticleSystem") {}

void ParticleSystem::Range::Fields(FieldVisitor& v) {
    v.Field("min", min);
    v.Field("max", max);
}
void ParticleSystem::ColorRange::Fields(FieldVisitor& v) {
    v.Field("min", min);
    v.Field("max", max);
}
void ParticleSystem::Burst::Fields(FieldVisitor& v) {
    v.Field("time", time);
    v.Field("count", count);
}

void ParticleSystem::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v.Field("duration", duration);
    v.Field("looping", looping);
    v.Field("playOnAwake", playOnAwake);
    v.Field("startLifetime", startLifetime);
    v.Field("startSpeed", startSpeed);
    v.Field("startSize", startSize);
    v.Field("startColor", startColor);
    v.Field("gravityModifier", gravityModifier);
    v.Field("simulationSpace", simulationSpace);
    v.Field("maxParticles", maxParticles);
    v.Field("rateOverTime", rateOverTime);
    v.Field("bursts", bursts);
    v.Field("shapeType", shapeType);
    v.Field("shapeRadius", shapeRadius);
    v.Field("shapeAngle", shapeAngle);
    v.Field("shapeScale", shapeScale);
    v.Field("colorOverLifetime", colorOverLifetime);
    v.Field("lifetimeColor", lifetimeColor);
    v.Field("sizeOverLifetime", sizeOverLifetime);
    v.Field("lifetimeSize", lifetimeSize);
    v.Field("sprite", sprite);
}

void ParticleSystem::Awake() {
    // Each system draws from its own generator, seeded once from the shared one. This comes before
    // Play so that no particle uses the unseeded state.
    random_.InitState(Random::Default().NextUInt());
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // Calling Play while playing does not restart the system. After Stop it starts again from time
    // 0, and particles still alive are kept.
    if (playing_) return;
    playing_ = true;
    time_ = 0;
    emitAccumulator_ = 0;
    nextBurst_ = 0;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

// Works whether or not the system is playing; a count of zero or less does nothing.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

Vec3 ParticleSystem::ToWorld(Vec3 p) const {
    return simulationSpace == ParticleSimulationSpace::World ? p : transform().TransformPoint(p);
}

void ParticleSystem::EmitOne() {
    // At the limit new particles are dropped, not queued. A negative maxParticles counts as 0.
    if (static_cast<int>(particles_.size()) >= std::max(0, maxParticles)) return;
    Particle p;
    Vec3 start;
    Vec3 dir{0, 1, 0};
    if (shapeType == ParticleShapeType::Box) {
        start = {random_.Range(-0.5f, 0.5f) * shapeScale.x, random_.Range(-0.5f, 0.5f) * shapeScale.y, 0};
    } else {
        start = Vec3(random_.InsideUnitCircle() * shapeRadius);
        float angle = random_.Range(-shapeAngle, shapeAngle) * kDeg2Rad;
        // Angle 0 is straight up and positive angles lean towards -x.
        dir = {-std::sin(angle), std::cos(angle), 0};
    }
    float speed = random_.Range(startSpeed.min, startSpeed.max);
    // In world space the object's transform is applied once, at birth, so moving the object later
    // leaves its particles behind.
    if (simulationSpace == ParticleSimulationSpace::World) {
        p.position = transform().TransformPoint(start);
        p.velocity = transform().TransformDirection(dir) * speed;
    } else {
        p.position = start;
        p.velocity = dir * speed;
    }
    // The lower bound keeps Draw from dividing the age by zero.
    p.lifetime = std::max(1e-3f, random_.Range(startLifetime.min, startLifetime.max));
    p.size = random_.Range(startSize.min, startSize.max);
    // One random value mixes all channels, so the colour lies on the line between the two ends.
    p.color = Color::Lerp(startColor.min, startColor.max, random_.Value());
    particles_.push_back(p);
}

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Age and move the living ones first, so new particles start at their birth state.
    Vec3 gravity{0, -kGravity * gravityModifier, 0};
    // Local velocities are turned with the object when drawn, so gravity is turned the other way
    // first and still pulls down in the world.
    if (simulationSpace == ParticleSimulationSpace::Local) gravity = transform().InverseTransformDirection(gravity);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Removed before emission, so the freed places count towards maxParticles in the same step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    // A stopped system gets this far, which lets its remaining particles finish.
    if (!playing_) return;
    float end = time_ + dt;
    // Fires bursts whose time lies in [time_, end), so a burst on a step boundary fires once. The
    // scan stops at the first burst not yet due, so the list must be sorted by time.
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time < end) {
        if (bursts[nextBurst_].time >= time_) Emit(bursts[nextBurst_].count);
        ++nextBurst_;
    }
    // Carries the fraction over to the next step: rate 10 with dt 0.25 gives 2.5, so 2 are emitted
    // and 0.5 stays; the next step reaches 3.
    emitAccumulator_ += rateOverTime * dt;
    int n = static_cast<int>(emitAccumulator_ + 1e-4f);  // 10 x 0.1 adds up to a shade under 1
    emitAccumulator_ -= static_cast<float>(n);
    Emit(n);
    time_ = end;
    if (time_ >= duration) {
        if (looping && duration > 0) {
            // Keeps the overshoot so that loops don't drift: with duration 5, 5.2 becomes 0.2.
            time_ = std::fmod(time_, duration);
            nextBurst_ = 0;
            while (nextBurst_ < bursts.size() && bursts[nextBurst_].time < time_) ++nextBurst_;
        } else {
            // A looping system with duration 0 also ends here, as fmod by zero gives NaN.
            playing_ = false;
        }
    }
}

Bounds ParticleSystem::bounds() const {
    // Without particles the bounds are a point at the object.
    if (particles_.empty()) return {transform().position(), {}};
    Vec3 mn = ToWorld(particles_[0].position), mx = mn;
    float half = 0;
    for (const Particle& p : particles_) {
        Vec3 w = ToWorld(p.position);
        mn = {std::min(mn.x, w.x), std::min(mn.y, w.y), std::min(mn.z, w.z)};
        mx = {std::max(mx.x, w.x), std::max(mx.y, w.y), std::max(mx.z, w.z)};
        // Uses the largest multiplier the size can reach, and at least 1, so the box holds whether
        // or not sizeOverLifetime is on. Size 2 with a multiplier up to 1.5 gives 1.5.
        half = std::max(half, p.size * std::max(1.0f, std::max(lifetimeSize.min, lifetimeSize.max)) / 2);
    }
    Bounds b = Bounds::FromMinMax(mn, mx);
    b.extents += Vec3{half, half, 0};
    return b;
}

void ParticleSystem::Draw(DrawContext& ctx) {
    Sprite* s = sprite.get();
    Texture* texture = s ? s->texture() : &WhiteTexture();
    SDL_Texture* tex = texture ? texture->Get() : nullptr;
    if (!tex) return;
    float u0 = s ? s->u0() : 0, u1 = s ? s->u1() : 1, v0 = s ? s->v0() : 0, v1 = s ? s->v1() : 1;
    const float u[4] = {u0, u1, u1, u0};
    // The corners run from lower left anticlockwise; the lower two take v1, as v grows downwards
    // in the texture.
    const float v[4] = {v1, v1, v0, v0};
    // The corners are already in world space, so the object's rotation and scale move particles
    // but do not turn or resize their quads.
    const Mat4 identity;
    for (const Particle& p : particles_) {
        float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        // Size 2 with multipliers from 1 to 0 is 1 at half life.
        float size = p.size * (sizeOverLifetime ? lifetimeSize.min + (lifetimeSize.max - lifetimeSize.min) * t : 1.0f);
        Color c = p.color;
        if (colorOverLifetime) c = c * Color::Lerp(lifetimeColor.min, lifetimeColor.max, t);
        Vec3 w = ToWorld(p.position);
        float h = size / 2;
        const float lx[4] = {w.x - h, w.x + h, w.x + h, w.x - h};
        const float ly[4] = {w.y - h, w.y - h, w.y + h, w.y + h};
        ctx.batch.Quad(tex, identity, ctx.view, lx, ly, u, v, SpriteBatch::ToSdl(c), maskInteraction());
    }
}

}  // namespace engine::render
