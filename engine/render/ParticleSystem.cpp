#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Reflect.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

// A new blend mode or shape needs its pair here, and a shape also needs its case in EmitOne.
SW_ENUM(ParticleBlend, {{ParticleBlend::Alpha, "Alpha"}, {ParticleBlend::Additive, "Additive"}})
SW_ENUM(ParticleShape, {{ParticleShape::Cone, "Cone"},
                        {ParticleShape::Sphere, "Sphere"},
                        {ParticleShape::Hemisphere, "Hemisphere"},
                        {ParticleShape::Circle, "Circle"}})

namespace {

constexpr float kGravity = 9.81f;

// Each new system's own generator is drawn from this one, so a world's effects play alike
// from run to run; a world reset starts it over with the rest of the world.
constexpr uint32_t kFirstSeed = 0x2545F491u;
uint32_t g_seed = kFirstSeed;

// Moves every particle system after the behaviours' Update and every trail after LateUpdate,
// windowed or headless alike. It joins the world when the first effect is enabled.
class EffectsSystem final : public FrameSystem {
public:
    int order() const override { return 50; }
    void OnUpdate() override {
        float dt = Time::deltaTime();
        const auto& systems = ParticleSystem::All();
        for (size_t i = 0; i < systems.size(); ++i) systems[i]->Simulate(dt);
    }
    void OnLateUpdate() override {
        float dt = Time::deltaTime();
        const auto& trails = TrailRenderer::All();
        for (size_t i = 0; i < trails.size(); ++i) trails[i]->Step(dt);
    }
    void OnWorldReset() override { g_seed = kFirstSeed; }
};

void EnsureEffectsSystem() {
    static EffectsSystem system;
    World::Get().AddSystem(&system);  // no-op once added; systems outlive world resets
}

}  // namespace

// ------------------------------------------------------------------ ParticleSystem

void ParticleSystem::Awake() {
    EnsureEffectsSystem();  // from the first system on, a world reset restarts the seeds
    g_seed = g_seed * 1664525u + 1013904223u;
    _rng = g_seed | 1u;
    EnsureCapacity();
    if (playOnAwake) {
        Play();
        if (prewarm && looping) {
            float step = 1.0f / 30.0f;
            for (float t = 0; t < startDelay + duration; t += step) Simulate(step);
        }
    }
}

// Enabling does not call Play: time and particles carry on as they were left when the system was
// disabled.
void ParticleSystem::OnEnable() {
    EnsureEffectsSystem();
    RenderList<ParticleSystem>::Add(this, _renderSlot);
}

void ParticleSystem::OnDisable() { RenderList<ParticleSystem>::Remove(this, _renderSlot); }

// Emit and Simulate both call this first, so a changed maxParticles takes hold at the next of
// either. Shrinking drops the particles with the highest indices; a negative maximum counts as 0.
void ParticleSystem::EnsureCapacity() {
    size_t n = static_cast<size_t>(std::max(maxParticles, 0));
    if (_position.size() == n) return;
    _count = std::min(_count, static_cast<int>(n));
    _position.resize(n);
    _velocity.resize(n);
    _age.resize(n);
    _lifetime.resize(n);
    _startSize.resize(n);
    _size.resize(n);
    _color.resize(n);
}

float ParticleSystem::Random01() {
    // xorshift32: cheap, and each system has its own sequence.
    _rng ^= _rng << 13;
    _rng ^= _rng >> 17;
    _rng ^= _rng << 5;
    // A float holds 24-bit integers exactly, so the result runs from 0 to just below 1 and cannot
    // round up to 1.
    return static_cast<float>(_rng >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Play() {
    _playing = true;
    _time = 0;
    _emitCarry = 0;
    // Negative means no emission step has run since Play, which Simulate needs to fire a burst set
    // at time 0.
    _lastCycleTime = -1e-6f;
}

void ParticleSystem::Stop(bool clear) {
    _playing = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { _count = 0; }

// Particles beyond the capacity are dropped, not owed for later. This works on a stopped system
// too, because Simulate keeps moving whatever is live.
void ParticleSystem::Emit(int count) {
    EnsureCapacity();
    for (int i = 0; i < count && _count < static_cast<int>(_position.size()); ++i) EmitOne();
}

// Writes the particle at index _count, so the caller must have made sure there is room. Position
// and direction are built in the object's own space, with y as the up axis.
void ParticleSystem::EmitOne() {
    const float kTau = 6.2831853f;
    Vector3 pos, dir;
    float a = Random01() * kTau;
    switch (shape) {
        case ParticleShape::Cone: {
            // The square root spreads the starts evenly over the disc: a draw of 0.25 gives half
            // the radius, which encloses a quarter of the area.
            float r = shapeRadius * std::sqrt(Random01());
            pos = {std::cos(a) * r, 0, std::sin(a) * r};
            // The tilt reuses the angle of the start point, so a particle leans outwards on its
            // own side. With shapeAngle 25, a draw of 0.25 tilts it 12.5 degrees.
            float tilt = shapeAngle * Mathf::Deg2Rad * std::sqrt(Random01());
            dir = {std::cos(a) * std::sin(tilt), std::cos(tilt), std::sin(a) * std::sin(tilt)};
            break;
        }
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere: {
            // An even height with an even angle gives directions spread evenly over the sphere;
            // ring is the circle's radius at that height.
            float y = Random01() * 2.0f - 1.0f;
            if (shape == ParticleShape::Hemisphere) y = std::fabs(y);
            float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
            dir = {std::cos(a) * ring, y, std::sin(a) * ring};
            // The cube root does for volume what the square root does for area: a draw of 0.125
            // gives half the radius.
            pos = dir * (shapeRadius * std::cbrt(Random01()));
            break;
        }
        case ParticleShape::Circle:
            dir = {std::cos(a), 0, std::sin(a)};
            pos = dir * shapeRadius;
            break;
    }
    // World-space particles are placed for good here; the others stay in local space until
    // WorldPosition converts them.
    if (worldSpace) {
        const Transform* t = transform();
        pos = t->TransformPoint(pos);
        dir = t->TransformDirection(dir);
    }
    size_t i = static_cast<size_t>(_count++);
    _position[i] = pos;
    _velocity[i] = dir * Range(startSpeed);
    _age[i] = 0;
    // The lower bound keeps age / lifetime in Simulate from dividing by zero.
    _lifetime[i] = std::max(Range(startLifetime), 1e-3f);
    _startSize[i] = Range(startSize);
    _size[i] = _startSize[i] * sizeOverLife.x;
    _color[i] = startColor;
}

// Motion comes before emission, so a particle emitted in this call stays at its start until the
// next one. A stopped system still runs the motion part until its last particle dies.
void ParticleSystem::Simulate(float dt) {
    EnsureCapacity();
    if (dt <= 0 || (!_playing && _count == 0)) return;  // a spent effect waiting to be reused

    // Ageing and motion; the dead are replaced by the last live particle.
    const Vector3 gravityStep{0, -kGravity * gravity * dt, 0};
    // Drag 2 over a 0.1 s step keeps 0.8 of the velocity. Without the clamp a long step would turn
    // particles backwards.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (int i = 0; i < _count;) {
        size_t k = static_cast<size_t>(i);
        _age[k] += dt;
        if (_age[k] >= _lifetime[k]) {
            // The index is not advanced, so the particle moved in gets its own ageing on the next
            // pass. That pass also sets its size and colour afresh, which is why those are not
            // copied.
            size_t last = static_cast<size_t>(--_count);
            _position[k] = _position[last];
            _velocity[k] = _velocity[last];
            _age[k] = _age[last];
            _lifetime[k] = _lifetime[last];
            _startSize[k] = _startSize[last];
            continue;
        }
        _velocity[k] = (_velocity[k] + gravityStep) * keep;
        _position[k] += _velocity[k] * dt;
        float t = _age[k] / _lifetime[k];
        _size[k] = _startSize[k] * Mathf::LerpUnclamped(sizeOverLife.x, sizeOverLife.y, t);
        _color[k] = Color::Lerp(startColor, endColor, t);
        ++i;
    }

    if (!_playing) return;
    _time += dt;
    float active = _time - startDelay;
    if (active < 0) return;
    if (!looping && active - dt >= duration) {
        _playing = false;
        return;
    }
    float cycleLength = std::max(duration, 1e-3f);
    // The stretch of emission time this step covers, counted from the end of the delay. With delay
    // 1, a step from 0.9 to 1.1 covers only 0 to 0.1.
    float from = std::max(active - dt, 0.0f), to = looping ? active : std::min(active, duration);

    // The fraction is carried so that slow rates still emit: at rate 10 and steps of 0.016 s, 0.16
    // is added each time, and the seventh step reaches 1.12, emits one and keeps 0.12.
    float owed = rateOverTime * (to - from) + _emitCarry;
    int whole = static_cast<int>(owed);
    _emitCarry = owed - static_cast<float>(whole);
    Emit(whole);

    // Bursts whose time falls in (from, to] of a cycle; a long frame can cross cycles.
    if (!bursts.empty()) {
        // A one-shot system has a single cycle; its end is not the start of another.
        float cycleFrom = looping ? std::floor(from / cycleLength) : 0.0f;
        float cycleTo = looping ? std::floor(to / cycleLength) : 0.0f;
        // Looping with duration 5, a step from 4.9 to 5.1 visits cycles 0 and 1. A burst at time 0
        // gives 0, which is skipped, then 5, which fires.
        for (float c = cycleFrom; c <= cycleTo; c += 1.0f) {
            for (const Vector2& b : bursts) {
                float at = c * cycleLength + b.x;
                // A burst at exactly 0 can never be greater than from, so it is let through here.
                // Once _lastCycleTime is set below, it cannot fire again even if the next step
                // also starts at 0.
                bool first = at == 0.0f && from == 0.0f && _lastCycleTime < 0;
                if ((at > from && at <= to) || first) Emit(static_cast<int>(b.y));
            }
        }
    }
    _lastCycleTime = to;
    if (!looping && active >= duration) _playing = false;
}

Vector3 ParticleSystem::WorldPosition(int index) const {
    Vector3 p = _position[static_cast<size_t>(index)];
    return worldSpace ? p : transform()->TransformPoint(p);
}

// Brings the cached material up to date when read, so a changed texture name needs no separate
// notice.
const Material& ParticleSystem::drawMaterial() const {
    if (_material.texture != texture) _material.texture = texture;
    return _material;
}

void ParticleSystem::Reflect(Reflector<ParticleSystem>& r) {
    r.Field("startDelay", &ParticleSystem::startDelay)
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("prewarm", &ParticleSystem::prewarm)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("sizeOverLife", &ParticleSystem::sizeOverLife)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("drag", &ParticleSystem::drag)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("shape", &ParticleSystem::shape)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("shapeAngle", &ParticleSystem::shapeAngle)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("worldSpace", &ParticleSystem::worldSpace)
        .Field("blend", &ParticleSystem::blend)
        .Field("texture", &ParticleSystem::texture);
}

// ------------------------------------------------------------------ TrailRenderer

void TrailRenderer::Awake() { Reserve(); }

void TrailRenderer::Reserve() {
    _points.resize(static_cast<size_t>(std::max(maxPoints, 2)));
    _laidAt.resize(_points.size());
}

void TrailRenderer::OnEnable() {
    EnsureEffectsSystem();
    RenderList<TrailRenderer>::Add(this, _renderSlot);
}

void TrailRenderer::OnDisable() { RenderList<TrailRenderer>::Remove(this, _renderSlot); }

Vector3 TrailRenderer::PointPosition(int i) const { return _points[static_cast<size_t>(Index(i))]; }
// The subtraction is done in double and narrowed afterwards, so ages stay precise however long the
// clock has run.
float TrailRenderer::PointAge(int i) const { return static_cast<float>(_clock - _laidAt[static_cast<size_t>(Index(i))]); }

// Ages, expires, then lays at most one point. Expiry comes before the emitting check so that a
// trail switched off still fades out.
void TrailRenderer::Step(float dt) {
    if (_points.size() != static_cast<size_t>(std::max(maxPoints, 2))) {
        _points.assign(static_cast<size_t>(std::max(maxPoints, 2)), Vector3{});
        _laidAt.assign(_points.size(), 0.0);
        // Ring positions depend on the array size, so a changed maxPoints starts the trail over.
        Clear();
    }
    _clock += dt;
    // The oldest points are at the end; drop those past their time.
    while (_count > 0 && PointAge(_count - 1) > time) --_count;
    if (!emitting) return;

    // A point is laid whenever the object is far enough from the newest one; the ribbon runs
    // on from that point to the object itself. Only where the trail is counts, not how it is
    // turned, so under a parent it is the parent that places it: the trail's own world matrix
    // (a shot's trail is a child of the shot) need not be worked out every frame.
    const Transform* t = transform();
    const Transform* parent = t->parent();
    const Vector3 here = parent ? parent->TransformPoint(t->localPosition()) : t->position();
    // Compares squared distances to avoid a square root. An empty trail takes a point at once, and
    // a distance of 0 or less lays one every step.
    if (_count > 0 && minVertexDistance > 0 &&
        (PointPosition(0) - here).sqrMagnitude() < minVertexDistance * minVertexDistance)
        return;
    const int n = static_cast<int>(_points.size());
    // With 4 slots, head 3 wraps to 0 and Index(1) then leads back to slot 3. A full ring
    // overwrites its oldest point and _count stays at its limit.
    _head = _head + 1 == n ? 0 : _head + 1;
    _points[static_cast<size_t>(_head)] = here;
    _laidAt[static_cast<size_t>(_head)] = _clock;
    _count = std::min(_count + 1, n);
}

void TrailRenderer::Reflect(Reflector<TrailRenderer>& r) {
    r.Field("time", &TrailRenderer::time)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("startColor", &TrailRenderer::startColor)
        .Field("endColor", &TrailRenderer::endColor)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("emitting", &TrailRenderer::emitting)
        .Field("maxPoints", &TrailRenderer::maxPoints)
        .Field("blend", &TrailRenderer::blend);
}

}  // namespace engine

SW_COMPONENT(engine::ParticleSystem)
SW_COMPONENT(engine::TrailRenderer)
