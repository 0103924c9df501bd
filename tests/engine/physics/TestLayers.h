#pragma once
// The layers the physics tests put their bodies on.

namespace physics_test {
inline constexpr int kGround = 8, kEnemy = 9, kItem = 10;
}
