/*
 * Hands out effects from idle lists kept per address and has BufferPool make a new one when the
 * idle list holds nothing live. Adopt hooks a new effect's EffectAutoDestroy to OnEffectStopped
 * and OnEffectDestroyed, which move it to the idle list or drop it from both maps. The object's
 * name is its address and the key into both maps, so it must not be renamed while the manager
 * holds it. The lists hold ObjectRefs, so an entry can outlive its object and has to be checked
 * before use.
 */
#include "game/core/fx/EffectManager.h"

#include <algorithm>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/fx/EffectAutoDestroy.h"
#include "game/core/util/BufferPool.h"
#include "game/core/util/EnumExtentions.h"
#include "game/core/util/PlatformLog.h"
#include "game/core/util/UtilsLog.h"

namespace game {
namespace {

// Besides `go` this drops the entries whose object is gone, so dead references do not gather in a
// list.
void Remove(EffectManager::EffectList& list, const engine::GameObject* go) {
    list.erase(std::remove_if(list.begin(), list.end(), [go](const auto& r) { return r.Get() == go || !r.Get(); }),
               list.end());
}

bool IsListed(const EffectManager::EffectList& list, const engine::GameObject* go) {
    return std::any_of(list.begin(), list.end(), [go](const auto& r) { return r.Get() == go; });
}

// Renderers that know a sorting order take it; the others draw in scene order.
template <class R>
void SetOrderOn(engine::GameObject* go, int order) {
    if constexpr (requires(R& r) { r.sortingOrder = order; }) {
        std::vector<R*> renderers;
        go->GetComponentsInChildren(renderers, true);
        for (R* r : renderers) r->sortingOrder = order;
    }
}

}  // namespace

// The returned reference stays valid while the map grows, because unordered_map does not move its
// elements on a rehash. A value without a name is not stored and gets the shared empty string.
const std::string& EffectManager::AddressOf(EffctType type) {
    // Asked on every bomb and hit effect: each address is put together once.
    static std::unordered_map<int, std::string> addresses;
    static const std::string none;
    const int key = static_cast<int>(type);
    if (auto it = addresses.find(key); it != addresses.end()) return it->second;
    std::string_view name = EnumNames<EffctType>::Name(type);
    if (name.empty()) return none;
    return addresses.emplace(key, std::string(EffectPath) + std::string(name) + ".lvobj").first->second;
}

void EffectManager::GetEffectByName(EffctType type, std::function<void(engine::GameObject*)> callBack,
                                    engine::Transform* parent, int effctOrder) {
    const std::string& address = AddressOf(type);
    if (address.empty()) {
        PlatformLog::LogError("unknown effect kind " + std::to_string(static_cast<int>(type)) + "; no effect shown");
        return;
    }
    // With a dead entry first and a live one second, both are taken off the list and the second is
    // handed out. The entry goes before callBack runs, so a request for the same kind made inside
    // callBack cannot get the same object. An idle effect keeps the parent and order it has, and
    // comes out as OnEffectStopped left it.
    EffectList& idle = mCanUseEffictsPool[address];
    while (!idle.empty()) {
        engine::GameObject* go = idle.front().Get();
        idle.erase(idle.begin());
        if (!go || go->isDestroying()) continue;  // gone meanwhile: try the next one
        if (callBack) callBack(go);
        return;
    }
    // The parent may be gone by the time the new effect arrives; hold it by reference.
    engine::ObjectRef<engine::GameObject> parentRef(parent ? parent->gameObject() : nullptr);
    // Tells a parent that has died since, where the new effect is destroyed, from no parent asked
    // for, where the effect is still handed out.
    const bool hadParent = parent != nullptr;
    BufferPool::instance()->CreatItem(
        this, address, [address, parentRef, hadParent, effctOrder, callBack = std::move(callBack)](engine::GameObject* go) {
            if (!go) return;  // the asset is missing: logged when it was looked up
            engine::GameObject* p = parentRef.Get();
            if (hadParent && !p) {
                engine::GameObject::Destroy(go);
                return;
            }
            if (!EffectManager::HasInstance()) return;
            EffectManager::instance()->Adopt(go, address, p ? &p->transform() : nullptr, effctOrder);
            if (callBack) callBack(go);
        });
}

// The name, the hooks and the in-use entry are all set before SetActive, so a stop reported from
// then on finds the effect listed under its address.
void EffectManager::Adopt(engine::GameObject* go, const std::string& address, engine::Transform* parent, int effctOrder) {
    go->SetName(address);
    auto* effect = go->GetComponent<EffectAutoDestroy>();
    if (!effect) effect = go->AddComponent<EffectAutoDestroy>();
    // The hooks capture nothing and look the manager up when they fire, so an effect that outlives
    // the manager reports to no one.
    effect->OnStopped = [](EffectAutoDestroy* e) {
        if (EffectManager::HasInstance()) EffectManager::instance()->OnEffectStopped(e);
    };
    effect->OnDestory = [](EffectAutoDestroy* e) {
        if (EffectManager::HasInstance()) EffectManager::instance()->OnEffectDestroyed(e);
    };
    mOnUseEffictsPool[address].emplace_back(go);
    go->SetActive(true);
    if (parent) go->transform().SetParent(parent);
    SetEffectOrder(go, effctOrder);
    // Counts addresses, not effects: Remove can empty a list but its key stays. The warning first
    // comes with the 101st address and repeats for each effect adopted after that.
    if (mOnUseEffictsPool.size() > CacheWarningAddresses) PlatformLog::LogWarning("effectMgr cache !!!");
}

// A failed load still reaches callBack, with null, so the receiver has to test for it.
void EffectManager::GetData(const std::string& key, std::function<void(engine::GameObject*)> callBack) {
    AssetLoader::LoadObjectAndInit(key, [key, callBack = std::move(callBack)](engine::GameObject* go) {
        if (!go) UtilsLog::LogError("effect not found: " + key);
        if (callBack) callBack(go);
    });
}

void EffectManager::OnEffectStopped(EffectAutoDestroy* effect) {
    engine::GameObject* go = effect->gameObject();
    const std::string& address = go->name();
    if (auto it = mOnUseEffictsPool.find(address); it != mOnUseEffictsPool.end()) Remove(it->second, go);
    EffectList& idle = mCanUseEffictsPool[address];
    // Deactivating an effect reports it stopped as well, so SetActive below can lead back here.
    // This check keeps the object from being listed twice, which would hand it to two callers.
    if (!IsListed(idle, go)) idle.emplace_back(go);
    go->SetActive(false);
}

// An effect can be destroyed while in use or while idle, so both maps are searched. Using find
// rather than [] adds no empty list for an address that has none.
void EffectManager::OnEffectDestroyed(EffectAutoDestroy* effect) {
    engine::GameObject* go = effect->gameObject();
    const std::string& address = go->name();
    if (auto it = mOnUseEffictsPool.find(address); it != mOnUseEffictsPool.end()) Remove(it->second, go);
    if (auto it = mCanUseEffictsPool.find(address); it != mCanUseEffictsPool.end()) Remove(it->second, go);
}

void EffectManager::PlayEff(engine::GameObject* go) {
    if (!go) return;
    // Played on every hit: one list kept for all calls rather than one made per call.
    static std::vector<engine::ParticleSystem*> systems;
    systems.clear();
    go->GetComponentsInChildren(systems, false);
    for (engine::ParticleSystem* system : systems) {
        system->Stop();
        system->Play();
    }
}

void EffectManager::SetEffectOrder(engine::GameObject* go, int _order) {
    if (!go) return;
    SetOrderOn<engine::ParticleSystem>(go, _order);
    SetOrderOn<engine::TrailRenderer>(go, _order);
    SetOrderOn<engine::MeshRenderer>(go, _order);
}

// Counts only entries whose object still exists, so the result can be smaller than the list.
size_t EffectManager::IdleCount(std::string_view address) const {
    auto it = mCanUseEffictsPool.find(std::string(address));
    if (it == mCanUseEffictsPool.end()) return 0;
    return static_cast<size_t>(std::count_if(it->second.begin(), it->second.end(), [](const auto& r) { return r.Get(); }));
}

size_t EffectManager::InUseCount(std::string_view address) const {
    auto it = mOnUseEffictsPool.find(std::string(address));
    if (it == mOnUseEffictsPool.end()) return 0;
    return static_cast<size_t>(std::count_if(it->second.begin(), it->second.end(), [](const auto& r) { return r.Get(); }));
}

}  // namespace game
