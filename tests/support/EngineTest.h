#pragma once
// Test fixture that boots the engine headless: a fresh world on a virtual clock before each
// test, everything reset after it (world, routines, systems and every game singleton).
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/World.h"

namespace testing_support {

/// Extra resets run between tests (the game registers its singletons' resets here).
void AddResetHook(std::function<void()> hook);
void ResetEverything();

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { ResetEverything(); }
    void TearDown() override { ResetEverything(); }

    engine::World& world() { return engine::World::Get(); }
    void StepFrames(int frames, double dt = 1.0 / 60.0) { world().StepFrames(frames, dt); }
    void StepSeconds(double seconds, double dt = 1.0 / 60.0) { world().StepSeconds(seconds, dt); }
};

}  // namespace testing_support
