#pragma once
// The hero's mana pool as the tower sees it. The pool itself comes with the spells and
// registers itself on the tower (PlayerBase::mManaCtrl); the tower only refills it when it
// starts and when a run restarts.
namespace game {

class PlayerMana {
public:
    virtual ~PlayerMana() = default;
    /// Fills the pool to its cap and restarts regeneration.
    virtual void ResetUserMana() = 0;
    /// The mana in the pool now.
    virtual float CurrentMana() const = 0;
};

}  // namespace game
