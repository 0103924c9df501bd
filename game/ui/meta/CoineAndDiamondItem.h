#pragma once
// One flying coin or gem icon: from where a reward appeared to its counter's icon along a
// curved path in 1.4 s of real time; the first icon of a reward carries the callback that
// credits it.
#include <functional>

#include "engine/assets/Reflect.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tweens.h"
#include "game/core/util/BaseBehaviour.h"

namespace engine::ui {
class Image;
}

namespace game {

class CoineAndDiamondFlyUI;

class CoineAndDiamondItem : public BaseBehaviour {
public:
    using EndCallBack = std::function<void(bool isCoine, float amount)>;

    engine::ui::Image* mTypeImge = nullptr;
    CoineAndDiamondFlyUI* mParent = nullptr;
    float _amount = 0;
    bool _isCoine = true;
    EndCallBack endCallBack;

    static constexpr float kFlySeconds = 1.4f;

    void BeginToFly(float count, bool isCoine, EndCallBack callBack);
    /// The point of the flight at t (0..1): the quadratic curve from p0 over p1 to p2.
    static engine::Vector3 Bezier(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float t);

    void OnDestroy() override;
    static void Reflect(engine::Reflector<CoineAndDiamondItem>& r);

private:
    void Land();
    engine::Tween _fly;
};

}  // namespace game
