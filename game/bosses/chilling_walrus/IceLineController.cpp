/*
 * Runs the ice line as one routine that sounds, appears, waits, melts and then hides its object,
 * while the trigger callback hurts the mecha independently of that sequence. The skeleton is
 * fetched again after each wait because it may be gone by then, and a missing one only skips its
 * animation.
 */
#include "game/bosses/chilling_walrus/IceLineController.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/bosses/SoundBossManager.hpp"
#include "game/bosses/chilling_walrus/DuriduduVaredoController.hpp"
#include "game/bosses/chilling_walrus/DuriduduVaredoRoomController.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

void IceLineController::AppearIceLine() {
  StartRoutine(DelayRun());
}

Routine IceLineController::DelayRun() {
  for (const AudioClip* clip : {&ac_Ice_1, &ac_Ice_2, &ac_Ice_3, &ac_Ice_4}) SoundBossManager::Play(*clip);
  for (const std::string* name : {&animAppear, &animIdle}) {
    SkeletonAnimation* skeleton = skeletonAnimation.Get();
    if (!skeleton) break;
    const Until done = WaitForComplete(skeleton->state().SetAnimation(0, *name, false));
    co_await done;
  }
  // The wait begins after the appear and idle animations have each played once: with timeExist 5
  // and two one-second animations, melting starts after 7 seconds.
  co_await Seconds(timeExist);
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
    const Until melted = WaitForComplete(skeleton->state().SetAnimation(0, animDisappear, false));
    co_await melted;
  }
  gameObject().SetActive(false);
}

void IceLineController::OnTriggerEnter2D(Collider2D& other) {
  if (!other.gameObject().CompareTag(ObjTag::player)) return;
  if (const DuriduduVaredoController* walrus = DuriduduVaredoRoomController::Walrus())
    DuriduduVaredoRoomController::HurtMecha(walrus->damage);
}

}  // namespace game
