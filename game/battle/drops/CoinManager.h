#pragma once
// The battle scene's coins and diamonds: thrown on every death, swept early when too many lie
// about, all flown to the collection point when a level is won. The first arrival of a
// level-end collection lets the HUD count the purse up. The drops are only a show; the purse
// is paid from the Level row.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/core/Event.h"
#include "engine/core/ObjectRef.h"
#include "engine/math/Vector.h"
#include "game/core/util/BaseBehaviour.h"
#include "game/core/util/BufferPoolDelegate.h"

namespace game {

class CoinItem;
class EnemyBase;

class CoinManager : public BaseBehaviour, public BufferPoolDelegate {
public:
    CoinItem* mDefaultCoin = nullptr;
    CoinItem* mDefaultDiamond = nullptr;
    engine::Transform* mFlyEndPos = nullptr;
    float mDropTime = 1;
    float mGetTime = 1;
    engine::Vector3 mScaleSize{1, 1, 1};
    engine::Vector3 mMinScalSize{0.5f, 0.5f, 0.5f};
    engine::Vector3 mMinForce{0, 0, 0};
    engine::Vector3 mMaxForce{1, 1, 1};
    engine::Vector3 mMinTorque{0, 0, 0};
    engine::Vector3 mMaxTorque{200, 200, 200};
    engine::Vector2 mNormalCountRange{3, 6};
    engine::Vector2 mBossCountRange{8, 15};
    engine::Vector3 mCreatArea{1, 1, 1};
    int32_t mMaxCoinCount = 20;
    float mSoundDelay = 0.5f;
    std::string mCoinKey = "mCoinKey";
    std::string mDiamondKey = "mDiamondKey";

    /// The first arrival of a level-end collection, with the seconds the purse count takes
    /// (0.2). The battle HUD listens (GamingUI.OnCoinFlyEnd) and raises OnFlyCoineEndCallBack
    /// when its count is done.
    static inline engine::Event<float> OnCoinFlyEnd;

    /// Throws the drops of one dying enemy at `pos` (a boss: diamonds).
    void Drop(engine::Vector3 pos, bool isBoss);
    /// Every drop on the ground flies to the collection point; the first arrival counts.
    void CollectAll();
    /// Called by a drop when its flight ends.
    void OnAnimationEnd();
    /// Pool maker: a copy of the coin or diamond template.
    void GetData(const std::string& key, std::function<void(engine::GameObject*)> callBack) override;

    const std::vector<CoinItem*>& OnUseCoins() const { return _onUseCoins; }
    const std::vector<CoinItem*>& OnUseDiamonds() const { return _onUseDiamonds; }
    bool IsWaitingFirstArrival() const { return _isBegin; }
    /// How many times the purse count was started (once per level-end collection).
    int32_t FlyEndCount() const { return _flyEndCount; }

    void Awake() override;
    void OnDestroy() override;
    static void Reflect(engine::Reflector<CoinManager>& r);

private:
    void OnEnemyBeginDead(EnemyBase& enemy);
    void OnLevelWaveSuccess();
    void OnLevleFailed();
    void CheckSweep();
    void FlyAway(CoinItem* item);
    void PlayGainSoundLater();
    void Spawn(const std::string& key, engine::Vector3 pos);
    void Place(CoinItem* item, engine::Vector3 pos);

    std::vector<CoinItem*> _onUseCoins;
    std::vector<CoinItem*> _onUseDiamonds;
    std::vector<CoinItem*> _allUseItems;
    std::vector<CoinItem*> _onRecircle;
    // Every drop this manager made, so that the run's end can return the flying ones too.
    std::vector<engine::ObjectRef<CoinItem>> _made;
    bool _isBegin = false;
    int32_t _flyEndCount = 0;
};

}  // namespace game
