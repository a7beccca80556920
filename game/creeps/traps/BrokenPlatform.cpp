/*
 * Runs one break cycle as a routine: a contact starts it, both colliders go after timeBreak, and
 * after timeDelayAppear the platform fades in and turns solid again. isBreak stays set for the
 * whole cycle, so contacts in between start nothing. OnEnable puts back the whole, solid state.
 */
#include "game/creeps/traps/BrokenPlatform.hpp"

#include <algorithm>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "game/creeps/traps/TrapParts.hpp"

namespace game {

void BrokenPlatform::Awake() {
  fxSound = GetComponent<AudioSource>();
  skeletonAnimation = GetComponent<SkeletonAnimation>();
  boxCollider = GetComponent<BoxCollider2D>();
}

void BrokenPlatform::OnEnable() {
  // A platform hidden while breaking drops its break and comes back whole.
  isBreak = false;
  SetSolid(true);
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetColor(Color::White());
  TrapParts::Play(skeletonAnimation, 0, animIdle, true);
}

void BrokenPlatform::OnTriggerEnter2D(Collider2D& other) {
  if (isBreak || !TrapParts::IsMecha(other)) return;
  ActionBreak();
}

// Does not test isBreak itself; the caller does, as a call during a break would start a second
// routine beside the first.
void BrokenPlatform::ActionBreak() {
  isBreak = true;
  StartRoutine(Break());
}

Routine BrokenPlatform::Break() {
  co_await Seconds{timeBreak};
  TrapParts::PlaySound(fxSound, audioBroken);
  TrapParts::Play(skeletonAnimation, 0, animDisappear, false);
  SetSolid(false);
  co_await Seconds{timeDelayAppear};
  SkeletonAnimation* skeleton = skeletonAnimation.Get();
  // Fully transparent first; the loop then adds the frame time to the alpha, so the fade takes
  // about one second at any frame rate.
  if (skeleton) skeleton->SetColor({1, 1, 1, 0});
  for (float t = 0; t < 1;) {
    co_await NextFrame();
    t += Time::deltaTime();
    // The handle is read again after each wait, since the skeleton may be gone by then. The cap
    // matters on the last step: 0.99 + 0.03 gives 1, not 1.02.
    if ((skeleton = skeletonAnimation.Get())) skeleton->SetColor({1, 1, 1, std::min(t, 1.0f)});
  }
  // Cleared before the trigger comes back, so a mecha found inside it can start the next break.
  isBreak = false;
  SetSolid(true);
  TrapParts::Play(skeletonAnimation, 0, animAppear, false);
  TrapParts::Queue(skeletonAnimation, 0, animIdle, true);
}

void BrokenPlatform::SetSolid(bool solid) {
  if (BoxCollider2D* trigger = boxCollider.Get()) trigger->SetEnabled(solid);
  if (BoxCollider2D* under = boxUnderPlatform.Get()) under->SetEnabled(solid);
}

}  // namespace game
