#pragma once
// Pooled particle effects by kind. An effect is made from
// "Assets/UIKit/Res/Lvobjs/Effects/" + the kind's name + ".lvobj" the first time it is needed
// and, once it has finished (EffectAutoDestroy reports it), waits in the idle list of its
// address to be handed out again. Idle effects are handed out before anything is made.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"
#include "game/core/fx/EffctType.h"
#include "game/core/util/BufferPoolDelegate.h"
#include "game/core/util/Singleton.h"

namespace game {

class EffectAutoDestroy;

class EffectManager : public Singleton<EffectManager>, public BufferPoolDelegate {
public:
    using EffectList = std::vector<engine::ObjectRef<engine::GameObject>>;

    static constexpr std::string_view EffectPath = "Assets/UIKit/Res/Lvobjs/Effects/";
    /// Beyond this many addresses in use the manager warns that effects pile up.
    static constexpr size_t CacheWarningAddresses = 100;
    /// The reference screen size.
    static inline int defaultWidth = 1080;
    static inline int defaultHeight = 1920;

    /// Per address, the effects that are ready to be handed out (oldest first).
    std::unordered_map<std::string, EffectList> mCanUseEffictsPool;
    /// Per address, the effects handed out after being made.
    std::unordered_map<std::string, EffectList> mOnUseEffictsPool;
    bool Inited = false;

    /// The asset address of a kind ("" for a value that names no kind).
    static const std::string& AddressOf(EffctType type);

    /// Hands out an effect of `type` to `callBack`: an idle one at once, or a new one when it
    /// has been made (activated, under `parent` when given, its renderers at `effctOrder`).
    /// The caller positions, scales and plays it. A missing asset is logged and `callBack`
    /// is not called.
    void GetEffectByName(EffctType type, std::function<void(engine::GameObject*)> callBack,
                         engine::Transform* parent = nullptr, int effctOrder = 0);
    /// Stops and restarts every active particle system beneath `go`.
    void PlayEff(engine::GameObject* go);
    /// Sets the sorting order of every renderer beneath `go`, inactive ones included.
    void SetEffectOrder(engine::GameObject* go, int _order);

    /// Makes a new effect for an effect address (the pool's maker; `key` is the address).
    void GetData(const std::string& key, std::function<void(engine::GameObject*)> callBack) override;

    /// An effect has finished: back to the idle list of its address, deactivated.
    void OnEffectStopped(EffectAutoDestroy* effect);
    /// An effect is being destroyed: forgotten.
    void OnEffectDestroyed(EffectAutoDestroy* effect);

    size_t IdleCount(std::string_view address) const;
    size_t InUseCount(std::string_view address) const;

private:
    friend class Singleton<EffectManager>;
    EffectManager() = default;
    void Adopt(engine::GameObject* go, const std::string& address, engine::Transform* parent, int effctOrder);
};

}  // namespace game
