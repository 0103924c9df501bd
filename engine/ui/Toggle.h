#pragma once
// An on/off switch: a click flips it (within a group, turning one on turns the others off,
// and the one on stays on unless the group allows none). The graphic shows while it is on.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Graphic;
class ToggleGroup;

class Toggle final : public Selectable, public IPointerClickHandler {
public:
    /// Raised with the new state whenever it changes (not by SetIsOnWithoutNotify).
    Event<bool> onValueChanged;

    bool isOn() const { return mIsOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* group() const { return mGroup; }
    void SetGroup(ToggleGroup* g);
    Graphic* graphic() const { return mGraphic; }
    void SetGraphic(Graphic* g);

    void OnPointerClick(PointerEventData& e) override;
    /// Clicks it from code (the automation console); false when not active and interactable.
    bool Press();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    static void Reflect(Reflector<Toggle>& r);

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void UpdateGraphic();

    bool mIsOn = false;
    Graphic* mGraphic = nullptr;
    ToggleGroup* mGroup = nullptr;
};

class ToggleGroup final : public Behaviour {
public:
    bool allowSwitchOff() const { return mAllowSwitchOff; }
    void SetAllowSwitchOff(bool v) { mAllowSwitchOff = v; }
    bool AnyTogglesOn() const;
    Toggle* FirstActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);
    const std::vector<Toggle*>& toggles() const { return _toggles; }

    static void Reflect(Reflector<ToggleGroup>& r);

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyOn(Toggle* on, bool notify);

    bool mAllowSwitchOff = false;
    std::vector<Toggle*> _toggles;
};

}  // namespace engine::ui
