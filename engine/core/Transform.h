#pragma once
// Position, rotation and scale of a game object in a parent/child hierarchy.
// World values are derived from the local ones and cached until something above changes.
#include <string_view>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

class GameObject;
class Transform;

enum class Space { World, Self };

/// Hears that a transform's world pose changed (it moved, or something above it did) or that
/// its object changed layer. It is told once; nothing more comes until it re-arms the
/// transform, so a unit walking all frame costs it one call, not one per step.
class TransformWatcher {
public:
    virtual void OnTransformChanged(Transform& t) = 0;

protected:
    ~TransformWatcher() = default;
};

class Transform {
public:
    explicit Transform(GameObject* owner) : _gameObject(owner) {}

    GameObject* gameObject() const { return _gameObject; }

    // Local values.
    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(Vector3 s);

    // World values.
    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(Vector3 p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    const Matrix4x4& localToWorldMatrix() const;
    /// Kept until the transform moves: children placed in world space each frame all need it.
    const Matrix4x4& worldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return rotation().inverse() * d; }

    void Translate(Vector3 delta, Space space = Space::Self);
    void Rotate(Vector3 euler, Space space = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
    /// Turns forward towards the target point, keeping `worldUp` as close to up as it can.
    void LookAt(Vector3 target, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }

    // Hierarchy.
    Transform* parent() const { return _parent; }
    /// Moves under `parent` (nullptr: to the root of the object's scene). With
    /// `worldPositionStays` the world position, rotation and scale are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children[static_cast<size_t>(index)]; }
    const std::vector<Transform*>& children() const { return _children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// Finds a descendant by a "/"-separated path of names (inactive objects included).
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;
    Transform* root();

    /// Differs from any value read earlier once the world matrix has changed since (for caches
    /// elsewhere). Reading it brings the world matrix up to date, so the next change of anything
    /// above is counted too.
    uint32_t version() const {
        if (_dirty) localToWorldMatrix();
        return _version;
    }

    // The one watcher of this transform (the physics world), with a number of its own.
    /// Sets (nullptr: drops) the watcher and arms it.
    void SetWatcher(TransformWatcher* watcher, int32_t tag);
    TransformWatcher* watcher() const { return _watcher; }
    int32_t watchTag() const { return _watchTag; }
    void SetWatchTag(int32_t tag) { _watchTag = tag; }
    /// After the watcher has caught up: the next change is told again.
    void RearmWatcher();
    /// Tells an armed watcher that something it reads besides the pose changed (the layer).
    void NotifyWatcher() {
        if (_watchArmed) Tell();
    }

private:
    friend class GameObject;
    friend class World;
    void MarkDirty();
    void MarkDescendants();
    void Detach();
    void Tell();

    // The fields a move, a bone's pose and a reader's check touch come first, together, so a
    // crowd's thousands of transforms cost one or two cache lines each per frame, not four;
    // the matrices and the hierarchy's links follow.
    Vector3 _localPosition{};
    Quaternion _localRotation{};
    Vector3 _localScale{1, 1, 1};
    uint32_t _version = 0;
    int32_t _watchTag = -1;
    // A stale transform has only stale ones below it: bringing one up to date brings its parents
    // up to date first.
    mutable bool _dirty = true;
    // Every descendant is stale: a move needn't walk down again until one of them is read.
    mutable bool _descendantsDirty = false;
    mutable bool _inverseValid = false;
    mutable bool _rotationValid = false;
    // Armed only while the world matrix is clean, so a parent's MarkDirty, which stops at
    // children already dirty, never passes an armed one by.
    bool _watchArmed = false;
    Transform* _parent = nullptr;
    TransformWatcher* _watcher = nullptr;
    GameObject* _gameObject;
    std::vector<Transform*> _children;
    mutable Matrix4x4 _world;
    mutable Quaternion _worldRotation{};
    mutable Matrix4x4 _worldInverse;
};

}  // namespace engine
