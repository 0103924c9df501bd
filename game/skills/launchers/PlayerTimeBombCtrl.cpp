/*
 * Keeps a list of enemies that have entered the trigger and throws bombs at them in timed salvos.
 * OnTriggerEnter adds to the list, OnEnemyDead and BeginGame take from it, and Update runs the
 * timer that calls Shoot. Shoot chooses the targets, Throw prepares one bomb for each, and GetData
 * supplies copies of the template bomb.
 */
#include "game/skills/launchers/PlayerTimeBombCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "game/battle/enemies/EnemyBase.h"
#include "game/battle/hero/PlayerBase.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/fx/EffectManager.h"
#include "game/core/fx/SoundsManger.h"
#include "game/core/util/LayerInfo.h"
#include "game/core/util/RandomUtil.h"
#include "game/core/util/UtilsLog.h"
#include "game/skills/projectiles/SkillContext.h"
#include "game/skills/projectiles/TimeBombBullet.h"

namespace game {

SW_COMPONENT(game::PlayerTimeBombCtrl)

void PlayerTimeBombCtrl::Reflect(engine::Reflector<PlayerTimeBombCtrl>& r) {
    r.Field("mBullet", &PlayerTimeBombCtrl::mBullet).Field("mTimeBombKey", &PlayerTimeBombCtrl::mTimeBombKey);
}

void PlayerTimeBombCtrl::Awake() {
    _items.reserve(256);
    _copyEnemies.reserve(256);
    // mBullet is the template that GetData copies, so it stays hidden itself.
    if (mBullet) mBullet->gameObject()->SetActive(false);
    GameEvent::OnEnemyDead.Add(this, &PlayerTimeBombCtrl::OnEnemyDead);
}

void PlayerTimeBombCtrl::OnDestroy() { GameEvent::OnEnemyDead.Remove(this, &PlayerTimeBombCtrl::OnEnemyDead); }

void PlayerTimeBombCtrl::GetData(const std::string& key, std::function<void(engine::GameObject*)> callBack) {
    // A foreign key or a missing template ends here without calling callBack. When MakeCopy gives
    // null, callBack still runs and receives that null.
    if (key != mTimeBombKey || !callBack || !mBullet) return;
    engine::GameObject* copy = SkillContext::MakeCopy(mBullet->gameObject());
    if (copy)
        if (auto* bomb = copy->GetComponent<TimeBombBullet>()) bomb->mKey = mTimeBombKey;
    callBack(copy);
}

void PlayerTimeBombCtrl::BeginGame() { _items.clear(); }

void PlayerTimeBombCtrl::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->layer() != LayerInfo::Enemy()) return;
    EnemyBase* enemy = other.gameObject()->GetComponentInParent<EnemyBase>();
    if (!enemy) return;
    // The collider may sit on a child of the enemy, so one enemy with several colliders can arrive
    // here more than once. This check keeps each enemy in the list once and slows it only on its
    // first entry.
    for (const auto& e : _items)
        if (e == enemy) return;
    _items.emplace_back(enemy);
    enemy->UpdateSpeed(true, enemy->mBallSlowDown);
}

void PlayerTimeBombCtrl::OnEnemyDead(EnemyBase& enemy) {
    for (auto it = _items.begin(); it != _items.end(); ++it)
        if (*it == &enemy) {
            // Erasing invalidates the iterator, so the loop must end here. One removal is enough
            // because OnTriggerEnter lets no duplicates in.
            _items.erase(it);
            return;
        }
}

void PlayerTimeBombCtrl::Update() {
    const PlayerDamgaInfoModle* stats = SkillContext::Stats();
    if (!stats || stats->BMN <= 0 || !SkillContext::IsGameing()) return;
    // The timer is tested before it is advanced: with BMCD = 2 the salvo leaves on the frame after
    // _cd reaches 2. It stands still while BMN is 0 or the game is not running.
    if (_cd >= stats->BMCD) {
        // An empty range keeps the timer full: the salvo waits for the first enemy.
        if (!_items.empty()) {
            _cd = 0;
            Shoot();
        }
    } else {
        _cd += engine::Time::deltaTime();
    }
}

void PlayerTimeBombCtrl::Shoot() {
    const PlayerDamgaInfoModle* stats = SkillContext::Stats();
    if (!stats || _items.empty()) return;
    const auto count = static_cast<size_t>(stats->BMN > 0 ? stats->BMN : 0);
    // Fewer bombs than enemies: targets are drawn without putting them back. With BMN = 2 and five
    // enemies, the first is drawn from 5 and removed, the second from the remaining 4, so none is
    // hit twice. Otherwise every listed enemy gets one bomb.
    if (count < _items.size()) {
        _copyEnemies.clear();
        for (const auto& ref : _items)
            if (EnemyBase* e = ref.Get()) _copyEnemies.push_back(e);
        for (size_t n = 0; n < count && !_copyEnemies.empty(); ++n) {
            // The size is passed as the upper bound, so RandomFromRange must exclude it for `at`
            // to be a valid index.
            const auto at = static_cast<size_t>(RandomUtil::RandomFromRange(0, static_cast<int>(_copyEnemies.size())));
            EnemyBase* e = _copyEnemies[at];
            _copyEnemies.erase(_copyEnemies.begin() + static_cast<std::ptrdiff_t>(at));
            Throw(e);
        }
    } else {
        // By index: a failed throw must not stop the rest of the salvo.
        for (size_t i = 0; i < _items.size(); ++i)
            if (EnemyBase* e = _items[i].Get()) Throw(e);
    }
}

void PlayerTimeBombCtrl::Throw(EnemyBase* enemy) {
    TimeBombBullet* bomb = SkillContext::Take<TimeBombBullet>(this, mTimeBombKey);
    if (!bomb) return;
    PlayerBase* hero = SkillContext::Hero();
    const PlayerDamgaInfoModle& stats = hero->mDataModel;
    // Captured by value below, so the ring marks where the enemy stood at the throw even if the
    // effect arrives after this method has returned.
    const engine::Vector3 landing = enemy->transform()->position();
    EffectManager::instance()->GetEffectByName(
        EffctType::BombRing,
        [landing](engine::GameObject* ring) {
            if (!ring) return;
            ring->transform().SetPosition(landing);
            ring->transform().SetLocalScale(engine::Vector3{1, 1, 1});
            ring->SetActive(true);
            EffectManager::instance()->PlayEff(ring);
        },
        SkillContext::FlowRoot());
    const engine::Vector3 from = hero->mNormalShootPos ? hero->mNormalShootPos->position() : hero->transform()->position();
    bomb->transform()->SetPositionAndRotation(from, engine::Quaternion::identity());
    // TDA is the share taken off the damage: BaseATK 100 with TDA 0.25 gives the bomb 75.
    bomb->InitShootFrom(stats.BaseATK() * (1 - stats.TDA), stats.CRI, stats.CRF, enemy);
    bomb->mShootSpeed = stats.BTS;
    bomb->gameObject()->SetActive(true);
}

}  // namespace game
