/*
 * Hooks a listener onto the button found on the same object as the component wakes; without a
 * button it logs a warning and stays silent. The sound is looked up at press time, so a later
 * change of mClickAudio takes effect.
 */
#include "game/core/ui/ButtonAudioExtension.h"

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/fx/SoundsManger.h"
#include "game/core/util/PlatformLog.h"

namespace game {

void ButtonAudioExtension::Awake() {
    auto* button = gameObject()->GetComponent<engine::ui::Button>();
    if (!button) {
        PlatformLog::LogWarning("ButtonAudioExtension on '" + gameObject()->name() + "' has no button to listen to");
        return;
    }
    // The listener can outlive this component, so it holds a checked reference instead of `this`.
    engine::ObjectRef<ButtonAudioExtension> self(this);
    button->onClick.Add([self] {
        if (ButtonAudioExtension* extension = self.Get()) SoundsManger::Instance()->PlaySound(extension->mClickAudio);
    });
}

void ButtonAudioExtension::Reflect(engine::Reflector<ButtonAudioExtension>& r) {
    r.Field("mClickAudio", &ButtonAudioExtension::mClickAudio);
}

}  // namespace game

SW_COMPONENT(game::ButtonAudioExtension)
