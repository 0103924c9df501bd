#pragma once
// The world: every game object, the loaded scenes, the per-frame lists and the frame loop.
//
// One frame runs, in order:
//   1. results posted by asynchronous work in earlier frames (Post)
//   2. systems' OnFrameStart (input)
//   3. Start of components that became active since the last frame
//   4. fixed steps (0.02 s of game time each, catching up): FixedUpdate, then systems'
//      OnFixedStep (physics, trigger notifications)
//   5. Update
//   6. routines
//   7. systems' OnUpdate (tweens, animation, navigation)
//   8. LateUpdate, then systems' OnLateUpdate
//   9. systems' OnRender
//  10. destruction of what was destroyed during the frame
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Scene.h"

namespace engine {

class World {
public:
    static World& Get();
    /// Destroys every object and scene (running OnDisable/OnDestroy), stops every routine,
    /// drops posted work, tells systems, and restarts time on a fresh virtual clock.
    static void Reset();

    // Clock and frame loop.
    void SetClock(IClock* clock);
    IClock& clock() { return *_clock; }
    /// The world's own virtual clock (the default clock).
    VirtualClock& virtualClock() { return _virtualClock; }
    /// Runs one frame with the time the clock has moved since the last one.
    void Tick();
    /// Advances the virtual clock by `dt` and runs a frame, `frames` times (tests, headless).
    void StepFrames(int frames, double dt = 1.0 / 60.0);
    /// Runs frames of `dt` until `seconds` of clock time have passed.
    void StepSeconds(double seconds, double dt = 1.0 / 60.0);

    // Objects.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    void Destroy(GameObject* object);
    void Destroy(Behaviour* component);
    void DontDestroyOnLoad(GameObject* object);
    size_t objectCount() const { return _objects.size(); }

    /// Objects created between BeginBatch and EndBatch wake (Awake, OnEnable) only at
    /// EndBatch, after their references are wired. Batches nest.
    void BeginBatch() { ++_batchDepth; }
    void EndBatch(GameObject* root);

    // Scenes.
    Scene* activeScene();
    void SetActiveScene(Scene* scene) { _activeScene = scene; }
    Scene* CreateScene(std::string name, std::string address = {});
    /// Destroys the scene's objects (at the end of the frame) and forgets the scene.
    void UnloadScene(Scene* scene);
    /// Every scene but the survivors' one, in load order.
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return _scenes; }
    Scene* dontDestroyOnLoadScene() { return &_dontDestroyScene; }

    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        ForEachRoot([&](GameObject* root) {
            if (!found) found = root->GetComponentInChildren<T>(includeInactive);
        });
        return found;
    }
    template <typename T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) {
        ForEachRoot([&](GameObject* root) { root->GetComponentsInChildren<T>(out, includeInactive); });
    }
    /// Finds an active object by name anywhere ("Canvas") or by path from a root ("Canvas/Panel").
    GameObject* Find(std::string_view nameOrPath);

    // Systems.
    void AddSystem(FrameSystem* system);
    void RemoveSystem(FrameSystem* system);

    /// Runs `fn` on the main loop at the start of a later frame; safe from any thread.
    void Post(std::function<void()> fn);

    // Used by GameObject and Transform.
    void SetActive(GameObject& object, bool active);
    void Reparent(GameObject& object, GameObject* parent);
    int RootSiblingIndex(const GameObject& object) const;
    void SetRootSiblingIndex(GameObject& object, int index);
    void OnComponentAdded(Behaviour& component);
    void SetComponentEnabled(Behaviour& component, bool enabled);
    Scene* SceneOf(const GameObject& object) const;

private:
    World();
    template <typename F>
    void ForEachRoot(F&& f) {
        for (auto& scene : _scenes)
            for (size_t i = 0; i < scene->_roots.size(); ++i) f(scene->_roots[i]);
        for (size_t i = 0; i < _dontDestroyScene._roots.size(); ++i) f(_dontDestroyScene._roots[i]);
    }
    void Clear();
    void Register(Behaviour& c);
    void Unregister(Behaviour& c);
    void Activate(Behaviour& c);
    void Deactivate(Behaviour& c);
    void PropagateActive(GameObject& root);
    void CollectSubtree(GameObject& root, std::vector<GameObject*>& out);
    void RunStarts();
    void RunFixedSteps();
    /// Runs one phase of every frame system; one that throws is logged and the rest still run.
    template <typename... A>
    void RunSystems(const char* name, void (FrameSystem::*phase)(A...), std::type_identity_t<A>... args);
    void RunList(int list);
    void CompactLists();
    void FlushDestroyed();
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Behaviour* component);
    void RunPosted();
    std::vector<GameObject*>& ScratchAt(size_t depth);

    VirtualClock _virtualClock;
    IClock* _clock = &_virtualClock;
    double _lastClock = 0;
    double _fixedAccumulator = 0;

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene _dontDestroyScene;
    Scene* _activeScene = nullptr;
    int _batchDepth = 0;

    std::vector<Behaviour*> _lists[3];  // Update, FixedUpdate, LateUpdate
    bool _listsDirty = false;
    int _iterating = 0;
    std::vector<Behaviour*> _pendingStart;
    std::vector<Behaviour*> _startScratch;

    std::vector<ObjectRef<GameObject>> _destroyQueue;
    std::vector<Behaviour*> _destroyComponentQueue;
    std::vector<Scene*> _scenesToUnload;

    std::vector<FrameSystem*> _systems;

    std::mutex _postMutex;
    std::vector<std::function<void()>> _posted;
    std::vector<std::function<void()>> _running;

    std::vector<std::unique_ptr<std::vector<GameObject*>>> _scratch;
    size_t _scratchDepth = 0;
};

}  // namespace engine
