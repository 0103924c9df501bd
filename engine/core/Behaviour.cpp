/*
 * Links a component to its surroundings: enabling goes through the World and routines through the
 * scheduler, with the owning object deciding what is possible.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Behaviour::~Behaviour() = default;

Transform* Behaviour::transform() const { return _gameObject ? &_gameObject->transform() : nullptr; }

void Behaviour::SetEnabled(bool value) {
    // Without an object, only the flag is stored.
    if (_gameObject)
        World::Get().SetComponentEnabled(*this, value);
    else
        _enabled = value;
}

bool Behaviour::isActiveAndEnabled() const { return _enabled && _gameObject && _gameObject->activeInHierarchy(); }

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    // A refused start returns an empty handle.
    if (!_gameObject || !_gameObject->activeInHierarchy() || _destroying) {
        Log::Warning("routine not started: object '{}' is inactive", _gameObject ? _gameObject->name() : "?");
        return {};
    }
    // Passing this as owner lets StopAllRoutines find the routine later.
    return RoutineScheduler::Get().Start(std::move(routine), this);
}

void Behaviour::StopRoutine(RoutineHandle handle) { RoutineScheduler::Get().Stop(handle); }

void Behaviour::StopAllRoutines() { RoutineScheduler::Get().StopAll(this); }

}  // namespace engine
