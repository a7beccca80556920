#pragma once

namespace game {

// How the mecha arrives in a boss area (not the boss index): the Boss Room starts its test, the
// transforming boss appears, or the boss has already started itself.
enum class TypeBoss { BossRoom = 0, TransformBoss = 1, PlayerLike = 2 };

namespace BossStart {
// The start call of the boss the mecha has just reached (transition kind as TypeBoss), made after
// the teleport into the boss area and at the start of a boss test.
void OnArrival(int transitionKind);
}  // namespace BossStart

}  // namespace game
