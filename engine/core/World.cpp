/*
 * Owns the objects and scenes and drives the frame. Tick reads the clock, publishes the times,
 * then runs posted functions, starts, fixed steps, updates, routines, late updates and render
 * systems, and frees destroyed objects last. Activating a component puts it in the lists for its
 * hooks; deactivating it only empties its slots, so hooks may change the world during a pass.
 * Destruction likewise marks and queues at once but frees in FlushDestroyed, which keeps pointers
 * held during a frame valid. Only the posted queue is locked; the rest expects a single thread.
 */
#include "engine/core/World.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
constexpr int kUpdateList = 0, kFixedList = 1, kLateList = 2;
// The bit in a component's _hooks that puts it in the list of the same index: a value of 5 means
// the update and late lists.
constexpr uint8_t kListHook[3] = {1, 2, 4};

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence the free below, which accepts the null
    // of a failed call. On failure the raw type name is used.
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : type.name();
    std::free(readable);
    return name;
}

// Must be called from inside a catch block: the bare throw rethrows the exception being handled,
// and without one it would terminate the program.
std::string WhatEscaped() {
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception that is not a std::exception";
    }
}

// One broken component or system must not end the game: its exception is logged with where it
// came from and the frame goes on with the rest.
void ReportEscaped(const char* hook, const Behaviour& c) {
    const GameObject* go = c.gameObject();
    const std::string type = *c.typeName() ? std::string(c.typeName()) : TypeName(typeid(c));
    Log::Error("{} of {} on '{}' threw: {}", hook, type, go ? go->name() : std::string("?"), WhatEscaped());
}
void ReportEscaped(const char* phase, const FrameSystem& system) {
    Log::Error("{} of the frame system {} threw: {}", phase, TypeName(typeid(system)), WhatEscaped());
}
}  // namespace

World& World::Get() {
    // Never destroyed: at process exit the objects left in it must not run their hooks
    // against services that are already gone.
    static World* world = new World;
    return *world;
}

World::World() {
    _dontDestroyScene._name = "DontDestroyOnLoad";
    _posted.reserve(64);
    _running.reserve(64);
}

void World::Reset() { Get().Clear(); }

// Destroy hooks can create new objects, so the teardown repeats, up to four passes, until none are
// left.
void World::Clear() {
    // Tear everything down with the usual hooks so subscriptions are removed.
    for (int pass = 0; pass < 4 && !_objects.empty(); ++pass) {
        std::vector<GameObject*> roots;
        ForEachRoot([&](GameObject* r) { roots.push_back(r); });
        for (GameObject* r : roots) Destroy(r);
        FlushDestroyed();
    }
    if (!_objects.empty()) Log::Warning("world reset left {} objects", _objects.size());
    _objects.clear();
    RoutineScheduler::Get().Clear();
    _scenes.clear();
    _dontDestroyScene._roots.clear();
    _activeScene = nullptr;
    for (auto& l : _lists) l.clear();
    _pendingStart.clear();
    _destroyQueue.clear();
    _destroyComponentQueue.clear();
    _scenesToUnload.clear();
    {
        std::lock_guard<std::mutex> lock(_postMutex);
        _posted.clear();
    }
    // Systems stay registered through a reset. The loop walks a copy, so a callback may add or
    // remove systems.
    for (FrameSystem* s : std::vector<FrameSystem*>(_systems)) s->OnWorldReset();
    _virtualClock = VirtualClock{};
    _clock = &_virtualClock;
    _lastClock = 0;
    _fixedAccumulator = 0;
    _batchDepth = 0;
    Time::s = Time::State{};
    Time::SetCalendar(nullptr);
    RoutineScheduler::Get().SetTime(0, 0, 0);
}

void World::SetClock(IClock* clock) {
    _clock = clock ? clock : &_virtualClock;
    // Restarts the measurement from the new clock, so the next Tick doesn't count the gap between
    // two unrelated clocks as frame time.
    _lastClock = _clock->Now();
}

// ---------------------------------------------------------------- objects

GameObject* World::CreateObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    // The object remembers its slot so that DestroyNow can remove it without a search.
    go->_worldSlot = _objects.size();
    _objects.push_back(std::move(owned));
    if (parent) {
        go->_transform._parent = parent;
        parent->_children.push_back(&go->_transform);
        go->_activeInHierarchy = parent->gameObject()->_activeInHierarchy;
    } else {
        Scene* scene = activeScene();
        // Only root objects carry a scene pointer; SceneOf climbs to the root to find a child's
        // scene.
        go->_scene = scene;
        scene->_roots.push_back(go);
    }
    return go;
}

Scene* World::SceneOf(const GameObject& object) const {
    const Transform* t = &object.transform();
    while (t->parent()) t = t->parent();
    return t->gameObject()->_scene;
}

// Acts on the whole tree: passing a child moves its root, and with it the siblings, into the scene
// that UnloadScene refuses to unload.
void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object->transform().root()->gameObject();
    Scene* from = root->_scene;
    if (from == &_dontDestroyScene) return;
    if (from) std::erase(from->_roots, root);
    root->_scene = &_dontDestroyScene;
    _dontDestroyScene._roots.push_back(root);
}

void World::OnComponentAdded(Behaviour& c) {
    if (_batchDepth > 0) return;  // woken at EndBatch
    if (c.gameObject()->_activeInHierarchy) Activate(c);
}

void World::EndBatch(GameObject* root) {
    if (_batchDepth > 0) --_batchDepth;
    // Nested batches only count down. The outermost end wakes everything below the root passed to
    // it, parents first.
    if (_batchDepth == 0 && root && root->_activeInHierarchy) PropagateActive(*root);
}

// Awake runs once in a component's life, even when the component is disabled; OnEnable runs on
// each registration.
void World::Activate(Behaviour& c) {
    if (c._destroying) return;
    if (!c._awoken) {
        c._awoken = true;
        c.Awake();
    }
    // All conditions are tested after Awake, which may itself have disabled, deactivated or
    // destroyed the component, or registered it through a nested call.
    if (c._enabled && !c._registered && c.gameObject()->_activeInHierarchy && !c._destroying) {
        // Registered before OnEnable, so a component that disables itself in that hook is found
        // registered and is taken out again.
        Register(c);
        c.OnEnable();
    }
}

void World::Deactivate(Behaviour& c) {
    if (c._registered) {
        Unregister(c);
        c.OnDisable();
    }
    // Outside the registered check because a disabled component can still have routines running:
    // SetComponentEnabled leaves them alone.
    RoutineScheduler::Get().StopAll(&c);
}

void World::SetComponentEnabled(Behaviour& c, bool enabled) {
    if (c._enabled == enabled) return;
    c._enabled = enabled;
    // While the object is inactive or a batch is open only the flag is stored; Activate reads it
    // later.
    if (!c.gameObject() || !c.gameObject()->_activeInHierarchy || _batchDepth > 0) return;
    if (enabled) {
        Activate(c);
    } else if (c._registered) {
        Unregister(c);
        c.OnDisable();
    }
}

void World::Register(Behaviour& c) {
    c._registered = true;
    for (int l = 0; l < 3; ++l) {
        if (c._hooks & kListHook[l]) {
            c._listIndex[l] = static_cast<int32_t>(_lists[l].size());
            _lists[l].push_back(&c);
        }
    }
    // RunList skips a component until it has started, so Start comes before its first update even
    // if it was registered in the middle of a pass.
    if (!c._started) _pendingStart.push_back(&c);
}

void World::Unregister(Behaviour& c) {
    c._registered = false;
    for (int l = 0; l < 3; ++l) {
        if (c._listIndex[l] >= 0) {
            // The slot is emptied, not erased: a pass may be walking this list, and erasing would
            // shift later components under it. CompactLists closes the gaps.
            _lists[l][static_cast<size_t>(c._listIndex[l])] = nullptr;
            c._listIndex[l] = -1;
            _listsDirty = true;
        }
    }
    if (!c._started) std::erase(_pendingStart, &c);
}

// One reusable vector per nesting depth, so a hook that re-enters SetActive doesn't overwrite the
// node list of the outer call. Each sits behind a unique_ptr, so references survive growth of
// _scratch.
std::vector<GameObject*>& World::ScratchAt(size_t depth) {
    while (_scratch.size() <= depth) _scratch.push_back(std::make_unique<std::vector<GameObject*>>());
    _scratch[depth]->clear();
    return *_scratch[depth];
}

void World::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    // Pre-order: a parent before its children, children in sibling order.
    out.push_back(&root);
    for (Transform* c : root.transform().children()) CollectSubtree(*c->gameObject(), out);
}

void World::PropagateActive(GameObject& root) {
    std::vector<GameObject*>& nodes = ScratchAt(_scratchDepth++);
    // Parents come first in the list, so a node's test below reads a parent state that is already
    // settled.
    CollectSubtree(root, nodes);
    for (GameObject* go : nodes) {
        if (go->_destroying) continue;
        Transform* p = go->transform().parent();
        // An object whose own flag is on under an inactive parent gets false here and wakes when
        // the parent does.
        bool should = go->_activeSelf && (!p || p->gameObject()->_activeInHierarchy);
        // Unchanged nodes are skipped, except active ones outside a batch, which may still hold
        // components that have not woken.
        if (should == go->_activeInHierarchy && !(should && _batchDepth == 0)) continue;
        if (should != go->_activeInHierarchy) {
            // Set before the hooks run, so they see the new state and a nested SetActive compares
            // against it.
            go->_activeInHierarchy = should;
            // Indexed with the size read each time round, because a hook may add components and
            // reallocate the vector.
            for (size_t i = 0; i < go->_components.size(); ++i) {
                Behaviour& c = *go->_components[i];
                if (!go->_activeInHierarchy) break;  // a hook deactivated it again
                if (_batchDepth == 0) Activate(c);
            }
            if (!should) {
                for (size_t i = 0; i < go->_components.size(); ++i) Deactivate(*go->_components[i]);
            }
        } else {
            // Already active (end of a batch): wake what has not woken yet.
            for (size_t i = 0; i < go->_components.size(); ++i) {
                if (!go->_activeInHierarchy) break;
                Behaviour& c = *go->_components[i];
                if (!c._awoken || (c._enabled && !c._registered)) Activate(c);
            }
        }
    }
    --_scratchDepth;
}

void World::SetActive(GameObject& go, bool active) {
    if (go._activeSelf == active) return;
    go._activeSelf = active;
    PropagateActive(go);
}

void World::Reparent(GameObject& go, GameObject* parent) {
    Transform& t = go._transform;
    if (t._parent) {
        t.Detach();
    } else if (go._scene) {
        std::erase(go._scene->_roots, &go);
    }
    Scene* oldScene = go._scene;
    // Cleared first because an object under a parent must not carry a scene; only the root branch
    // below sets one.
    go._scene = nullptr;
    if (parent) {
        t._parent = &parent->_transform;
        parent->_transform._children.push_back(&t);
    } else {
        Scene* scene = oldScene ? oldScene : activeScene();
        go._scene = scene;
        scene->_roots.push_back(&go);
    }
    t.MarkDirty();
    // The new ancestors may differ in active state, so the moved subtree may have to wake or
    // sleep. In a batch this waits for EndBatch.
    if (_batchDepth == 0) PropagateActive(go);
}

int World::RootSiblingIndex(const GameObject& go) const {
    if (!go._scene) return 0;
    auto& roots = go._scene->_roots;
    return static_cast<int>(std::find(roots.begin(), roots.end(), &go) - roots.begin());
}

void World::SetRootSiblingIndex(GameObject& go, int index) {
    if (!go._scene) return;
    auto& roots = go._scene->_roots;
    std::erase(roots, &go);
    index = std::clamp(index, 0, static_cast<int>(roots.size()));
    roots.insert(roots.begin() + index, &go);
}

void World::Destroy(GameObject* go) {
    if (!go || go->_destroying) return;
    std::vector<GameObject*>& nodes = ScratchAt(_scratchDepth++);
    CollectSubtree(*go, nodes);
    for (GameObject* g : nodes) {
        // Marking the whole subtree at once makes further Destroy calls on it do nothing and keeps
        // Activate from waking its components before they are freed.
        g->_destroying = true;
        for (auto& c : g->_components) c->_destroying = true;
    }
    --_scratchDepth;
    // Queued as a reference that can turn out empty, since an ancestor queued in the same frame
    // may be freed first.
    _destroyQueue.push_back(ObjectRef<GameObject>(go));
}

void World::Destroy(Behaviour* c) {
    if (!c || c->_destroying) return;
    c->_destroying = true;
    _destroyComponentQueue.push_back(c);
}

void World::DestroyComponentNow(Behaviour* c) {
    GameObject* go = c->gameObject();
    Deactivate(*c);
    if (c->_awoken) c->OnDestroy();
    // Stops routines a second time, for those that OnDisable or OnDestroy started.
    RoutineScheduler::Get().StopAll(c);
    auto& comps = go->_components;
    // The object still remembers this component in _found, so _foundType is reset before the
    // pointer goes stale.
    if (go->_found == c) go->_foundType = nullptr;
    for (size_t i = 0; i < comps.size(); ++i)
        if (comps[i].get() == c) {
            comps.erase(comps.begin() + static_cast<long>(i));
            break;
        }
}

void World::DestroyNow(GameObject* go) {
    std::vector<GameObject*> nodes;  // destruction is rare; hooks may re-enter
    // Collected afresh, so children attached since Destroy are freed along with the rest.
    CollectSubtree(*go, nodes);
    // Hooks first (OnDisable, then OnDestroy), while the whole subtree still exists.
    for (GameObject* g : nodes) {
        if (g->_activeInHierarchy) {
            g->_activeInHierarchy = false;
            for (size_t i = 0; i < g->_components.size(); ++i) Deactivate(*g->_components[i]);
        }
    }
    for (GameObject* g : nodes)
        for (size_t i = 0; i < g->_components.size(); ++i) {
            Behaviour& c = *g->_components[i];
            // Also reaches components on objects that were already inactive, which the loop above
            // passed over.
            RoutineScheduler::Get().StopAll(&c);
            if (c._awoken) {
                // Cleared before the call so OnDestroy can't run twice. A component that never
                // woke gets no OnDestroy.
                c._awoken = false;
                c.OnDestroy();
            }
        }
    // Unlink the subtree root, then free every node, children first.
    Transform& t = go->_transform;
    if (t._parent) {
        t.Detach();
    } else if (go->_scene) {
        std::erase(go->_scene->_roots, go);
    }
    // Backwards through a parent-first list, so each child is freed before its parent.
    for (size_t i = nodes.size(); i-- > 0;) {
        GameObject* g = nodes[i];
        g->_transform._children.clear();
        size_t slot = g->_worldSlot;
        // Removal by swapping with the last: freeing slot 2 of 5 moves the object from slot 4 into
        // slot 2 and updates its remembered slot. The order of _objects therefore carries no
        // meaning.
        std::unique_ptr<GameObject> owned = std::move(_objects[slot]);
        if (slot + 1 != _objects.size()) {
            _objects[slot] = std::move(_objects.back());
            _objects[slot]->_worldSlot = slot;
        }
        _objects.pop_back();
        // A component still registered here would leave a dangling pointer in the update lists.
        for (auto& c : owned->_components)
            if (c->_registered) Unregister(*c);
        owned.reset();
    }
}

void World::FlushDestroyed() {
    // Hooks may destroy more, so the queues are drained in rounds. After 64 rounds the rest waits
    // for the next flush, so hooks that keep destroying new objects can't hang the frame.
    for (int guard = 0; guard < 64 && (!_destroyQueue.empty() || !_destroyComponentQueue.empty()); ++guard) {
        std::vector<Behaviour*> comps;
        // Components go before objects: the queue holds raw pointers, which freeing their objects
        // first would leave dangling.
        comps.swap(_destroyComponentQueue);
        for (Behaviour* c : comps) {
            // A component whose object is being destroyed goes with it.
            if (!c->gameObject()->_destroying) DestroyComponentNow(c);
        }
        std::vector<ObjectRef<GameObject>> objs;
        objs.swap(_destroyQueue);
        for (const ObjectRef<GameObject>& ref : objs) {
            // Gone already when an ancestor's destruction took it along.
            if (GameObject* go = ref.Get()) DestroyNow(go);
        }
    }
    // Scenes are erased after the objects, since destroying a root still removes it from its
    // scene's list.
    for (Scene* scene : _scenesToUnload) {
        for (auto it = _scenes.begin(); it != _scenes.end(); ++it)
            if (it->get() == scene) {
                if (_activeScene == scene) _activeScene = nullptr;
                _scenes.erase(it);
                break;
            }
    }
    _scenesToUnload.clear();
}

// ---------------------------------------------------------------- scenes

Scene* World::activeScene() {
    if (!_activeScene) {
        if (_scenes.empty()) CreateScene("Untitled");
        _activeScene = _scenes.back().get();
    }
    return _activeScene;
}

Scene* World::CreateScene(std::string name, std::string address) {
    auto scene = std::make_unique<Scene>();
    scene->_name = std::move(name);
    scene->_address = std::move(address);
    Scene* raw = scene.get();
    _scenes.push_back(std::move(scene));
    if (!_activeScene) _activeScene = raw;
    return raw;
}

void World::UnloadScene(Scene* scene) {
    if (!scene || scene == &_dontDestroyScene || !scene->_loaded) return;
    // The flag also keeps a second call from queuing the scene twice. The scene object itself
    // lives until FlushDestroyed.
    scene->_loaded = false;
    for (GameObject* root : std::vector<GameObject*>(scene->_roots)) Destroy(root);
    _scenesToUnload.push_back(scene);
    if (_activeScene == scene) {
        _activeScene = nullptr;
        // There is no break, so the last loaded scene in the list becomes the active one.
        for (auto& s : _scenes)
            if (s.get() != scene && s->_loaded) _activeScene = s.get();
    }
}

// With a slash, "Canvas/Panel/Title" needs an active root "Canvas" and follows the rest from
// there; if that fails, the next root of that name is tried. A plain name searches whole trees
// depth first. Inactive objects are not returned.
GameObject* World::Find(std::string_view path) {
    GameObject* found = nullptr;
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    ForEachRoot([&](GameObject* root) {
        if (found || !root->activeInHierarchy()) return;
        if (slash != std::string_view::npos) {
            if (root->name() == first) {
                Transform* t = root->transform().Find(path.substr(slash + 1));
                if (t && t->gameObject()->activeInHierarchy()) found = t->gameObject();
            }
            return;
        }
        std::vector<Transform*> stack{&root->transform()};
        while (!stack.empty() && !found) {
            Transform* t = stack.back();
            stack.pop_back();
            // Skipping an inactive object drops its whole subtree from the search.
            if (!t->gameObject()->activeInHierarchy()) continue;
            if (t->gameObject()->name() == path) found = t->gameObject();
            // Pushed in reverse so that the stack pops the children in sibling order.
            for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
        }
    });
    return found;
}

// ---------------------------------------------------------------- systems and posting

void World::AddSystem(FrameSystem* system) {
    if (std::find(_systems.begin(), _systems.end(), system) != _systems.end()) return;
    _systems.push_back(system);
    // The sort is stable, so systems of equal order run in the order they were added.
    std::stable_sort(_systems.begin(), _systems.end(),
                     [](FrameSystem* a, FrameSystem* b) { return a->order() < b->order(); });
}

void World::RemoveSystem(FrameSystem* system) { std::erase(_systems, system); }

// May be called from other threads. A function posted after this frame's RunPosted runs in the
// next frame.
void World::Post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(_postMutex);
    _posted.push_back(std::move(fn));
}

void World::RunPosted() {
    {
        std::lock_guard<std::mutex> lock(_postMutex);
        if (_posted.empty()) return;
        // Swapped out so the functions run without the lock: one that posts again would otherwise
        // deadlock, and its new function waits for the next frame. Both vectors keep their
        // capacity.
        _running.swap(_posted);
    }
    for (size_t i = 0; i < _running.size(); ++i) {
        try {
            _running[i]();
        } catch (...) {
            Log::Error("a function posted to the frame loop threw: {}", WhatEscaped());
        }
    }
    _running.clear();
}

// ---------------------------------------------------------------- the frame

void World::RunStarts() {
    // Start may create more components, so this repeats until none are pending, and a component
    // made in Start can still update in the same frame.
    while (!_pendingStart.empty()) {
        _startScratch.swap(_pendingStart);
        for (Behaviour* c : _startScratch) {
            // An earlier Start in this batch may have disabled or destroyed this one; one disabled
            // here is queued again when it is next registered.
            if (c->_started || !c->_registered || c->_destroying) continue;
            // Set before the call, so a Start that throws is not tried again.
            c->_started = true;
            try {
                c->Start();
            } catch (...) {
                ReportEscaped("Start", *c);
            }
        }
        _startScratch.clear();
    }
}

void World::RunList(int list) {
    // Holds off CompactLists, which would move components under the running loop.
    ++_iterating;
    std::vector<Behaviour*>& l = _lists[list];
    // Fixed at the start: components registered during the pass join from the next one.
    const size_t n = l.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* c = l[i];
        if (!c || !c->_started) continue;
        try {
            if (list == kUpdateList)
                c->Update();
            else if (list == kFixedList)
                c->FixedUpdate();
            else
                c->LateUpdate();
        } catch (...) {
            ReportEscaped(list == kUpdateList ? "Update" : list == kFixedList ? "FixedUpdate" : "LateUpdate", *c);
        }
    }
    --_iterating;
}

// Closes the gaps in place and keeps the order: a list of first, null, third becomes first, third,
// and the third's index drops from 2 to 1.
void World::CompactLists() {
    if (!_listsDirty || _iterating > 0) return;
    for (int l = 0; l < 3; ++l) {
        auto& list = _lists[l];
        size_t w = 0;
        for (size_t r = 0; r < list.size(); ++r) {
            if (!list[r]) continue;
            list[r]->_listIndex[l] = static_cast<int32_t>(w);
            list[w++] = list[r];
        }
        list.resize(w);
    }
    _listsDirty = false;
}

// Turns scaled frame time into whole fixed steps and carries the rest over: 0.05 s at a step of
// 0.02 runs two steps and keeps 0.01. At time scale 0 nothing is added.
void World::RunFixedSteps() {
    Time::State& t = Time::s;
    _fixedAccumulator += t.deltaTime;
    // Never try to catch up more than a cut frame's worth of steps.
    const double cap = Time::maximumDeltaTime * std::max(1.0f, t.timeScale);
    // At scale 1 the cap is a third of a second, at most 16 steps of 0.02; at scale 2 it is two
    // thirds, at most 33.
    if (_fixedAccumulator > cap) _fixedAccumulator = cap;
    // The small tolerance keeps rounding from delaying a step that is due by a whole frame.
    while (_fixedAccumulator + 1e-9 >= t.fixedDeltaTime) {
        _fixedAccumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        // While this is set, Time::deltaTime and Time::time return the fixed values, so the hooks
        // below can use the same calls as Update.
        t.inFixedStep = true;
        RunList(kFixedList);
        RunSystems("OnFixedStep", &FrameSystem::OnFixedStep, t.fixedDeltaTime);
        t.inFixedStep = false;
        // Run between steps, so an object created in one step can take part in the next.
        RunStarts();
        CompactLists();
    }
}

template <typename... A>
void World::RunSystems(const char* name, void (FrameSystem::*phase)(A...), std::type_identity_t<A>... args) {
    for (size_t i = 0; i < _systems.size(); ++i) {
        try {
            (_systems[i]->*phase)(args...);
        } catch (...) {
            ReportEscaped(name, *_systems[i]);
        }
    }
}

void World::Tick() {
    Time::State& t = Time::s;
    double now = _clock->Now();
    double raw = now - _lastClock;
    // A clock that went backwards counts as no time passed.
    if (raw < 0) raw = 0;
    _lastClock = now;

    ++t.frameCount;
    t.unscaledDeltaTime = static_cast<float>(raw);
    t.unscaledTime += raw;
    // Only the scaled delta is cut: a 2 second stall at scale 1 gives an unscaled delta of 2 and a
    // scaled one of a third.
    t.deltaTime = static_cast<float>(std::min<double>(raw, Time::maximumDeltaTime)) * t.timeScale;
    t.time += t.deltaTime;
    RoutineScheduler& routines = RoutineScheduler::Get();
    // Set before any hook runs, so a wait begun anywhere in this frame measures from this frame's
    // clocks.
    routines.SetTime(t.frameCount, t.time, t.unscaledTime);

    RunPosted();
    RunSystems("OnFrameStart", &FrameSystem::OnFrameStart);
    RunStarts();
    RunFixedSteps();
    RunStarts();
    RunList(kUpdateList);
    routines.Tick(t.frameCount, t.time, t.unscaledTime);
    RunSystems("OnUpdate", &FrameSystem::OnUpdate);
    RunList(kLateList);
    RunSystems("OnLateUpdate", &FrameSystem::OnLateUpdate);
    RunSystems("OnRender", &FrameSystem::OnRender);
    // Freed only after the last hook of the frame; compaction follows because destruction empties
    // more slots.
    FlushDestroyed();
    CompactLists();
}

void World::StepFrames(int frames, double dt) {
    for (int i = 0; i < frames; ++i) {
        // Only the built-in clock is advanced by hand; with another clock set, dt has no effect
        // here.
        if (_clock == &_virtualClock) _virtualClock.Advance(dt);
        Tick();
    }
}

void World::StepSeconds(double seconds, double dt) {
    // Rounded to the nearest count: 0.1 s at 0.03 gives 3 frames. At least one frame runs.
    int frames = static_cast<int>(seconds / dt + 0.5);
    StepFrames(frames < 1 ? 1 : frames, dt);
}

}  // namespace engine
