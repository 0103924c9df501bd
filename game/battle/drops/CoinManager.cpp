/*
 * Turns enemy deaths into drops and later sends them to the collection point. A death leads
 * through Drop and Spawn to Place, which lists the drop as lying on the ground; CheckSweep and
 * CollectAll take drops off those lists as they start them flying. Landing drops report to
 * OnAnimationEnd, where _isBegin lets one arrival per collection through. Drops come from the
 * shared pool, which turns to GetData when it has none to give.
 */
#include "game/battle/drops/CoinManager.h"

#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Tweens.h"
#include "game/battle/drops/CoinItem.h"
#include "game/battle/enemies/EnemyBase.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/flow/GameManager.h"
#include "game/core/fx/SoundsManger.h"
#include "game/core/util/BufferPool.h"
#include "game/core/util/RandomUtil.h"

namespace game {

SW_COMPONENT(game::CoinManager)

namespace {
float Between(float a, float b) { return RandomUtil::RandomFromRange(a, b); }
// Each axis is drawn separately, so the result can lie anywhere in the box between a and b, not
// just on the line joining them.
engine::Vector3 Between(engine::Vector3 a, engine::Vector3 b) {
    return engine::Vector3{Between(a.x, b.x), Between(a.y, b.y), Between(a.z, b.z)};
}
}  // namespace

void CoinManager::Reflect(engine::Reflector<CoinManager>& r) {
    r.Field("mDefaultCoin", &CoinManager::mDefaultCoin)
        .Field("mDefaultDiamond", &CoinManager::mDefaultDiamond)
        .Field("mFlyEndPos", &CoinManager::mFlyEndPos)
        .Field("mDropTime", &CoinManager::mDropTime)
        .Field("mGetTime", &CoinManager::mGetTime)
        .Field("mScaleSize", &CoinManager::mScaleSize)
        .Field("mMinScalSize", &CoinManager::mMinScalSize)
        .Field("mMinForce", &CoinManager::mMinForce)
        .Field("mMaxForce", &CoinManager::mMaxForce)
        .Field("mMinTorque", &CoinManager::mMinTorque)
        .Field("mMaxTorque", &CoinManager::mMaxTorque)
        .Field("mNormalCountRange", &CoinManager::mNormalCountRange)
        .Field("mBossCountRange", &CoinManager::mBossCountRange)
        .Field("mCreatArea", &CoinManager::mCreatArea)
        .Field("mMaxCoinCount", &CoinManager::mMaxCoinCount)
        .Field("mSoundDelay", &CoinManager::mSoundDelay)
        .Field("mCoinKey", &CoinManager::mCoinKey)
        .Field("mDiamondKey", &CoinManager::mDiamondKey);
}

void CoinManager::Awake() {
    // The templates are only copied from, so they are hidden and never thrown themselves.
    if (mDefaultCoin) mDefaultCoin->gameObject()->SetActive(false);
    if (mDefaultDiamond) mDefaultDiamond->gameObject()->SetActive(false);
    _onUseCoins.reserve(256);
    _onUseDiamonds.reserve(256);
    _allUseItems.reserve(256);
    _onRecircle.reserve(256);
    GameEvent::OnEnemyBeginDead.Add(this, &CoinManager::OnEnemyBeginDead);
    GameEvent::OnLevelWaveSuccess.Add(this, &CoinManager::OnLevelWaveSuccess);
    GameEvent::OnLevleFailed.Add(this, &CoinManager::OnLevleFailed);
}

// The events outlive this manager, so each handler added in Awake must be removed here or a later
// event would call into a destroyed object.
void CoinManager::OnDestroy() {
    GameEvent::OnEnemyBeginDead.Remove(this, &CoinManager::OnEnemyBeginDead);
    GameEvent::OnLevelWaveSuccess.Remove(this, &CoinManager::OnLevelWaveSuccess);
    GameEvent::OnLevleFailed.Remove(this, &CoinManager::OnLevleFailed);
}

void CoinManager::OnEnemyBeginDead(EnemyBase& enemy) {
    // Enemies without a shoot point drop from their own position.
    const engine::Vector3 pos =
        enemy.mCoinShootPos ? enemy.mCoinShootPos->position() : enemy.transform()->position();
    Drop(pos, enemy.isBoss());
}

void CoinManager::Drop(engine::Vector3 pos, bool isBoss) {
    const engine::Vector2 range = isBoss ? mBossCountRange : mNormalCountRange;
    // The casts cut off fractions, so a range of {3.9, 6.2} is drawn as 3 and 6. A count of zero
    // or less spawns nothing.
    const int count = RandomUtil::RandomFromRange(static_cast<int>(range.x), static_cast<int>(range.y));
    const std::string& key = isBoss ? mDiamondKey : mCoinKey;
    for (int i = 0; i < count; ++i) Spawn(key, pos);
}

void CoinManager::Spawn(const std::string& key, engine::Vector3 pos) {
    CoinItem* item = nullptr;
    BufferPool* pool = BufferPool::instance();
    // Both callbacks write to the local item by reference, so the pool has to run them before its
    // call returns. If neither supplies a CoinItem, the drop is skipped.
    pool->GetItem<CoinItem>(key, [&item](CoinItem* c) { item = c; });
    if (!item)
        pool->CreatItem(this, key, [&item](engine::GameObject* go) {
            if (go) item = go->GetComponent<CoinItem>();
        });
    if (item) Place(item, pos);
}

// Files the drop by its own mIsCoin, not by the key it was requested with, so the templates' flags
// must agree with their keys.
void CoinManager::Place(CoinItem* item, engine::Vector3 pos) {
    (item->mIsCoin ? _onUseCoins : _onUseDiamonds).push_back(item);
    engine::Transform* t = item->transform();
    // Spreads the drop to both sides of pos: with mCreatArea at 1 on each axis, the offset runs
    // from -1 to 1.
    const engine::Vector3 spread = Between(mCreatArea * -1.0f, mCreatArea);
    t->SetPositionAndRotation(pos + spread, engine::Quaternion::identity());
    // Set the small size before the throw begins, since the growing tween starts from the current
    // scale. A reused drop would otherwise start at its old size.
    t->SetLocalScale(mMinScalSize);
    item->BeginOutPut(mDropTime, Between(mMinForce, mMaxForce), Between(mMinTorque, mMaxTorque), mScaleSize);
    item->gameObject()->SetActive(true);
    CheckSweep();
}

// Sends off the oldest coins, which are at the front because Place appends. With a limit of 20,
// the 21st coin makes the first 20 fly and stays behind alone. Diamonds are not counted or swept.
void CoinManager::CheckSweep() {
    if (static_cast<int32_t>(_onUseCoins.size()) <= mMaxCoinCount) return;
    // Raising a negative limit to 0 keeps the cast from producing a huge count that would run past
    // the end of the list.
    const size_t n = static_cast<size_t>(std::max(mMaxCoinCount, 0));
    _onRecircle.assign(_onUseCoins.begin(), _onUseCoins.begin() + static_cast<std::ptrdiff_t>(n));
    // Swept coins leave the ground list at once, so CollectAll cannot start a second flight for
    // them.
    _onUseCoins.erase(_onUseCoins.begin(), _onUseCoins.begin() + static_cast<std::ptrdiff_t>(n));
    for (CoinItem* item : _onRecircle) FlyAway(item);
    _onRecircle.clear();
    PlayGainSoundLater();
}

void CoinManager::FlyAway(CoinItem* item) {
    const engine::Vector3 des = mFlyEndPos ? mFlyEndPos->position() : transform()->position();
    item->BeginMoveToPlayer(des, mGetTime, false, this);
}

void CoinManager::PlayGainSoundLater() {
    // Targeting this manager ties the delayed sound to it, so the call does not outlast the
    // scene's drops.
    engine::Tweens::DelayedCall(
        mSoundDelay, [] { SoundsManger::Instance()->PlaySound(AudioSourceType::Gold_Gain); }, true)
        .SetTarget(this);
}

void CoinManager::CollectAll() {
    _allUseItems.assign(_onUseCoins.begin(), _onUseCoins.end());
    _allUseItems.insert(_allUseItems.end(), _onUseDiamonds.begin(), _onUseDiamonds.end());
    for (CoinItem* item : _allUseItems) FlyAway(item);
    // Arms OnAnimationEnd for one arrival. CheckSweep leaves this flag alone, so a sweep by itself
    // does not start the purse count.
    _isBegin = true;
    PlayGainSoundLater();
    _onUseCoins.clear();
    _onUseDiamonds.clear();
    _allUseItems.clear();
}

void CoinManager::OnLevelWaveSuccess() { CollectAll(); }

// With 30 drops in flight, the first to land clears the flag and raises the event; the other 29
// return at the test. The flag does not tell flights apart, so a swept coin still in the air can
// be that first one.
void CoinManager::OnAnimationEnd() {
    if (!_isBegin) return;
    _isBegin = false;
    ++_flyEndCount;
    OnCoinFlyEnd.Raise(0.2f);
}

// Disarms the flag so that no arrival starts the count after a defeat. The _made list is needed
// because flying drops are no longer on the ground lists; destroyed drops give null, and Recircle
// ignores those already pooled.
void CoinManager::OnLevleFailed() {
    _onUseCoins.clear();
    _onUseDiamonds.clear();
    _isBegin = false;
    // Every drop made for this scene, lying or flying, goes back.
    for (const auto& ref : _made)
        if (CoinItem* item = ref.Get()) item->Recircle();
}

// An unknown key or an unset template still runs callBack, with null, so the caller must test what
// it gets. Only new copies enter _made, so a drop reused from the pool is not listed twice.
void CoinManager::GetData(const std::string& key, std::function<void(engine::GameObject*)> callBack) {
    CoinItem* original = key == mCoinKey ? mDefaultCoin : key == mDiamondKey ? mDefaultDiamond : nullptr;
    engine::GameObject* made = nullptr;
    if (original) {
        made = engine::Instantiate(original->gameObject(), GameManager::Instance()->transform());
        if (made)
            if (CoinItem* item = made->GetComponent<CoinItem>()) _made.emplace_back(item);
    }
    if (callBack) callBack(made);
}

}  // namespace game
