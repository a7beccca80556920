#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/tween/Tween.hpp"

class BoxCollider2D;
class Renderer;

namespace game {

class BossExaController;

// Exa's beam: a sprite of adjustable width whose trigger follows it. It stops growing at the
// first mecha, Dra or ground it touches, hurting the mecha or Dra with Exa's damage, and
// flickers while it is on.
class BossExa_LaserController : public Behaviour {
 public:
  static constexpr float kBurstAbove = 0.4f;
  static constexpr float kFadeSeconds = 0.3f;
  static constexpr Vector2 kRestScale{1, 0.8f};

  Handle<BossExaController> bossExa;
  bool isCollision = false, isPlayer = false;
  Tween tween;  // the flicker
  Handle<Renderer> spriteRenderer;
  Handle<BoxCollider2D> boxCollider;
  float speedLighting = 0.2f, maxY = 1.2f;

  // The sprite's width, height kept; the trigger spans the same length from the origin.
  void SetWidth(float width);
  float width() const;

  void LightingLaser();
  void StopLighting();
  void ImpactEffect(Vector2 position);

  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;
};

}  // namespace game
