#pragma once
// Particle systems: emitters whose particles the effects system moves every frame, in
// headless runs too (only the drawing needs a renderer). Particles live in flat arrays sized
// once to `maxParticles`, so a running system allocates nothing.
//
// Emission follows the object's up axis: a Cone shape sprays within `shapeAngle` degrees of
// it from a disc of `shapeRadius`; Sphere and Hemisphere start anywhere within the radius and
// fly outwards; Circle starts on the ring and flies outwards in the object's XZ plane.
// Bursts are [time, count] pairs within each cycle of `duration` seconds.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/render/RenderList.h"

namespace engine {

template <class C>
class Reflector;

enum class ParticleBlend : uint8_t { Alpha, Additive };
enum class ParticleShape : uint8_t { Cone, Sphere, Hemisphere, Circle };

class ParticleSystem : public Behaviour {
public:
    // Timing.
    float startDelay = 0.0f;
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    /// A looping system starts as if it had already run one whole cycle (fires, glows).
    bool prewarm = false;
    // Each particle's start, drawn between the two values.
    Vector2 startLifetime{1.0f, 1.0f};
    Vector2 startSpeed{1.0f, 1.0f};
    Vector2 startSize{0.2f, 0.2f};
    Color startColor = Color::white();
    // Over each particle's life: its colour runs from startColor to endColor (multiplied),
    // its size from sizeOverLife.x to sizeOverLife.y times its start size.
    Color endColor{1, 1, 1, 0};
    Vector2 sizeOverLife{1.0f, 1.0f};
    /// Multiplies 9.81 m/s² downwards (negative floats up).
    float gravity = 0.0f;
    /// Fraction of the speed lost per second.
    float drag = 0.0f;
    // Emission.
    float rateOverTime = 10.0f;
    std::vector<Vector2> bursts;  // [time, count]
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 0.1f;
    float shapeAngle = 25.0f;
    int maxParticles = 200;
    /// World-space particles stay where they were emitted when the object moves.
    bool worldSpace = true;
    // Drawing.
    ParticleBlend blend = ParticleBlend::Additive;
    /// Empty: a soft round dot.
    std::string texture;

    void Play();
    /// Stops emitting; with `clear` the live particles go too.
    void Stop(bool clear = false);
    void Clear();
    /// Emits `count` particles now (capped by maxParticles).
    void Emit(int count);
    /// Sizes the particle arrays to maxParticles now rather than when the system first wakes
    /// (for effects kept hidden until a moment that must not allocate).
    void Reserve() { EnsureCapacity(); }
    /// Runs the system by `dt` seconds (the effects system calls it every frame).
    void Simulate(float dt);

    /// Emitting, or waiting for its start delay.
    bool isPlaying() const { return _playing; }
    /// Playing or still showing particles.
    bool IsAlive() const { return _playing || _count > 0; }
    int particleCount() const { return _count; }
    /// Seconds since Play (the start delay included).
    float time() const { return _time; }

    // The live particles, [0, particleCount()).
    const Vector3* positions() const { return _position.data(); }
    const float* sizes() const { return _size.data(); }
    const Color* colors() const { return _color.data(); }
    /// Particle positions as the renderer wants them: world space either way.
    Vector3 WorldPosition(int index) const;
    const Material& drawMaterial() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static const std::vector<ParticleSystem*>& All() { return RenderList<ParticleSystem>::items(); }
    static void Reflect(Reflector<ParticleSystem>& r);

private:
    friend class RenderList<ParticleSystem>;
    void EnsureCapacity();
    void EmitOne();
    float Random01();
    float Range(Vector2 r) { return r.x + (r.y - r.x) * Random01(); }

    // Flat per-particle arrays.
    std::vector<Vector3> _position, _velocity;
    std::vector<float> _age, _lifetime, _startSize, _size;
    std::vector<Color> _color;
    int _count = 0;

    bool _playing = false;
    float _time = 0;          // since Play
    float _emitCarry = 0;     // fractional particles owed by the rate
    float _lastCycleTime = 0; // position within the cycle at the last step
    uint32_t _rng;
    mutable Material _material;
    int _renderSlot = -1;
};

/// A ribbon behind a moving object, facing the camera. Points older than `time` fade away.
class TrailRenderer : public Behaviour {
public:
    float time = 0.4f;
    float startWidth = 0.25f;
    float endWidth = 0.0f;
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    /// A new point is laid when the object has moved this far from the last one.
    float minVertexDistance = 0.1f;
    bool emitting = true;
    int maxPoints = 48;
    ParticleBlend blend = ParticleBlend::Additive;

    /// Forgets every point (a pooled projectile reused elsewhere must not draw a streak).
    void Clear() { _count = 0; _head = 0; }
    /// Sizes the point arrays now rather than when the trail first wakes (as ParticleSystem).
    void Reserve();
    /// Ages the points and lays new ones (the effects system calls it after LateUpdate).
    void Step(float dt);

    int pointCount() const { return _count; }
    /// Laid point `i`, 0 the newest. While emitting the ribbon also reaches the object itself.
    Vector3 PointPosition(int i) const;
    float PointAge(int i) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static const std::vector<TrailRenderer*>& All() { return RenderList<TrailRenderer>::items(); }
    static void Reflect(Reflector<TrailRenderer>& r);

private:
    friend class RenderList<TrailRenderer>;
    int Index(int i) const {
        const int at = _head - i;
        return at < 0 ? at + static_cast<int>(_points.size()) : at;
    }
    // A ring of points, each with the trail's clock when it was laid: a frame ages every point
    // by moving the clock alone, and only the oldest are looked at to drop the expired.
    std::vector<Vector3> _points;
    std::vector<double> _laidAt;
    double _clock = 0;  // seconds stepped
    int _head = 0;      // index of the newest point
    int _count = 0;
    int _renderSlot = -1;
};

}  // namespace engine
