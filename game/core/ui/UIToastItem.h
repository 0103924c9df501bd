#pragma once
// One toast: an optional icon and a line of text in a panel that fades as a whole.
#include <string>

#include "engine/math/Vector.h"
#include "game/core/ui/UIViewBase.h"

namespace engine {
struct Sprite;
}
namespace engine::ui {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

/// What a toast shows and where.
struct NoticeItem {
    std::string mNotice;
    const engine::Sprite* mIcon = nullptr;
    engine::Vector3 mLocalPos{};
};

class UIToastItem : public UIViewBase {
public:
    engine::ui::Image* ui_Icon = nullptr;
    engine::ui::Text* ui_Notices = nullptr;
    NoticeItem mitem;

    void Awake() override;
    /// Shows `item`: the icon at its native size (hidden without one), the text, the position.
    void SetItem(const NoticeItem& item);
    float alpha() const;
    void SetAlpha(float alpha);
    engine::ui::CanvasGroup* canvasGroup() const { return _canvasGroup; }

    static void Reflect(engine::Reflector<UIToastItem>& r);

private:
    engine::ui::CanvasGroup* _canvasGroup = nullptr;
};

}  // namespace game
