#pragma once
// The damage-number layer over the battle: a floating number for every hit an enemy takes,
// from a pool of numbers that are reused once their animation ends.
#include <any>
#include <vector>

#include "game/core/ui/UIBase.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

class DamageItem;
struct CharacterAttackInfo;

class DamageUI : public UIBase {
public:
    /// The number template (inactive).
    DamageItem* mDefaultItem = nullptr;
    /// The part of the screen the numbers stay in (below the HUD's top band); the whole layer
    /// when not set.
    engine::ui::RectTransform* mPlayArea = nullptr;
    std::vector<DamageItem*> _onUseItems;
    std::vector<DamageItem*> _freeItems;

    static constexpr const char* EventDataLocalPosKey = "localPos";
    static constexpr const char* EventDataDamageKey = "damage";
    static constexpr const char* EventDataParentKey = "parent";
    static constexpr const char* EventDataFontTypeKey = "FontType";

    /// Shows a hit (the world position is carried into this layer's canvas).
    void OnShowItem(const CharacterAttackInfo& data);
    /// A number whose animation ended goes back to the free list.
    void OnDamageItemShowEnd(DamageItem* item);

    void Awake() override;
    void OnDestroy() override;
    void OnOpen(UIType _type, std::any userData) override;
    static void Reflect(engine::Reflector<DamageUI>& r);

private:
    DamageItem* getFreeItem();
};

}  // namespace game
