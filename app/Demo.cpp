#include "app/Demo.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace app {
namespace {
// A ring of markers circling the spire, each bobbing on its own routine.
class Orbiter : public engine::Behaviour {
public:
    float radius = 5, speed = 30, phase = 0;
    void Start() override { StartRoutine(Bob()); }
    void Update() override {
        phase += speed * engine::Time::deltaTime();
        float rad = phase * engine::Mathf::Deg2Rad;
        engine::Vector3 p = transform()->localPosition();
        transform()->SetLocalPosition({std::cos(rad) * radius, p.y, std::sin(rad) * radius});
    }

private:
    engine::Routine Bob() {
        for (bool up = true;; up = !up) {
            engine::Vector3 p = transform()->localPosition();
            transform()->SetLocalPosition({p.x, up ? 0.5f : 0.0f, p.z});
            co_await engine::Wait::Seconds(0.5f);
        }
    }
};
}  // namespace

void BuildDemoScene() {
    engine::GameObject* spire = engine::GameObject::Create("Spire");
    for (int i = 0; i < 24; ++i) {
        engine::GameObject* marker = engine::GameObject::Create("Marker", &spire->transform());
        auto* o = marker->AddComponent<Orbiter>();
        o->phase = i * 15.0f;
        o->radius = 4.0f + (i % 3);
    }
}

}  // namespace app
