#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"

class Collider2D;
class SkeletonAnimation;

namespace game {

class Enemy;
class PlayerController;

// Small pieces of behaviour that several creep kinds and their shots share.
namespace CreepActions {

// Seconds a touching creep waits before it can hurt the mecha again.
inline constexpr float kTouchLockSeconds = 0.3f;
// Of the mecha's aim points, the first five are where shots land.
inline constexpr int kHitPoints = 5;

// A reload counted down by frame durations, as the turrets do between attacks.
Routine CountDownFrames(float seconds);
// Clears the flag after seconds of game time (run it on the flag's owner).
Routine ClearAfter(bool& flag, float seconds);
// Runs action each time the skeleton raises the named animation event; ends with the host.
Subscription OnSkeletonEvent(const Behaviour& host, SkeletonAnimation* skeleton, std::string eventName,
                             std::function<void()> action);
// Contact damage of a creep body: a collider tagged "Player" staying in the creep's trigger hurts
// the tracked mecha by damage, at most once per lock, and never after the creep's death.
void TouchDamage(Enemy& creep, Collider2D& other, bool& isHitDame, float damage);
// A point of the mecha picked at random among its first aim points (its position without any).
Vector2 RandomHitPoint(const PlayerController& mecha);
// The mecha's first aim point, where aimed shots go.
Vector2 AimPoint(const PlayerController& mecha);
// The mecha on the field, or null.
PlayerController* MechaOnField();

}  // namespace CreepActions

}  // namespace game
