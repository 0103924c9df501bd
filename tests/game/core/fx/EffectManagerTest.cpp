/*
 * Drives EffectManager against effect prefabs written to scratch content, then loads the shipped
 * prefab of each EffctType value. A request names a kind and delivers its object to a callback: a
 * newly made object arrives on a later frame, an idle one inside the call. An effect turns idle
 * when it is deactivated, either by its own timing after its play length or by its user, so the
 * tests step frames or seconds between a request and its checks. The log sink and the catalogue
 * are reached through static calls, so the fixture removes the sink after a test and the last test
 * resets around itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Catalogue.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/fx/EffectAutoDestroy.h"
#include "game/core/fx/EffectAutoDestroyItem.h"
#include "game/core/util/LayerInfo.h"
#include "game/core/fx/EffectManager.h"
#include "game/core/util/EnumExtentions.h"
#include "game/core/util/PlatformLog.h"
#include "tests/engine/audio/AudioFixture.h"
#include "tests/support/EngineTest.h"

namespace {
using engine::GameObject;
using game::EffctType;
using game::EffectAutoDestroy;
using game::EffectManager;
using Json = nlohmann::json;

// Builds the JSON of one child object that holds a single ParticleSystem component. The nested
// braces matter: "components" has to come out as an array of one object, not as the object itself.
Json System(const std::string& name, Json fields) {
    return {{"name", name}, {"components", {{{"type", "ParticleSystem"}, {"fields", std::move(fields)}}}}};
}

class EffectManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A spray that runs 0.5 s and a delayed burst that ends last (0.2 + 0.4 s).
        Effect("ATK_Des", {System("Spray", {{"duration", 0.5}, {"looping", false}, {"startLifetime", {0.1, 0.3}},
                                            {"rateOverTime", 20}}),
                           System("Burst", {{"startDelay", 0.2}, {"duration", 0.1}, {"looping", false},
                                            {"startLifetime", {0.4, 0.4}}, {"rateOverTime", 0}, {"bursts", {{0, 5}}}}),
                           System("Idle", {{"duration", 9}, {"looping", true}, {"rateOverTime", 0}})});
        // Json::array: a one-element braced list is a copy of that element to some compilers.
        Effect("Column", Json::array({System("Pillar", {{"duration", 1}, {"looping", true}, {"rateOverTime", 10}})}));
    }
    void TearDown() override {
        game::PlatformLog::SetSink(nullptr);
        EngineTest::TearDown();
    }
    // Writes a prefab whose root has only a name and children, so the particle systems sit one
    // level below the object the manager hands out. The file path is the address in kAtk without
    // its leading "Assets/".
    void Effect(const std::string& kind, Json children) {
        Json root = {{"name", kind}, {"children", std::move(children)}};
        content.Write("UIKit/Res/Lvobjs/Effects/" + kind + ".lvobj", root.dump());
    }
    /// Asks for an effect; the result lands in `out` (stays nullptr until it arrives).
    void Get(EffctType type, GameObject*& out, engine::Transform* parent = nullptr) {
        out = nullptr;
        // The callback writes through a reference to the caller's pointer, so that variable has to
        // outlive the request, which may be answered frames later.
        EffectManager::instance()->GetEffectByName(type, [&out](GameObject* go) { out = go; }, parent, 0);
    }
    testing_support::ScratchContent content;
};

const std::string kAtk = "Assets/UIKit/Res/Lvobjs/Effects/ATK_Des.lvobj";

TEST_F(EffectManagerTest, AFinishedEffectReturnsToItsPoolAndIsHandedOutAgainAtOnce) {
    EffectManager* m = EffectManager::instance();
    GameObject* parent = GameObject::Create("GameManager");
    GameObject *first = nullptr, *second = nullptr;
    Get(EffctType::ATK_Des, first, &parent->transform());
    Get(EffctType::ATK_Des, second, &parent->transform());  // nothing idle yet: a second one is made
    // Neither request is answered inside the call, because both objects still have to be made.
    EXPECT_FALSE(first);
    StepFrames(2);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->name(), kAtk);
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_EQ(first->transform().parent(), &parent->transform());
    EXPECT_EQ(m->InUseCount(kAtk), 2u);

    StepFrames(1);  // the effect measures itself on its first frame
    auto* effect = first->GetComponent<EffectAutoDestroy>();
    ASSERT_TRUE(effect);
    // Burst decides the length: 0.2 delay + 0.4 lifetime = 0.6, against 0.5 for Spray. Idle loops
    // for 9 s but emits nothing, so it neither lengthens the effect nor makes it count as looping.
    EXPECT_NEAR(effect->playLength(), 0.6f, 1e-5f);
    EXPECT_TRUE(first->transform().Find("Burst")->gameObject()->GetComponent<game::EffectAutoDestroyItem>());

    // One second is well past the 0.6 s play length, so both objects have switched themselves off
    // and moved from the in-use count to the idle count.
    StepSeconds(1.0);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(m->InUseCount(kAtk), 0u);
    EXPECT_EQ(m->IdleCount(kAtk), 2u);

    // Oldest first, inside the call; shown again, it goes back again.
    GameObject* again = nullptr;
    Get(EffctType::ATK_Des, again);
    // No frame is stepped here: a pooled object reaches the callback before GetEffectByName
    // returns. With two idle objects, the one made first is taken.
    EXPECT_EQ(again, first);
    EXPECT_EQ(m->IdleCount(kAtk), 1u);
    // Showing the object and restarting its systems gives it a second full run, after which the
    // idle count climbs from 1 back to 2.
    again->SetActive(true);
    m->PlayEff(again);
    StepSeconds(1.0);
    EXPECT_FALSE(again->activeSelf());
    EXPECT_EQ(m->IdleCount(kAtk), 2u);
}

TEST_F(EffectManagerTest, ALoopingEffectIsNeverReturnedByItself) {
    EffectManager* m = EffectManager::instance();
    const std::string column = EffectManager::AddressOf(EffctType::Column);
    GameObject* go = nullptr;
    Get(EffctType::Column, go);
    StepFrames(2);
    ASSERT_TRUE(go);
    // Ten times the Pillar's 1 s duration, so an effect timed by duration alone would have ended
    // long before.
    StepSeconds(10.0);
    EXPECT_TRUE(go->activeSelf());
    // A play length of -1 marks an effect with no end of its own.
    EXPECT_EQ(go->GetComponent<EffectAutoDestroy>()->playLength(), -1.0f);
    EXPECT_EQ(m->IdleCount(column), 0u);
    // Put away by its user, it is pooled.
    go->SetActive(false);
    EXPECT_EQ(m->IdleCount(column), 1u);
}

TEST_F(EffectManagerTest, DestroyedEffectsAreForgottenAndANewOneIsMade) {
    EffectManager* m = EffectManager::instance();
    GameObject* go = nullptr;
    Get(EffctType::ATK_Des, go);
    StepFrames(2);
    ASSERT_TRUE(go);
    go->SetActive(false);
    ASSERT_EQ(m->IdleCount(kAtk), 1u);
    // The object is destroyed while it lies in the pool. After a frame the idle count must no
    // longer include it, or the next request would be handed a dead object.
    GameObject::Destroy(go);
    StepFrames(1);
    EXPECT_EQ(m->IdleCount(kAtk), 0u);
    GameObject* fresh = nullptr;
    Get(EffctType::ATK_Des, fresh);
    EXPECT_FALSE(fresh);  // made anew, on a later frame
    StepFrames(2);
    EXPECT_TRUE(fresh);
}

TEST_F(EffectManagerTest, MissingAssetsAndUnknownKindsShowNothing) {
    std::vector<std::string> lines;
    game::PlatformLog::SetSink([&](game::PlatformLogLevel, std::string_view line) { lines.emplace_back(line); });
    int calls = 0;
    // The fixture writes no prefab for CardNor, and 41 is cast in as a value without a name.
    // Neither request reaches its callback, but only the unknown kind leaves a log line, hence
    // exactly one.
    EffectManager::instance()->GetEffectByName(EffctType::CardNor, [&](GameObject*) { ++calls; });
    EffectManager::instance()->GetEffectByName(static_cast<EffctType>(41), [&](GameObject*) { ++calls; });
    StepFrames(3);
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("unknown effect kind 41"), std::string::npos) << lines[0];
}

TEST_F(EffectManagerTest, PlayEffRestartsTheActiveSystems) {
    GameObject* go = nullptr;
    Get(EffctType::ATK_Des, go);
    StepFrames(2);
    ASSERT_TRUE(go);
    auto* spray = go->transform().Find("Spray")->gameObject()->GetComponent<engine::ParticleSystem>();
    // 0.55 s lies between the end of Spray at 0.5 s and the end of the whole effect at 0.6 s, so
    // Spray has stopped while the object is still active and can be restarted.
    StepSeconds(0.55);
    ASSERT_FALSE(spray->isPlaying());
    EffectManager::instance()->PlayEff(go);
    EXPECT_TRUE(spray->isPlaying());
    EXPECT_EQ(spray->time(), 0.0f);
}

// Every kind has an effect that loads without faults and ends by itself, so every shown
// effect comes back to the pool.
TEST(ShippedEffects, EveryKindLoadsCleanlyAndEnds) {
    // This is a plain TEST without the fixture, so it does its own reset before and after.
    testing_support::ResetEverything();
    // The default catalogue makes the addresses resolve to the shipped prefabs instead of scratch
    // content.
    engine::Catalogue::Get().ResetToDefaults();
    game::LayerInfo::DefineGameLayers();  // as at boot: the spells' hit volumes sit on a game layer
    for (const auto& member : game::EnumNames<EffctType>::All()) {
        SCOPED_TRACE(std::string(member.name));
        const std::string address = EffectManager::AddressOf(member.value);
        auto prefab = engine::Catalogue::Get().GetPrefab(address);
        ASSERT_TRUE(prefab);
        std::vector<std::string> errors;
        engine::InstantiateOptions options;
        options.errors = &errors;
        GameObject* go = engine::Instantiate(*prefab, nullptr, options);
        ASSERT_TRUE(go);
        // errors.front() is evaluated only when the expectation fails, which means the list has an
        // entry.
        EXPECT_TRUE(errors.empty()) << errors.front();
        std::vector<engine::ParticleSystem*> systems;
        go->GetComponentsInChildren(systems, true);
        float longest = 0;
        for (auto* s : systems) {
            // Systems that emit nothing are left out, so they may loop or run long without holding
            // up the effect.
            if (!EffectAutoDestroy::Emits(*s)) continue;
            EXPECT_FALSE(s->looping);
            longest = std::max(longest, EffectAutoDestroy::PlayLength(*s));
        }
        // The lower bound also catches a prefab with no emitting system, for which longest stays
        // 0.
        EXPECT_GT(longest, 0.2f);
        EXPECT_LT(longest, 3.0f);
    }
    testing_support::ResetEverything();
}

}  // namespace
