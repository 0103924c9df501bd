#include "tests/support/EngineTest.h"

#include <vector>

namespace testing_support {
namespace {
std::vector<std::function<void()>>& Hooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
}  // namespace

void AddResetHook(std::function<void()> hook) { Hooks().push_back(std::move(hook)); }

void ResetEverything() {
    engine::World::Reset();
    for (auto& h : Hooks()) h();
}

}  // namespace testing_support
