// The mana pool on the hero tower and the spells it pays for: regeneration in running game time
// only, exact and short payments, the tutorial's free lesson spells, spell damage by the
// effect's values, and the drawn line kept while a new stroke is under way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StrokeSurface.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/RunDamageRecord.h"
#include "game/skills/mana/GestureResult.h"
#include "game/skills/mana/MainRecongnizerResult.h"
#include "game/skills/mana/PlayerManaCtrl.h"
#include "game/skills/mana/PlayerManaSkillCheck.h"
#include "game/skills/mana/PlayerManaSkillItem.h"
#include "game/skills/mana/SpellPatterns.h"
#include "tests/game/battle/hero/HeroFixture.h"

namespace {

using namespace game;

// Records each hit and lowers mHealth itself without calling the base method, so none of the base
// class's damage handling runs and a test sees the plain numbers.
class KindEnemy : public EnemyBase {
public:
    std::vector<float> damages;
    std::vector<int> kinds;
    std::vector<bool> critical;
    void AttackDamage(float damage, bool, int kind, bool isCR) override {
        damages.push_back(damage);
        kinds.push_back(kind);
        critical.push_back(isCR);
        mHealth -= damage;
    }
};

class ManaTest : public hero_test::HeroTest {
protected:
    // The level is built inactive and switched on only when the range, the tower, the pool and
    // LevelBase are all in place, so no component wakes up to a half-wired tower. Cap and rate are
    // set after the two start-up frames, and ResetUserMana then runs with those values. Tests
    // choose their own mCurrentMana afterwards.
    PlayerManaCtrl* MakePool(int32_t cap = 100, float rate = 0.01f) {
        MakeHeroModel();
        engine::GameObject* root = engine::GameObject::Create("Level");
        root->SetActive(false);
        engine::GameObject* towerGo = engine::GameObject::Create("Tower", &root->transform());
        towerGo->SetLayer(LayerInfo::Player());
        auto* range = towerGo->AddComponent<engine::SphereCollider>();
        range->isTrigger = true;
        tower = towerGo->AddComponent<PlayerBase>();
        tower->mRange = range;
        pool = towerGo->AddComponent<PlayerManaCtrl>();
        level = root->AddComponent<LevelBase>();
        root->SetActive(true);
        StepFrames(2);
        tower->mDataModel.Mana = cap;
        tower->mDataModel.MSP = rate;
        pool->ResetUserMana();
        return pool;
    }

    // Makes a recognised result straight from the pattern, without a stroke or the recogniser. The
    // id must be one that SpellPatterns knows, because the pointer from Find is dereferenced
    // unchecked.
    static GestureResult Drawn(std::string_view id) {
        return GestureResult{RecognitionResult::Of(*SpellPatterns::Find(id), {})};
    }

    void TearDown() override {
        // The lesson step is static and outlives the fixture. Left set, it would carry a lesson
        // into the next test, where spells are expected to be paid for.
        PlayerManaCtrl::sCurrentGuideId = -1;
        hero_test::HeroTest::TearDown();
    }

    PlayerManaCtrl* pool = nullptr;
};

// A rate of 0.01 on a cap of 100 gives 1 mana per second, so the mana gained equals the seconds of
// game time played.
TEST_F(ManaTest, RegainsRateTimesCapPerSecondOfRunningGameTimeAndNoneWhilePaused) {
    auto* p = MakePool(100, 0.01f);
    ASSERT_EQ(tower->mManaCtrl, p);
    p->mCurrentMana = 10;
    // Game time is read from the engine's clock, not taken from the 2.0 passed to StepSeconds,
    // since the time scale can make the two differ.
    const double start = engine::Time::timeAsDouble();
    StepSeconds(2.0);
    const double played = engine::Time::timeAsDouble() - start;
    EXPECT_NEAR(p->mCurrentMana, 10 + played, 0.1);

    GameManager::Instance()->PauseGame();
    const float paused = p->mCurrentMana;
    StepSeconds(2.0);
    EXPECT_FLOAT_EQ(p->mCurrentMana, paused);

    GameManager::Instance()->RestartGame();
    // A second at this rate would lead to 100.9, so the pool must be cut off at 100.
    p->mCurrentMana = 99.9f;
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(p->mCurrentMana, 100);  // held at the cap
}

// The edge of the price check: a pool equal to the cost is enough. No frame runs between setting
// the mana and reading it, so regained mana can't blur the result.
TEST_F(ManaTest, AShapeCostingExactlyThePoolIsCastAndEmptiesIt) {
    auto* p = MakePool();
    const SpellPattern* circle = SpellPatterns::Find("circle");
    p->mCurrentMana = static_cast<float>(circle->mManaCoast);
    GameEvent::OnUserDrawEnd.Raise(Drawn("circle"));
    EXPECT_FLOAT_EQ(p->mCurrentMana, 0);
}

// Being half a point short takes nothing at all, not even what is there. An empty result carries
// no pattern and so has no price.
TEST_F(ManaTest, UnpaidAndUnrecognisedShapesCostNothing) {
    auto* p = MakePool();
    const SpellPattern* star = SpellPatterns::Find("star");
    p->mCurrentMana = static_cast<float>(star->mManaCoast) - 0.5f;
    GameEvent::OnUserDrawEnd.Raise(Drawn("star"));
    EXPECT_FLOAT_EQ(p->mCurrentMana, static_cast<float>(star->mManaCoast) - 0.5f);
    GameEvent::OnUserDrawEnd.Raise(GestureResult{});
    EXPECT_FLOAT_EQ(p->mCurrentMana, static_cast<float>(star->mManaCoast) - 0.5f);
}

// The pool is full here, so the game state is the only thing that can stop the circle from being
// paid for.
TEST_F(ManaTest, OutsideTheRunningLevelDrawingsAreIgnored) {
    auto* p = MakePool();
    p->mCurrentMana = 100;
    GameManager::Instance()->SetGameState(GameType::GameFailure);
    GameEvent::OnUserDrawEnd.Raise(Drawn("circle"));
    EXPECT_FLOAT_EQ(p->mCurrentMana, 100);
}

// Pairs a lesson step with the file name, without its extension, of the effect that step must
// cast.
struct GuideCase {
    int32_t step;
    const char* effect;
};

class ManaGuideTest : public ManaTest, public ::testing::WithParamInterface<GuideCase> {};

TEST_P(ManaGuideTest, ALessonStrokeClosesTheGuideAndCastsItsSpellForFree) {
    auto* p = MakePool();
    // The 3 points must still be there after the cast, which shows that the lesson spell takes no
    // mana.
    p->mCurrentMana = 3;
    int closed = 0;
    struct Counter {
        int* n;
        void Closed() { ++*n; }
    } counter{&closed};
    // The event is global while the counter lives on this test's stack, so it has to be removed
    // again before the test returns.
    GameEvent::CloseGuide.Add(&counter, &Counter::Closed);
    GameManager::Instance()->mIsOnGuide = true;
    PlayerManaCtrl::sCurrentGuideId = GetParam().step;
    GameEvent::OnUserDrawEnd.Raise(GestureResult{});  // not even a shape
    GameEvent::CloseGuide.Remove(&counter, &Counter::Closed);
    EXPECT_EQ(closed, 1);
    EXPECT_FLOAT_EQ(p->mCurrentMana, 3);
    // The mana is compared before these frames run, as they would add regained mana. The effect is
    // looked for only after them.
    StepFrames(3);
    bool cast = false;
    // Effects hang under the game manager and carry their asset path as name. The slash in front
    // makes the whole file name match, and activeSelf leaves out copies that are switched off.
    for (engine::Transform* child : GameManager::Instance()->gameObject()->transform().children())
        if (child->gameObject()->name().ends_with(std::string("/") + GetParam().effect + ".lvobj") &&
            child->gameObject()->activeSelf())
            cast = true;
    EXPECT_TRUE(cast) << GetParam().effect;
}

// The effect names differ in case, mana01 and Mana02, and ends_with is case-sensitive, so they
// must be spelt exactly so.
INSTANTIATE_TEST_SUITE_P(Lessons, ManaGuideTest, ::testing::Values(GuideCase{1, "mana01"}, GuideCase{3, "Mana02"}));

// The attack part is 10 * 1.5 = 15, doubled by its rate to 30. The health part is a tenth of the
// tower's current 50, which is 5. Together they make 35; using the full 100 health would give 40.
TEST_F(ManaTest, SpellDamageAddsTheAttackAndHealthPartsAndIsNeverCritical) {
    MakePool();
    tower->mDataModel.ATK = 10;
    tower->mDataModel.ATR = 1.5f;
    tower->mDataModel.HP = 100;
    tower->mDataModel.HR = 0;
    tower->mHealth = 50;
    tower->mDataModel.BLD = 0.5f;  // life steal must not come from spells
    // Far outside the tower's range, so that only the spell hits.
    engine::GameObject* spellGo = engine::GameObject::Create("Spell");
    spellGo->transform().SetPosition({100, 0, 0});
    // The spell stays inactive until its rates, its volume and the enemies are ready, so the first
    // contact already uses the final values.
    spellGo->SetActive(false);
    auto* item = spellGo->AddComponent<PlayerManaSkillItem>();
    item->mUseATK = true;
    item->mUseHP = true;
    item->mAtkDamageRate = 2;
    item->mHPDamageRate = 0.1f;
    engine::GameObject* checkGo = engine::GameObject::Create("Check", &spellGo->transform());
    checkGo->SetLayer(LayerInfo::PlayerBullet());
    auto* volume = checkGo->AddComponent<engine::SphereCollider>();
    volume->isTrigger = true;
    volume->radius = 5;
    checkGo->AddComponent<PlayerManaSkillCheck>();

    std::vector<KindEnemy*> enemies;
    // Both enemies stand 2 units from the spell's centre at x = 100, well inside its radius of 5.
    for (float x : {98.0f, 102.0f}) {
        engine::GameObject* go = engine::GameObject::Create("Enemy");
        go->SetActive(false);
        go->SetLayer(LayerInfo::Enemy());
        go->transform().SetPosition({x, 0, 0});
        auto* col = go->AddComponent<engine::CapsuleCollider>();
        col->isTrigger = true;
        auto* e = go->AddComponent<KindEnemy>();
        e->mHealth = 1000;
        e->SetEnabled(false);  // a target only: it neither walks nor strikes back
        e->mDamage = 0;
        go->SetActive(true);
        enemies.push_back(e);
    }
    // The record is shared by the whole run, so the test compares the difference: two hits of 35
    // make 70.
    const double before = RunDamageRecord::Get(DamageSource::spell);
    spellGo->SetActive(true);
    StepFrames(3);
    for (KindEnemy* e : enemies) {
        ASSERT_EQ(e->damages.size(), 1u);  // once per entry, not once per step
        EXPECT_FLOAT_EQ(e->damages[0], 35);
        EXPECT_EQ(e->kinds[0], 3);
        EXPECT_FALSE(e->critical[0]);
    }
    // With BLD at 0.5, any life steal from these hits would have lifted the health above 50.
    EXPECT_FLOAT_EQ(tower->mHealth, 50);
    EXPECT_NEAR(RunDamageRecord::Get(DamageSource::spell) - before, 70, 1e-3);
}

// One frame lets the spell start up before the failure event is raised; hiding then needs no
// further frame.
TEST_F(ManaTest, TheRunsEndHidesASpell) {
    engine::GameObject* spellGo = engine::GameObject::Create("Spell");
    spellGo->AddComponent<PlayerManaSkillItem>();
    StepFrames(1);
    GameEvent::OnLevleFailed.Raise();
    EXPECT_FALSE(spellGo->activeSelf());
}

TEST_F(ManaTest, TheDrawnLineStaysWhileTheFingerIsStillDownAtTheEraseTime) {
    engine::GameObject* go = engine::GameObject::Create("DrawAreaFree");
    engine::ui::RectTransform::Ensure(go);
    auto* surface = go->AddComponent<engine::ui::StrokeSurface>();
    auto* result = go->AddComponent<MainRecongnizerResult>();
    StepFrames(1);
    const std::vector<engine::Vector2> line{{0, 0}, {100, 0}, {200, 0}};
    surface->DrawStroke(line);  // finished: the verdict is given, the erase is due in 0.3 s
    ASSERT_TRUE(surface->HasLines());
    engine::ui::PointerEventData finger;
    surface->OnPointerDown(finger);  // a new stroke starts before the erase time
    // The erase time of 0.3 s passes within this second while the finger is down, and the line
    // must survive it.
    StepSeconds(1.0);
    EXPECT_TRUE(surface->mIsOnDrag);
    EXPECT_TRUE(surface->HasLines());
    // Once the finger is up and the result is cleared, nothing holds the line any longer and it
    // must go within the next second.
    surface->OnPointerUp(finger);
    result->Clear();
    StepSeconds(1.0);
    EXPECT_FALSE(surface->HasLines());
}

// The line is looked at on both sides of the 0.3 s erase time: at 0.1 s it must still be there,
// and at 1.1 s it must be gone.
TEST_F(ManaTest, AFinishedStrokeIsErasedAfterTheDismissTime) {
    engine::GameObject* go = engine::GameObject::Create("DrawAreaFree");
    engine::ui::RectTransform::Ensure(go);
    auto* surface = go->AddComponent<engine::ui::StrokeSurface>();
    go->AddComponent<MainRecongnizerResult>();
    StepFrames(1);
    const std::vector<engine::Vector2> line{{0, 0}, {100, 0}, {200, 0}};
    surface->DrawStroke(line);
    StepSeconds(0.1);
    EXPECT_TRUE(surface->HasLines());
    StepSeconds(1.0);
    EXPECT_FALSE(surface->HasLines());
}

}  // namespace
