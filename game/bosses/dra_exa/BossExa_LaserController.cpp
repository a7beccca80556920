/*
 * Draws Exa's beam and reports what it touches. Exa's routine drives the width and starts and
 * stops the flicker, while the trigger callbacks set isCollision to halt the growth and isPlayer
 * to tell her that the mecha was met. Damage is taken from Exa at the moment of touch, and a touch
 * on the mecha or Dra also pops a burst from the pair's pool.
 */
#include "game/bosses/dra_exa/BossExa_LaserController.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/bosses/dra_exa/BossDraController.hpp"
#include "game/bosses/dra_exa/BossDraExaController.hpp"
#include "game/bosses/dra_exa/BossExaController.hpp"
#include "game/bosses/dra_exa/TwinImpacts.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

// The beam leaves its origin along the local -x axis; Exa turns it round when she faces right.
void BossExa_LaserController::SetWidth(float width) {
  if (Renderer* sprite = spriteRenderer.Get()) {
    sprite->size.x = width;
    // Moving the centre by half the width keeps the near end at the origin: width 4 has its centre
    // at -2 and covers -4 to 0. The box below uses the same numbers, so the picture and the
    // trigger agree.
    sprite->offset.x = -width / 2;
  }
  if (BoxCollider2D* box = boxCollider.Get()) {
    box->SetSize({width, box->size().y});
    box->SetOffset({-width / 2, 0});
  }
}

float BossExa_LaserController::width() const {
  const Renderer* sprite = spriteRenderer.Get();
  return sprite ? sprite->size.x : 0;
}

void BossExa_LaserController::LightingLaser() {
  const Vector2 scale = transform().localScale();
  tween = Tweens::Scale(transform(), Vector2{scale.x, maxY}, speedLighting)
              .SetEase(Ease::Flash)
              .SetLoops(-1, LoopType::Restart)
              .SetRealTime();
}

void BossExa_LaserController::StopLighting() {
  const Vector2 scale = transform().localScale();
  Tweens::Scale(transform(), Vector2{scale.x, 0}, kFadeSeconds)
      .SetEase(Ease::Linear)
      .SetRealTime()
      .OnComplete([this] {
        // The fade leaves the y scale at 0, so the rest scale is restored once the width is 0;
        // without it the next beam would start flat.
        tween.Kill();
        SetWidth(0);
        transform().SetLocalScale(kRestScale);
      });
}

void BossExa_LaserController::ImpactEffect(Vector2 position) {
  if (const BossDraExaController* pair = BossDraExaController::THIS.Get(); pair && pair->m_Laser_Impact_Pool)
    pair->m_Laser_Impact_Pool->Pop(position);
}

void BossExa_LaserController::OnTriggerEnter2D(Collider2D& other) {
  GameObject& hit = other.gameObject();
  BossExaController* exa = bossExa.Get();
  const float damage = exa ? exa->damage : 0;
  if (hit.CompareTag(ObjTag::player)) {
    isCollision = isPlayer = true;
    const Vector2 at = hit.transform().position();
    ImpactEffect({at.x, at.y + kBurstAbove});
    if (PlayerController* mecha = GameManagers::THIS ? GameManagers::THIS->player.Get() : nullptr)
      mecha->TakeDamage(damage);
  }
  if (hit.CompareTag(BossDraController::kTag)) {
    isCollision = true;
    // Dra is hurt through Exa's link to her twin. Without that link the burst still shows, at the
    // touched object, but no damage is dealt.
    BossController* dra = exa ? exa->bossOther.Get() : nullptr;
    const Vector2 at = dra ? dra->transform().position() : hit.transform().position();
    ImpactEffect({at.x, at.y + kBurstAbove});
    if (dra) dra->Damage(damage);
  }
  // Ground only stops the growth; it gets no burst and takes no damage.
  if (hit.layer() == Layers::kGround) isCollision = true;
}

void BossExa_LaserController::OnTriggerExit2D(Collider2D& other) {
  const GameObject& hit = other.gameObject();
  if (hit.CompareTag(ObjTag::player) || hit.CompareTag(BossDraController::kTag) ||
      hit.layer() == Layers::kGround)
    isCollision = isPlayer = false;
}

}  // namespace game
