/*
 * Presents the profile's highest scene: its name from the scene table, and its picture and
 * unlocked items from an unlock info asset. OnOpen picks the asset's address and starts the load,
 * and ShowInfo fills the screen when the text arrives. Because the load can finish late, _unlockId
 * records which scene the screen currently stands for, and an answer for another scene is dropped.
 * Item images are cloned from a template, kept in _items and reused on later openings.
 */
#include "game/ui/meta/UnLockNewUI.h"

#include <memory>

#include "engine/assets/Prefab.h"
#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRef.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/assets/AddressPathConfig.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/config/SceneinfoManager.h"
#include "game/core/profile/UserInfoManager.h"

namespace game {

// The template itself is never shown, only its clones.
void UnLockNewUI::Awake() {
    UIBase::Awake();
    if (mDefaultItem) mDefaultItem->gameObject()->SetActive(false);
}

void UnLockNewUI::OnOpen(UIType _type, std::any userData) {
    UIBase::OnOpen(_type, userData);
    const int32_t maxTheme = UserInfoManager::Instance()->_data.mMaxThemeId;
    // Set before the early return below, so a load still running for an earlier scene is dropped
    // even when this scene has no entry.
    _unlockId = maxTheme;
    const auto& scenes = SceneinfoManager::Instance()->GetAllData();
    // Scene ids count from 1 and table rows from 0, so scene 3 is row 2. An id outside the table
    // leaves the name text as it was.
    if (mNameText && maxTheme >= 1 && static_cast<size_t>(maxTheme) <= scenes.size())
        mNameText->SetText(scenes[static_cast<size_t>(maxTheme - 1)].Scene_name);
    // Scene 2 is entry 0 and scene 5 is entry 3. Scene 1 gives -1, which must be caught while the
    // number is signed; as size_t it would be huge.
    const int64_t entry = static_cast<int64_t>(maxTheme) - 2;
    if (entry < 0 || static_cast<size_t>(entry) >= mUnlockInfos.size()) {
        engine::Log::Error("UnLockNewUI: no unlock info for scene {} ({} entries, the first for scene 2)", maxTheme,
                           mUnlockInfos.size());
        return;
    }
    const std::string address = mUnlockInfos[static_cast<size_t>(entry)];
    // The callback holds a reference it can test, because the screen may be destroyed before the
    // asset arrives and a plain this would dangle.
    engine::ObjectRef<UnLockNewUI> self(this);
    AssetLoader::LoadAssetAsync<std::string>(address, [self, address, maxTheme](std::shared_ptr<const std::string> text) {
        UnLockNewUI* screen = self.Get();
        // Closed, or opened again for another scene, before the asset came.
        if (!screen || screen->_unlockId != maxTheme) return;
        if (!text) {
            engine::Log::Error("UnLockNewUI: the unlock info \"{}\" is missing", address);
            return;
        }
        std::vector<std::string> errors;
        screen->ShowInfo(SceneUnlockInfo::FromText(*text, address, errors));
    });
}

// Fills the icon and one image per unlocked item. The two parts are independent: without a
// template the icon is still set.
void UnLockNewUI::ShowInfo(const SceneUnlockInfo& info) {
    if (ui_Icon) AssetLoader::LoadSpriteAsync(ui_Icon, AddressPathConfig::MainTexturePath + "[" + info.mUnlcokIcon + "]");
    if (!mDefaultItem) return;
    for (size_t k = 0; k < info.mUnlockItems.size(); ++k) {
        // Grows the pool only when needed. After an opening with 3 items, one with 2 reuses clones
        // 0 and 1 and creates none.
        if (k >= _items.size()) {
            engine::GameObject* clone = engine::Instantiate(mDefaultItem->gameObject(), mDefaultItem->transform()->parent());
            _items.push_back(clone->GetComponent<engine::ui::Image>());
        }
        engine::ui::Image* item = _items[k];
        // Needed for both kinds: a new clone comes from an inactive template, and a reused one was
        // hidden by OnClose.
        item->gameObject()->SetActive(true);
        AssetLoader::LoadSpriteAsync(item, AddressPathConfig::MainTexturePath + "[" + info.mUnlockItems[k] + "]");
    }
}

// Hides the whole pool, since ShowInfo switches images on but never off; otherwise a shorter list
// would show leftovers from a longer one.
void UnLockNewUI::OnClose() {
    for (engine::ui::Image* item : _items)
        if (item) item->gameObject()->SetActive(false);
    UIBase::OnClose();
}

void UnLockNewUI::OnButtonClick(engine::ui::Button* item) {
    if (item == ui_Close) Close();
}

void UnLockNewUI::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) || engine::Input::GetKeyDown(engine::KeyCode::Back) ||
        engine::Input::GetKeyDown(engine::KeyCode::Return))
        Close();
}

void UnLockNewUI::Reflect(engine::Reflector<UnLockNewUI>& r) {
    r.Base<UIBase>()
        .Field("mDefaultItem", &UnLockNewUI::mDefaultItem)
        .Field("ui_Close", &UnLockNewUI::ui_Close)
        .Field("ui_Icon", &UnLockNewUI::ui_Icon)
        .Field("mNameText", &UnLockNewUI::mNameText)
        .Field("mUnlockInfos", &UnLockNewUI::mUnlockInfos);
}

}  // namespace game

SW_COMPONENT(game::UnLockNewUI)
