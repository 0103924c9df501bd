/*
 * Keeps local position, rotation and scale as the stored values and derives the world matrix, its
 * inverse and the world rotation from them on demand. A local change bumps the version and pushes
 * staleness down the children, while a world read pulls fresh matrices down from the topmost stale
 * ancestor. World-space setters first convert into the parent's space, then store local values.
 * Reparenting and the order of root objects go through World, because a root has no parent list to
 * sit in.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Exact, bit for bit: a set that writes the same value moves nothing, while +0 and -0 (equal as
// floats) may still lead to different signs of zero downstream.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

void Transform::MarkDirty() {
    ++_version;
    // An armed transform is still clean here, so a matrix read inside the callback returns the
    // cached one from before this change.
    if (_watchArmed) Tell();
    if (_dirty) return;  // everything below went stale with it and has not been read since
    _dirty = true;
    MarkDescendants();
}

void Transform::MarkDescendants() {
    if (_descendantsDirty) return;
    _descendantsDirty = true;
    // A stale child counted its change when it went stale, and no reader has seen it since
    // (reading its matrix or version brings it up to date).
    for (Transform* c : _children)
        if (!c->_dirty) c->MarkDirty();
}

void Transform::Tell() {
    // Disarming comes before the call, so a watcher that re-arms inside its callback stays armed.
    _watchArmed = false;
    _watcher->OnTransformChanged(*this);
}

void Transform::SetWatcher(TransformWatcher* watcher, int32_t tag) {
    _watcher = watcher;
    _watchTag = tag;
    // With no watcher the flag stays off, so Tell has no null pointer to follow.
    _watchArmed = false;
    if (watcher) RearmWatcher();
}

void Transform::RearmWatcher() {
    if (!_watcher) return;
    // Clears the stale flag first; a stale transform would be skipped when an ancestor moves, and
    // the watcher would miss it.
    localToWorldMatrix();
    _watchArmed = true;
}

void Transform::SetLocalPosition(Vector3 p) {
    if (SameBits(p, _localPosition)) return;
    _localPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    // The comparison uses the normalized value, since that is what gets stored.
    const Quaternion n = q.normalized();
    if (SameBits(n, _localRotation)) return;
    _localRotation = n;
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    if (SameBits(s, _localScale)) return;
    _localScale = s;
    MarkDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (_dirty) {
        if (_parent)
            _world = _parent->localToWorldMatrix() * Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
        else
            Matrix4x4::SetTRS(_world, _localPosition, _localRotation, _localScale);
        _dirty = false;
        // The inverse and the rotation derive from the old pose, so both expire with the matrix.
        _inverseValid = false;
        _rotationValid = false;
        // One child is now fresh, so the parent's next move has to walk down again. Higher
        // ancestors had their flags cleared when the parent itself was refreshed.
        if (_parent) _parent->_descendantsDirty = false;
    }
    return _world;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
    // Must run before the flag is tested, because refreshing the matrix is what invalidates the
    // inverse.
    const Matrix4x4& m = localToWorldMatrix();
    if (!_inverseValid) {
        _worldInverse = m.inverse();
        _inverseValid = true;
    }
    return _worldInverse;
}

Vector3 Transform::position() const {
    const Matrix4x4& m = localToWorldMatrix();
    return {m.at(0, 3), m.at(1, 3), m.at(2, 3)};
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    localToWorldMatrix();
    if (!_rotationValid) {
        // Worked out on demand: most transforms brought up to date are only asked where they are.
        _worldRotation = _parent ? (_parent->rotation() * _localRotation).normalized() : _localRotation;
        _rotationValid = true;
    }
    return _worldRotation;
}

void Transform::SetRotation(const Quaternion& q) {
    // Takes the parent's turn out: under a parent at 90 degrees, a target of 120 about the same
    // axis stores 30.
    SetLocalRotation(_parent ? _parent->rotation().inverse() * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, const Quaternion& q) {
    // One mark for both.
    const Vector3 lp = _parent ? _parent->InverseTransformPoint(p) : p;
    const Quaternion lq = (_parent ? _parent->rotation().inverse() * q : q).normalized();
    if (SameBits(lp, _localPosition) && SameBits(lq, _localRotation)) return;
    _localPosition = lp;
    _localRotation = lq;
    MarkDirty();
}

Vector3 Transform::lossyScale() const {
    Vector3 s = _localScale;
    // Multiplies per axis and ignores rotation: a local x of 2 under a parent of 3 gives 6.
    for (Transform* p = _parent; p; p = p->_parent) s = Vector3::Scale(s, p->_localScale);
    return s;
}

void Transform::Translate(Vector3 delta, Space space) {
    if (space == Space::Self) delta = TransformDirection(delta);
    SetPosition(position() + delta);
}

void Transform::Rotate(Vector3 euler, Space space) {
    Quaternion q = Quaternion::Euler(euler);
    if (space == Space::Self)
        SetLocalRotation(_localRotation * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    if (space == Space::Self)
        SetLocalRotation(_localRotation * q);
    else
        SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    Vector3 dir = target - position();
    // A target within about a millionth of a unit gives no usable direction, so the rotation is
    // kept.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::Detach() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    _parent = nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
    // Starts at the transform itself, so SetParent also refuses to make an object its own parent.
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &other) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // The world pose is read before Reparent changes what it is derived from.
    Vector3 p = position();
    Quaternion r = rotation();
    Vector3 s = lossyScale();
    World::Get().Reparent(*_gameObject, parent ? parent->gameObject() : nullptr);
    if (worldPositionStays) {
        SetPosition(p);
        SetRotation(r);
        Vector3 ps = _parent ? _parent->lossyScale() : Vector3::one();
        // Divides out the new parent's scale: world 6 under 3 stores 2. An axis where the parent
        // is 0 keeps the world value and avoids dividing by zero.
        SetLocalScale({ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y, ps.z != 0 ? s.z / ps.z : s.z});
    } else {
        MarkDirty();
    }
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* list = _parent ? &_parent->_children : nullptr;
    if (!list) return World::Get().RootSiblingIndex(*_gameObject);
    return static_cast<int>(std::find(list->begin(), list->end(), this) - list->begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) {
        World::Get().SetRootSiblingIndex(*_gameObject, index);
        return;
    }
    auto& list = _parent->_children;
    list.erase(std::find(list.begin(), list.end(), this));
    // The index counts positions after removal: moving A to 1 in A, B, C gives B, A, C.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    // An empty path returns this transform. The first child with a matching name is taken without
    // backtracking, so a later sibling of the same name is not tried if the rest of the path
    // fails.
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->_children)
            if (c->gameObject()->name() == name) {
                next = c;
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

}  // namespace engine
