#pragma once
// The store review prompt as the player sees it: a small dialog over every screen while the
// platform prompt waits for an answer, its two buttons answering it. The prompt can also be
// answered elsewhere (the console), so the dialog follows the prompt rather than its own clicks.
#include "engine/assets/Reflect.h"
#include "engine/core/ObjectRef.h"
#include "game/core/util/BaseBehaviour.h"

namespace engine::ui {
class Button;
}  // namespace engine::ui

namespace game {

class ReviewDialog : public BaseBehaviour {
public:
    static constexpr const char* kAddress = "Assets/UIKit/Res/Lvobjs/UI/ReviewUI.lvobj";
    /// Above every screen kind's drawing order, below a playing ad video.
    static constexpr int kSortingOrder = 9000;

    engine::ui::Button* ui_Rate = nullptr;
    engine::ui::Button* ui_Later = nullptr;

    /// Forgets a load begun in an emptied world (each start of the services calls it).
    static void Watch() { _loading = false; }
    /// A prompt is about to be launched: the dialog is loaded on the first one and kept.
    static void Expect();
    /// The dialog once loaded (tests, the console).
    static ReviewDialog* current() { return _current.Get(); }

    static void Reflect(engine::Reflector<ReviewDialog>& r);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnRate();
    void OnLater();
    void ShowDialog(bool shown);

    static inline engine::ObjectRef<ReviewDialog> _current;
    static inline bool _loading = false;
    engine::GameObject* _dialog = nullptr;
};

}  // namespace game
