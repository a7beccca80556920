/*
 * Moves the camera just before a render and puts it back just after, so other code sees the
 * unshaken position between renders. Shake sets the strength and time on the current instance, and
 * the two camera subscriptions made in OnEnable do the rest.
 */
#include "game/battle/CameraShaker.hpp"

#include <cmath>
#include <random>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "game/creeps/CreepRules.hpp"

namespace game {

namespace {

Vector2 InsideUnitCircle() {
  std::uniform_real_distribution<float> unit(0, 1);
  // The square root spreads points evenly over the disc instead of crowding the centre: a draw of
  // 0.25 gives radius 0.5, which encloses a quarter of the area.
  const float radius = std::sqrt(unit(CreepRules::Random()));
  const float angle = unit(CreepRules::Random()) * 2 * Mathf::Pi;
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace

void CameraShaker::Shake(float amount, float time) {
  if (!s_Instance) return;
  s_Instance->m_ShakeIntensity = amount;
  s_Instance->m_SinceShakeTime = time;
}

void CameraShaker::OnEnable() {
  s_Instance = this;
  if (Camera* camera = GetComponent<Camera>()) {
    onPre_ = camera->onPreRender.Subscribe(*this, [this](Camera&) { PreRender(); });
    onPost_ = camera->onPostRender.Subscribe(*this, [this](Camera&) { PostRender(); });
  }
}

void CameraShaker::OnDisable() {
  onPre_.Reset();
  onPost_.Reset();
}

void CameraShaker::OnDestroy() {
  // A shaker enabled later may have taken the slot, and it must keep it.
  if (s_Instance == this) s_Instance = nullptr;
}

void CameraShaker::PreRender() {
  if (m_SinceShakeTime <= 0) return;
  lastOffset_ = InsideUnitCircle() * m_ShakeIntensity;
  transform().SetLocalPosition(transform().localPosition() + lastOffset_);
  offsetApplied_ = true;
}

void CameraShaker::PostRender() {
  if (!offsetApplied_) return;
  offsetApplied_ = false;
  // Subtracts the stored offset instead of restoring a saved position, so a move made during the
  // render survives.
  transform().SetLocalPosition(transform().localPosition() - lastOffset_);
  m_SinceShakeTime -= Time::deltaTime();
}

}  // namespace game
