/*
 * Flips switches and keeps a group to one switch on. Clicks and calls from code meet in Set, which
 * stores the state, updates the graphic, has the group turn the others off and then raises the
 * event. The group writes the others' state directly instead of calling Set, so the rule against
 * switching off the last one does not get in its way. A toggle is in its group's list only while
 * enabled, which is why enabling, disabling and changing group all touch that list.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void Toggle::Awake() {
    Selectable::Awake();
    UpdateGraphic();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (mGroup) mGroup->Register(this);
    // A group keeps one toggle on: joining it on turns the others off.
    if (mGroup && mIsOn) mGroup->NotifyOn(this, false);
}

void Toggle::OnDisable() {
    if (mGroup) mGroup->Unregister(this);
    Selectable::OnDisable();
}

void Toggle::OnDestroy() { onValueChanged.Clear(); }

void Toggle::SetGroup(ToggleGroup* g) {
    if (mGroup == g) return;
    if (mGroup) mGroup->Unregister(this);
    mGroup = g;
    // A disabled toggle just remembers the group; OnEnable registers it later.
    if (mGroup && isActiveAndEnabled()) {
        mGroup->Register(this);
        if (mIsOn) mGroup->NotifyOn(this, true);
    }
}

void Toggle::SetGraphic(Graphic* g) {
    mGraphic = g;
    UpdateGraphic();
}

void Toggle::UpdateGraphic() {
    if (mGraphic) mGraphic->SetEnabled(mIsOn);
}

void Toggle::Set(bool on, bool notify) {
    if (mIsOn == on) return;
    // Inside a group that needs one on, the one on cannot be turned off by itself.
    if (!on && mGroup && mGroup->isActiveAndEnabled() && !mGroup->allowSwitchOff() && isActiveAndEnabled()) {
        bool otherOn = false;
        for (Toggle* t : mGroup->toggles()) otherOn = otherOn || (t != this && t->mIsOn);
        if (!otherOn) return;
    }
    // The state is stored before anyone is told. If A is on and B is pressed, A raises false while
    // B already reads as on, and B raises true last.
    mIsOn = on;
    UpdateGraphic();
    if (on && mGroup && isActiveAndEnabled()) mGroup->NotifyOn(this, notify);
    if (notify) onValueChanged.Raise(mIsOn);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::OnPointerClick(PointerEventData&) { Press(); }

bool Toggle::Press() {
    // True means the press was accepted, not that the state changed: Set may still refuse to turn
    // off the only toggle on in a group.
    if (!isActiveAndEnabled() || !IsInteractable()) return false;
    SetIsOn(!mIsOn);
    return true;
}

void Toggle::Reflect(Reflector<Toggle>& r) {
    r.Base<Selectable>()
        .Field("mIsOn", &Toggle::mIsOn)
        .Field("mGraphic", &Toggle::mGraphic)
        .Field("mGroup", &Toggle::mGroup);
}

// ---------------------------------------------------------------- groups

void ToggleGroup::Register(Toggle* t) {
    // Registering twice must leave one entry. The list keeps joining order, which decides what
    // FirstActiveToggle returns.
    if (std::find(_toggles.begin(), _toggles.end(), t) == _toggles.end()) _toggles.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) { std::erase(_toggles, t); }

void ToggleGroup::NotifyOn(Toggle* on, bool notify) {
    // Handlers raised here may add or remove toggles, so the loop uses an index and reads the size
    // again each turn; an iterator could be invalidated.
    for (size_t i = 0; i < _toggles.size(); ++i) {
        Toggle* t = _toggles[i];
        if (t == on || !t->mIsOn) continue;
        t->mIsOn = false;
        t->UpdateGraphic();
        if (notify) t->onValueChanged.Raise(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const { return FirstActiveToggle() != nullptr; }

Toggle* ToggleGroup::FirstActiveToggle() const {
    for (Toggle* t : _toggles)
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool keep = mAllowSwitchOff;
    // Switching off is allowed for the length of the loop, otherwise Set would refuse the last
    // toggle still on. The group's own setting is put back afterwards.
    mAllowSwitchOff = true;
    for (size_t i = 0; i < _toggles.size(); ++i) _toggles[i]->Set(false, notify);
    mAllowSwitchOff = keep;
}

void ToggleGroup::Reflect(Reflector<ToggleGroup>& r) { r.Field("mAllowSwitchOff", &ToggleGroup::mAllowSwitchOff); }

}  // namespace engine::ui

SW_COMPONENT(engine::ui::Toggle)
SW_COMPONENT(engine::ui::ToggleGroup)
