#include "tests/support/EngineTest.h"

#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/analytics/AnalyticsStore.h"
#include "game/core/util/RandomUtil.h"
#include "game/core/util/SingletonRegistry.h"

namespace testing_support {
namespace {
// A function-local static, so hooks added during static initialisation find the list already
// built.
std::vector<std::function<void()>>& Hooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
}  // namespace

void AddResetHook(std::function<void()> hook) { Hooks().push_back(std::move(hook)); }

void ResetEverything() {
    // The analytics writer is a thread of its own: stopped here, it cannot still be writing
    // into a test's data folder while the test removes it.
    engine::AnalyticsStore::Get().Close();
    game::SingletonRegistry::ResetAll();
    engine::World::Reset();
    engine::Application::ResetForTests();
    game::RandomUtil::Reset();
    for (auto& h : Hooks()) h();
}

}  // namespace testing_support
