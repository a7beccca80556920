/*
 * Turns a contact into a timed launch. Start fixes the direction once from the pad's rotation;
 * Launch then marks the mecha as springing, waits, sets its velocity and later takes the marks off
 * again. isPush turns away further contacts until the pad has rested.
 */
#include "game/creeps/traps/Springs.hpp"

#include <cmath>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/creeps/traps/TrapParts.hpp"
#include "game/frame/Master.hpp"

namespace game {

namespace {
constexpr float kQuarterTurn = 90;
}

void Springs::Start() {
  fxSound = GetComponent<AudioSource>();
  skeletonAnimation = GetComponent<SkeletonAnimation>();
  TrapParts::Play(skeletonAnimation, 0, idle, true);
  // The angle as it reads from 0 to 360 degrees, so a clockwise quarter turn points right.
  float degrees = std::fmod(transform().rotation(), 360.0f);
  // fmod keeps the sign, so -90 stays -90 and becomes 270 here, which makes rotate 3; 450 becomes
  // 90 and makes it 1.
  if (degrees < 0) degrees += 360;
  // Launch compares this for exact equality: a pad at 45 degrees gets 0.5 and matches no
  // direction.
  rotate = degrees / kQuarterTurn;
}

void Springs::CollisonWithPlayer(Collider2D& other) {
  if (isPush) return;
  // The controller must sit on the collider's own object, or there is no launch.
  PlayerController* mecha = other.gameObject().GetComponent<PlayerController>();
  if (!mecha) return;
  StartRoutine(Launch(mecha));
}

// Takes a handle and reads it again after each wait, because the mecha may be destroyed while the
// routine is suspended.
Routine Springs::Launch(Handle<PlayerController> mecha) {
  TrapParts::PlaySound(fxSound, springAudio);
  TrapParts::Play(skeletonAnimation, 0, push, false);
  isPush = true;
  if (PlayerController* body = mecha.Get()) body->isSpring = true;  // landing keeps the launch speed
  co_await waitPush;
  if (rotate == 0 || rotate == 2) {
    // Only the vertical speed is replaced; the mecha keeps its sideways motion.
    if (PlayerController* body = mecha.Get()) body->velocity.y = rotate == 0 ? kUpSpeed : -kUpSpeed;
    co_await waitPush;
    if (PlayerController* body = mecha.Get()) body->isSpring = false;
  } else if (rotate == 1 || rotate == 3) {
    if (PlayerController* body = mecha.Get()) {
      body->isFrezee = true;
      // Here the whole velocity is replaced. Both directions get the same lift of 3, and only x
      // changes sign.
      body->velocity = {rotate == 1 ? -kSideVelocity.x : kSideVelocity.x, kSideVelocity.y};
    }
    // Not awaited: the animations below are queued and the rest begins while the mecha is still
    // frozen.
    Master::WaitAndDo(
        kSideFreezeSeconds,
        [mecha] {
          if (PlayerController* body = mecha.Get()) {
            body->isFrezee = false;
            body->isSpring = false;
          }
        },
        this, true);
  } else {
    // Only quarter turns point somewhere; any other pad throws nothing and must not leave the
    // mecha unable to land.
    Log::Error("bounce pad ", gameObject().name(), ": rotation of ", rotate, " quarter turns; no launch");
    if (PlayerController* body = mecha.Get()) body->isSpring = false;
  }
  TrapParts::Queue(skeletonAnimation, 0, pushIdle, false);
  TrapParts::Queue(skeletonAnimation, 0, HoldBack, false);
  TrapParts::Queue(skeletonAnimation, 0, idle, true);
  // Counted from the first contact, a pad facing up or down is blocked for 0.1 + 0.1 + 1.4 = 1.6
  // s, one facing sideways for 0.1 + 1.4 = 1.5 s.
  co_await Seconds{kRestSeconds};
  isPush = false;
}

}  // namespace game
