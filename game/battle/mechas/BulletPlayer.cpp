/*
 * Runs one flight of a reusable shot: enabling it starts the fade and the timer, and time or an
 * obstacle deactivates it.
 */
#include "game/battle/mechas/BulletPlayer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/battle/mechas/MechaShot.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

void BulletPlayer::Awake() {
  if (!spriteRendere) spriteRendere = GetComponent<Renderer>();
}

void BulletPlayer::OnEnable() {
  if (Renderer* sprite = spriteRendere.Get()) {
    // The last flight left the sprite faded, so full colour must return before the new fade.
    sprite->color = Color::White();
    Tweens::Fade(*sprite, kFadedAlpha, kLifeSeconds).SetEase(Ease::InExpo);
  }
  Master::WaitAndDo(
      kLifeSeconds,
      [self = Handle<BulletPlayer>(this)] {
        if (BulletPlayer* shot = self.Get()) shot->gameObject().SetActive(false);
      },
      this);
}

void BulletPlayer::OnTriggerEnter2D(Collider2D& other) {
  // Something else may have hidden the shot already; a late contact must not place a second
  // effect.
  if (!gameObject().activeInHierarchy()) return;
  const int layer = other.gameObject().layer();
  if (layer != Layers::kGround && layer != Layers::kShieldBorgBox) return;
  MechaShot::PlaceEffect(ObjTag::effectBulletVuzur, transform().position(), true);
  gameObject().SetActive(false);
}

}  // namespace game
