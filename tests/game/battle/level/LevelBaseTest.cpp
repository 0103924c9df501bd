// The battle root's camera: the field of view follows the hero's reach on real time, only when
// it changes, and a shake lasts its real time whatever game time does.
#include <gtest/gtest.h>

#include "engine/camera/CameraRig.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/battle/level/CameraShake.h"
#include "game/core/config/developManager.h"
#include "tests/game/battle/level/BattleFixture.h"

namespace {

class LevelCameraTest : public battle_test::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        game::developBean row;
        row.ARA = 13.5f;
        battle_test::Fill<game::developManager>({row});
        engine::GameObject* cam = engine::GameObject::Create("Camera");
        rig = cam->AddComponent<engine::CameraRig>();
        rig->fieldOfView = 60;
        shake = cam->AddComponent<game::CameraShake>();
        shake->mRig = rig;
        level->mCamera = rig;
        engine::Time::SetTimeScale(0);  // the camera works on real time: a stopped game must not hold it
    }
    engine::CameraRig* rig = nullptr;
    game::CameraShake* shake = nullptr;
};

TEST_F(LevelCameraTest, FieldOfViewFollowsTheLongerReachOverOneRealSecond) {
    hero->mDataModel.ARA = 13.5f;
    hero->mDataModel.FRA = 0;
    level->CheckFov();
    EXPECT_FLOAT_EQ(level->fovTarget(), 65.0f);
    StepSeconds(0.5);
    EXPECT_NEAR(rig->fieldOfView, 62.5f, 0.3f);
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(rig->fieldOfView, 65.0f);

    level->CheckFov();
    EXPECT_FALSE(engine::Tweens::IsTweeningTarget(rig)) << "an unchanged reach started a new animation";

    hero->mDataModel.FRA = 16.0f;  // the damage field reaches further than the shots
    level->CheckFov();
    EXPECT_FLOAT_EQ(level->fovTarget(), 65.0f + 2.5f * 1.1f);
    StepSeconds(1.1);
    EXPECT_FLOAT_EQ(rig->fieldOfView, 65.0f + 2.5f * 1.1f);
}

TEST_F(LevelCameraTest, AShakeRunsItsRealTimeThenStops) {
    level->mCamerashakeintensity = 2;
    level->mCamerashaketime = 0.5f;
    shake->ShakeCamera(level->mCamerashakeintensity, level->mCamerashaketime);
    EXPECT_FLOAT_EQ(rig->amplitudeGain, 2.0f);
    StepSeconds(0.4);
    EXPECT_FLOAT_EQ(rig->amplitudeGain, 2.0f);
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(rig->amplitudeGain, 0.0f);
}

}  // namespace
