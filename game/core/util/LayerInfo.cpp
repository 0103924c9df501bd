#include "game/core/util/LayerInfo.h"

#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"

namespace game {
namespace {
struct Resolved {
    int Default, Ground, Player, Enemy, PlayerItem, PlayerBullet;
};

const Resolved& Get() {
    static const Resolved layers = [] {
        LayerInfo::DefineGameLayers();
        return Resolved{engine::Layers::NameToLayer("Default"), engine::Layers::NameToLayer("Ground"),
                        engine::Layers::NameToLayer("Player"), engine::Layers::NameToLayer("Enemy"),
                        engine::Layers::NameToLayer("PlayerItem"), engine::Layers::NameToLayer("PlayerBullet")};
    }();
    return layers;
}
}  // namespace

void LayerInfo::DefineGameLayers() {
    // Slots 8 and up are free for the game, as the engine keeps 0-7 for its own.
    if (engine::Layers::NameToLayer("Ground") < 0) engine::Layers::Define(8, "Ground");
    if (engine::Layers::NameToLayer("Player") < 0) engine::Layers::Define(9, "Player");
    if (engine::Layers::NameToLayer("Enemy") < 0) engine::Layers::Define(10, "Enemy");
    if (engine::Layers::NameToLayer("PlayerItem") < 0) engine::Layers::Define(11, "PlayerItem");
    if (engine::Layers::NameToLayer("PlayerBullet") < 0) engine::Layers::Define(12, "PlayerBullet");
    const int bullet = engine::Layers::NameToLayer("PlayerBullet");
    const int enemy = engine::Layers::NameToLayer("Enemy"), ground = engine::Layers::NameToLayer("Ground");
    for (int layer = 0; layer < engine::Layers::kCount; ++layer)
        engine::Physics::IgnoreLayerCollision(bullet, layer, layer != enemy && layer != ground);
    // Enemies react to the tower's volumes and the hero's weapons only; a crowd of them touching
    // each other or standing on the floor is not news.
    engine::Physics::IgnoreLayerCollision(enemy, enemy);
    engine::Physics::IgnoreLayerCollision(enemy, ground);
}

int LayerInfo::Default() { return Get().Default; }
int LayerInfo::Ground() { return Get().Ground; }
int LayerInfo::Player() { return Get().Player; }
int LayerInfo::Enemy() { return Get().Enemy; }
int LayerInfo::PlayerItem() { return Get().PlayerItem; }
int LayerInfo::PlayerBullet() { return Get().PlayerBullet; }

}  // namespace game
