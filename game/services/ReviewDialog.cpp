/*
 * Shows or hides a review dialog to match the platform prompt's state. Expect loads it once under
 * the UI root and stretches it over the screen; from then on Update polls the prompt. The buttons
 * only send an answer and never hide the dialog themselves, so the prompt's state stays the one
 * thing that decides.
 */
#include "game/services/ReviewDialog.h"

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/platform/review/ReviewPrompt.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/ui/UIManager.h"
#include "game/core/util/AutoLinkUtil.h"

namespace game {

void ReviewDialog::Expect() {
    // Without a UI manager there is nothing to attach the dialog to, so the call does nothing and
    // a later launch tries again.
    if (_current.Get() || _loading || !UIManager::HasInstance()) return;
    _loading = true;
    engine::Transform* parent = &UIManager::Instance()->uiroot->gameObject()->transform();
    AssetLoader::LoadObjectAndInit<ReviewDialog>(kAddress, parent, true, [](ReviewDialog* dialog) {
        // Cleared before the null test, so a failed load does not block the next one.
        _loading = false;
        if (!dialog) return;  // the loader has named what is missing
        _current = dialog;
        engine::GameObject* go = dialog->gameObject();
        engine::ui::RectTransform* rt = engine::ui::RectTransform::Ensure(go);
        // Corner anchors with zero offsets make the dialog fill its parent.
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetOffsetMin({0, 0});
        rt->SetOffsetMax({0, 0});
        auto* canvas = go->GetComponent<engine::ui::Canvas>();
        if (!canvas) canvas = go->AddComponent<engine::ui::Canvas>();
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(kSortingOrder);
        // The prompt may have been answered (or failed) while its dialog loaded.
        dialog->ShowDialog(engine::ReviewPrompt::Get().prompting());
    });
}

void ReviewDialog::Reflect(engine::Reflector<ReviewDialog>& r) {
    r.Field("ui_Rate", &ReviewDialog::ui_Rate).Field("ui_Later", &ReviewDialog::ui_Later);
}

void ReviewDialog::Awake() {
    AutoLinkUtil::AutoLinkUIProperties(this, "ui_");
    // Only this child is switched on and off, so the component's own object stays as it is and
    // Update can go on polling.
    if (engine::Transform* t = gameObject()->transform().Find("Dialog")) _dialog = t->gameObject();
    if (ui_Rate) ui_Rate->onClick.Add(this, &ReviewDialog::OnRate);
    if (ui_Later) ui_Later->onClick.Add(this, &ReviewDialog::OnLater);
}

void ReviewDialog::OnDestroy() {
    if (ui_Rate) ui_Rate->onClick.RemoveAll(this);
    if (ui_Later) ui_Later->onClick.RemoveAll(this);
}

void ReviewDialog::OnRate() { engine::ReviewPrompt::Get().Answer(true); }
void ReviewDialog::OnLater() { engine::ReviewPrompt::Get().Answer(false); }

void ReviewDialog::ShowDialog(bool shown) {
    // Runs on every update, so SetActive is called only on a change.
    if (_dialog && _dialog->activeSelf() != shown) _dialog->SetActive(shown);
}

void ReviewDialog::Update() { ShowDialog(engine::ReviewPrompt::Get().prompting()); }

}  // namespace game

SW_COMPONENT(game::ReviewDialog)
