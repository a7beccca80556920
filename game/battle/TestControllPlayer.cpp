/*
 * Moves a test body by axes and touch, both only while a short ray downwards finds ground.
 */
#include "game/battle/TestControllPlayer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/ui/EventSystem.hpp"

namespace game {

void TestControllPlayer::Awake() {
  if (!rig) rig = GetComponent<Rigidbody2D>();
}

void TestControllPlayer::Update() {
  const EventSystem* events = EventSystem::Current();
  const bool touching = events && events->IsPointerDown(0);
  const bool touchedNow = touching && !wasTouching_;
  // Stored before the ground check, so a finger put down in the air and held does not trigger a
  // hop on landing.
  wasTouching_ = touching;
  const bool grounded = static_cast<bool>(Physics2D::Raycast(transform().position(), {0, -1}, kGroundRay, groundMask));
  if (!grounded) return;
  // A jumpForce of 2 gives a velocity of 1 forward and 2 up.
  if (touchedNow)
    if (Rigidbody2D* body = rig.Get()) body->SetVelocity({jumpForce * 0.5f, jumpForce});
  const Vector2 step{Input::GetAxisRaw("Horizontal"), Input::GetAxisRaw("Vertical")};
  transform().SetPosition(transform().position() + step * (kMoveSpeed * Time::fixedDeltaTime()));
}

}  // namespace game
