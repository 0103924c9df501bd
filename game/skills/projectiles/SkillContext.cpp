/*
 * Answers the weapons' questions about the hero, the game state and the sound setting by asking
 * the current level and the managers on each call, so nothing is cached between battles. Without a
 * level or a GameManager the answers are null or false.
 */
#include "game/skills/projectiles/SkillContext.h"

#include "engine/assets/Prefab.h"
#include "engine/audio/AudioSource.h"
#include "game/core/fx/SoundsManger.h"
#include "game/battle/hero/PlayerBase.h"
#include "game/battle/level/LevelBase.h"
#include "game/core/flow/GameManager.h"

namespace game {

PlayerBase* SkillContext::Hero() {
    LevelBase* level = LevelBase::Current();
    return level ? level->mPlayer : nullptr;
}

PlayerDamgaInfoModle* SkillContext::Stats() {
    PlayerBase* hero = Hero();
    // Points into the hero itself, so changes show at once and the pointer must not outlive the
    // hero.
    return hero ? &hero->mDataModel : nullptr;
}

bool SkillContext::IsPlaying() {
    if (!GameManager::HasInstance()) return false;
    GameManager* gm = GameManager::Instance();
    return gm->currentGameType() == GameType::Gameing && !gm->isPauseGame;
}

bool SkillContext::IsGameing() {
    return GameManager::HasInstance() && GameManager::Instance()->currentGameType() == GameType::Gameing;
}

bool SkillContext::IsEndingState() {
    if (!GameManager::HasInstance()) return false;
    const GameType t = GameManager::Instance()->currentGameType();
    return t == GameType::Main || t == GameType::GameFailure || t == GameType::GameSuccess;
}

// GameSuccess is left out, unlike in IsEndingState: Take still hands out a projectile then, and
// one that checks IsEndingState recycles itself on its next update.
bool SkillContext::IsNoLaunchState() {
    if (!GameManager::HasInstance()) return false;
    const GameType t = GameManager::Instance()->currentGameType();
    return t == GameType::Main || t == GameType::GameFailure;
}

engine::Transform* SkillContext::FlowRoot() {
    return GameManager::HasInstance() ? GameManager::Instance()->transform() : nullptr;
}

void SkillContext::PlaySound(engine::GameObject* go) {
    if (!go || !SoundsManger::HasInstance() || !SoundsManger::Instance()->EnableSound()) return;
    if (engine::AudioSource* source = go->GetComponent<engine::AudioSource>()) source->Play();
}

engine::GameObject* SkillContext::MakeCopy(engine::GameObject* original) {
    if (!original) return nullptr;
    engine::GameObject* copy = engine::Instantiate(original, FlowRoot());
    // Left inactive so that the copy does not act in the scene before it is launched.
    if (copy) copy->SetActive(false);
    return copy;
}

}  // namespace game
