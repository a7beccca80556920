/*
 * Rolls the snowball by setting its velocity each frame and casting a ray ahead for walls. Each
 * wall turns it and uses up one of its allowed contacts; once none is left, Update stops it, tells
 * the walrus that the skill is over and starts the break routine. Enabling the object restores the
 * count, the look and the sound, so the same snowball serves every throw.
 */
#include "game/bosses/chilling_walrus/SnowballController.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/bosses/SoundBossManager.hpp"
#include "game/bosses/chilling_walrus/DuriduduVaredoController.hpp"
#include "game/bosses/chilling_walrus/DuriduduVaredoRoomController.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

namespace {
DuriduduVaredoController* Walrus() {
  return DuriduduVaredoRoomController::Walrus();
}
}  // namespace

void SnowballController::Awake() {
  rg2d = GetComponent<Rigidbody2D>();
}

void SnowballController::OnEnable() {
  numberBoder_cur = numberBoder;
  isBreak = false;
  if (Renderer* sprite = spriteRenderer.Get()) {
    sprite->SetEnabled(true);
    sprite->color = Color::White();
  }
  if (SkeletonAnimation* effect = skeletonEffectBreak.Get()) effect->gameObject().SetActive(false);
  // The direction is copied from the walrus once per throw; later turns of the walrus do not steer
  // the ball.
  if (const DuriduduVaredoController* walrus = Walrus()) isFacingRight = walrus->isFacingRight;
  if (AudioSource* source = audioSource_loop.Get()) {
    source->clip = ac_Snowball_loop;
    source->loop = true;
    source->Play();
  }
}

void SnowballController::SetVelocity(Vector2 velocity) {
  if (Rigidbody2D* body = rg2d.Get()) body->SetVelocity(velocity);
}

void SnowballController::ZeroRotations() {
  transform().SetLocalRotation(0);
  if (SkeletonAnimation* effect = skeletonEffectBreak.Get()) effect->transform().SetLocalRotation(0);
}

void SnowballController::Update() {
  const GameObject* origin = positionRaycast.Get();
  const Vector2 from = origin ? origin->transform().position() : transform().position();
  raycastHit2D_Ground =
      Physics2D::Raycast(from, {isFacingRight ? 1.0f : -1.0f, 0}, raycastDistance, groundLayerMask);
  // This test comes before the wall count below, so the break starts one Update after the last
  // contact: 2 falls to 1 at the first wall and to 0 at the second, and the next frame ends the
  // roll.
  if (numberBoder_cur <= 0) {
    SetVelocity({});
    ZeroRotations();
    if (DuriduduVaredoController* walrus = Walrus()) walrus->isUse_Skill_Snowball = false;
    // Update keeps running while the break animation plays, and this flag stops it from starting
    // the routine again each frame.
    if (!isBreak) {
      isBreak = true;
      Hiden();
    }
  } else {
    SetVelocity(Vector2{isFacingRight ? 1.0f : -1.0f, 0} * (Time::deltaTime() * speed));
  }
  if (raycastHit2D_Ground) {
    SetVelocity({});
    Flip();
    --numberBoder_cur;
  }
}

// Negating the x scale mirrors the ball without resizing it: 0.8 becomes -0.8. The next Update
// casts its ray the new way.
void SnowballController::Flip() {
  isDirectionOld = isFacingRight;
  isFacingRight = !isFacingRight;
  Vector2 scale = transform().localScale();
  scale.x = -scale.x;
  transform().SetLocalScale(scale);
}

void SnowballController::Hiden() {
  if (AudioSource* source = audioSource_loop.Get()) {
    source->Stop();
    source->loop = false;
  }
  StartRoutine(DelayBreak());
}

Routine SnowballController::DelayBreak() {
  SetVelocity({});
  // Rolling may have turned the ball, so both rotations are cleared for the effect to play
  // upright.
  ZeroRotations();
  SkeletonAnimation* effect = skeletonEffectBreak.Get();
  // The effect object was switched off in OnEnable and has to be active before its animation is
  // set.
  if (effect) effect->gameObject().SetActive(true);
  if (Renderer* sprite = spriteRenderer.Get()) sprite->SetEnabled(false);
  SoundBossManager::Play(ac_SnowballImpact);
  if (effect) {
    effect->state().ClearTrack(0);
    const Until broken = WaitForComplete(effect->state().SetAnimation(0, animBreak, false));
    co_await broken;
    if (SkeletonAnimation* shown = skeletonEffectBreak.Get()) shown->gameObject().SetActive(false);
  }
  // Hiding comes last, after any effect has finished, and leaves the object ready for OnEnable to
  // reset.
  gameObject().SetActive(false);
}

void SnowballController::OnTriggerEnter2D(Collider2D& other) {
  if (!other.gameObject().CompareTag(ObjTag::player)) return;
  SoundBossManager::Play(ac_Snowballhit);
  if (const DuriduduVaredoController* walrus = Walrus()) DuriduduVaredoRoomController::HurtMecha(walrus->damage);
}

}  // namespace game
