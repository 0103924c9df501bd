#include "app/Demo.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Catalogue.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Text.h"
#include "engine/render/UiDraw.h"

namespace app {
namespace {

constexpr const char* kScene = "Assets/UIKit/Res/Scenes/Scene1.lvscene";
constexpr const char* kAtlas = "Assets/UIKit/Res/UIDesign/MainUI.spriteatlas";

// The title and a coin counter over the battlefield, laid out on the 1080 x 1920 reference
// screen and scaled to the window.
class DemoOverlay : public engine::Behaviour {
public:
    void Awake() override { _atlas = engine::SpriteAtlas::Load(kAtlas); }

    void LateUpdate() override {
        using namespace engine;
        const float W = static_cast<float>(Camera::screenWidth()), H = static_cast<float>(Camera::screenHeight());
        const float k = W / 1080.0f;
        UiDrawList& ui = UiDrawList::Screen();

        // A soft dark band behind the title so it reads over the sky.
        ui.AddQuad({0, H - 250 * k, W, 250 * k}, UvRect::Full(), {0.05f, 0.08f, 0.14f, 0.45f}, nullptr, 0);
        ui.AddQuad({0, H - 262 * k, W, 12 * k}, UvRect::Full(), {0.95f, 0.78f, 0.3f, 0.9f}, nullptr, 0);

        TextStyle title;
        title.size = 118 * k;
        title.align = TextAlign::Center;
        title.verticalAlign = TextVerticalAlign::Middle;
        title.color = {0.1f, 0.1f, 0.16f, 0.6f};
        const Vector2 box{W, 250 * k};
        LayoutText("Spirewarden", title, box, _layout);
        ui.AddText(_layout, {4 * k, H - 250 * k - 5 * k}, Color::white(), 1);  // drop shadow
        title.color = Color::white();
        LayoutText("Spirewarden", title, box, _layout);
        ui.AddText(_layout, {0, H - 250 * k}, Color::white(), 2);

        // The purse: the coin icon on a rounded plate with the count beside it.
        const float plateW = 330 * k, plateH = 110 * k, plateX = 40 * k, plateY = H - 250 * k - 40 * k - plateH;
        if (const Sprite* plate = _atlas ? _atlas->Find("panel_dark") : nullptr)
            ui.AddNineSlice({plateX, plateY, plateW, plateH}, *plate, Color::white(), 3, nullptr, 0.8f * k);
        else
            ui.AddQuad({plateX, plateY, plateW, plateH}, UvRect::Full(), {0.1f, 0.12f, 0.2f, 0.7f}, nullptr, 3);
        if (const Sprite* coin = _atlas ? _atlas->Find("icon_coin") : nullptr)
            ui.AddSprite({plateX + 10 * k, plateY + 5 * k, 100 * k, 100 * k}, *coin, Color::white(), 4);
        TextStyle count;
        count.size = 64 * k;
        count.verticalAlign = TextVerticalAlign::Middle;
        count.sprites = _atlas.get();
        LayoutText("<color=#FFD34D>1 250</color>", count, {plateW - 130 * k, plateH}, _layout);
        ui.AddText(_layout, {plateX + 125 * k, plateY}, Color::white(), 4);
    }

private:
    std::shared_ptr<engine::SpriteAtlas> _atlas;
    engine::TextLayout _layout;
};

}  // namespace

void BuildDemoScene() {
    engine::World& world = engine::World::Get();
    // Made at once rather than through the asynchronous scene load, so that the very first
    // frame (and a screenshot taken on it) already shows the battlefield.
    std::shared_ptr<const engine::Prefab> scene = engine::Catalogue::Get().GetPrefab(kScene);
    if (scene && scene->isScene()) {
        world.SetActiveScene(world.CreateScene(scene->name(), kScene));
        engine::InstantiateScene(*scene);
    } else {
        engine::Log::Error("the first battlefield '{}' cannot be loaded", kScene);
    }
    engine::GameObject::Create("DemoOverlay")->AddComponent<DemoOverlay>();
}

}  // namespace app
