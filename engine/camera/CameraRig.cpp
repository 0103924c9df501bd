/*
 * Runs the camera rigs: enabled rigs sit in one list, and a late-update pass steps each of them
 * with scaled or real frame time. A step recovers the rig's pose without shake, applies orbit,
 * follow and aim in that order, then lays the noise on top and writes the transform. The base pose
 * and the written pose are both remembered, which is how the next step tells its own shake from a
 * pose set by other code.
 */
#include "engine/camera/CameraRig.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

namespace engine {

class CameraRigSystem final : public FrameSystem {
public:
    static CameraRigSystem& Get() {
        static CameraRigSystem* s = [] {
            auto* sys = new CameraRigSystem();
            World::Get().AddSystem(sys);
            return sys;
        }();
        return *s;
    }
    int order() const override { return 50; }
    // _index doubles as the membership mark: -1 means not listed, so adding or removing twice does
    // nothing.
    void Add(CameraRig& r) {
        if (r._index >= 0) return;
        r._index = int32_t(_rigs.size());
        _rigs.push_back(&r);
    }
    void Remove(CameraRig& r) {
        if (r._index < 0) return;
        size_t i = size_t(r._index);
        // The last rig fills the gap. With A, B, C listed, removing A puts C in slot 0 and sets
        // its index to 0. Clearing r._index must stay last, since the index write above it hits r
        // itself when r is the last rig.
        _rigs[i] = _rigs.back();
        _rigs[i]->_index = int32_t(i);
        _rigs.pop_back();
        r._index = -1;
    }
    void OnLateUpdate() override {
        for (size_t i = 0; i < _rigs.size(); ++i) {
            CameraRig* r = _rigs[i];
            r->Step(r->unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
        }
    }
    void OnWorldReset() override {
        // Without this, a rig disabled or destroyed after the reset would index into the emptied
        // list.
        for (CameraRig* r : _rigs) r->_index = -1;
        _rigs.clear();
    }

private:
    std::vector<CameraRig*> _rigs;
};

namespace {
// The limit is on the squared length, so points closer than 0.0001 units count as equal.
bool Near(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < 1e-8f; }
// The absolute value matters because q and -q are the same rotation.
bool Near(const Quaternion& a, const Quaternion& b) { return std::abs(Quaternion::Dot(a, b)) > 1.0f - 1e-7f; }

// Smooth, repeatable wobble in -1..1: two sines at unrelated rates per channel.
float Wobble(float t, float seed) {
    // Dividing by 1.5, the sum of the two peaks, keeps the result in range; the seed only shifts
    // the phases so channels differ.
    return (std::sin(t * 6.2831853f + seed * 1.7f) + 0.5f * std::sin(t * 13.3457f + seed * 4.1f)) / 1.5f;
}
Vector3 RotateAbout(Vector3 p, Vector3 center, float degrees) {
    return center + Quaternion::AngleAxis(degrees, Vector3::up()) * (p - center);
}
}  // namespace

CameraRig::~CameraRig() {
    if (_index >= 0) CameraRigSystem::Get().Remove(*this);
}
void CameraRig::OnEnable() {
    CameraRigSystem::Get().Add(*this);
    // The first step after enabling must take the pose it finds as its base, not compare it with
    // an old one.
    _applied = false;
}
void CameraRig::OnDisable() {
    CameraRigSystem::Get().Remove(*this);
    // Leave the camera without its shake.
    if (_applied) {
        Transform& t = *transform();
        if (Near(t.position(), _outPos) && Near(t.rotation(), _outRot)) t.SetPositionAndRotation(_basePos, _baseRot);
    }
    _applied = false;
}

void CameraRig::StartOrbit(Vector3 center, float degreesPerSecond) {
    _orbiting = true;
    _orbitCenter = center;
    _orbitSpeed = degreesPerSecond;
}

void CameraRig::OrbitAbout(Vector3 center, float degrees) {
    Transform& t = *transform();
    Quaternion turn = Quaternion::AngleAxis(degrees, Vector3::up());
    // The same turn goes to position and rotation, so the center keeps its place in the view.
    t.SetPositionAndRotation(RotateAbout(t.position(), center, degrees), turn * t.rotation());
}

void CameraRig::Step(float dt) {
    Transform& tr = *transform();
    Vector3 p = tr.position();
    Quaternion r = tr.rotation();
    // If nobody moved the camera since the last step, start from the unshaken pose; otherwise each
    // frame's shake would pile onto the previous one.
    if (_applied && Near(p, _outPos) && Near(r, _outRot)) {
        p = _basePos;
        r = _baseRot;
    }

    if (_orbiting && dt > 0) {
        float deg = _orbitSpeed * dt;
        p = RotateAbout(p, _orbitCenter, deg);
        r = Quaternion::AngleAxis(deg, Vector3::up()) * r;
    }
    if (GameObject* f = follow.Get()) {
        Vector3 target = f->transform().position() + followOffset;
        // The exponential makes the damping independent of frame rate: after followDamping seconds
        // about 63% of the gap to a resting target is closed, however many steps that took.
        p = followDamping > 0 ? Vector3::Lerp(p, target, 1.0f - std::exp(-dt / followDamping)) : target;
    }
    if (GameObject* l = lookAt.Get(); l && _aim) {
        Vector3 to = l->transform().position() - p;
        // A target at the camera's own position gives no direction, so the rotation is kept.
        if (to.sqrMagnitude() > 1e-8f) {
            Quaternion want = Quaternion::LookRotation(to);
            r = aimDamping > 0 ? Quaternion::Slerp(r, want, 1.0f - std::exp(-dt / aimDamping)) : want;
        }
    }
    _basePos = p;
    _baseRot = r;

    Vector3 op = p;
    Quaternion orot = r;
    if (amplitudeGain != 0) {
        // Phase is accumulated rather than computed from total time, so changing a frequency
        // alters the speed without a jump.
        _noiseTime += dt * frequency * frequencyGain;
        const float t = _noiseTime, a = amplitudeGain;
        Vector3 dp{positionAmplitude.x * Wobble(t, 1), positionAmplitude.y * Wobble(t, 2), positionAmplitude.z * Wobble(t, 3)};
        Vector3 dr{rotationAmplitude.x * Wobble(t, 4), rotationAmplitude.y * Wobble(t, 5), rotationAmplitude.z * Wobble(t, 6)};
        // The offset is turned by r, so the amplitudes act along the camera's own axes.
        op = p + r * (dp * a);
        orot = r * Quaternion::Euler(dr * a);
    }
    if (!Near(op, tr.position()) || !Near(orot, tr.rotation())) tr.SetPositionAndRotation(op, orot);
    // Read back what the transform reports, since the next step compares against exactly that.
    _outPos = tr.position();
    _outRot = tr.rotation();
    _applied = true;

    if (Camera* cam = gameObject()->GetComponent<Camera>()) cam->fieldOfView = fieldOfView;
}

void CameraRig::Reflect(Reflector<CameraRig>& r) {
    r.Field("follow", &CameraRig::follow)
        .Field("followOffset", &CameraRig::followOffset)
        .Field("followDamping", &CameraRig::followDamping)
        .Field("lookAt", &CameraRig::lookAt)
        .Field("aimDamping", &CameraRig::aimDamping)
        .Field("fieldOfView", &CameraRig::fieldOfView)
        .Field("amplitudeGain", &CameraRig::amplitudeGain)
        .Field("frequencyGain", &CameraRig::frequencyGain)
        .Field("positionAmplitude", &CameraRig::positionAmplitude)
        .Field("rotationAmplitude", &CameraRig::rotationAmplitude)
        .Field("frequency", &CameraRig::frequency)
        .Field("unscaledTime", &CameraRig::unscaledTime);
}
SW_COMPONENT(CameraRig)

}  // namespace engine
