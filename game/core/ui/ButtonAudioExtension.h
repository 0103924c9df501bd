#pragma once
// Plays a sound whenever its button is pressed.
#include "game/core/fx/AudioSourceType.h"
#include "game/core/util/BaseBehaviour.h"

namespace engine {
template <class T>
class Reflector;
}

namespace game {

class ButtonAudioExtension : public BaseBehaviour {
public:
    AudioSourceType mClickAudio = AudioSourceType::Button_Click;

    void Awake() override;

    static void Reflect(engine::Reflector<ButtonAudioExtension>& r);
};

}  // namespace game
