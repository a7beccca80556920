/*
 * Draws a health bar by resizing one renderer and fading two. Both ways of showing a hit set the
 * fill first and then restart the shared fade; ShowHealth also activates the object before and
 * hides it after.
 */
#include "game/creeps/SliderHealthEnemy.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/tween/Tweens.hpp"

namespace game {

void SliderHealthEnemy::Awake() {
  SetAlpha(alpha_);
  SetFill(fill_);
}

void SliderHealthEnemy::SetAlpha(float alpha) {
  alpha_ = alpha;
  if (Renderer* back = background.Get()) back->color.a = alpha;
  if (Renderer* bar = sliderderHealth.Get()) bar->color.a = alpha;
}

void SliderHealthEnemy::SetFill(float fill) {
  fill_ = std::clamp(fill, 0.0f, 1.0f);
  if (Renderer* bar = sliderderHealth.Get()) {
    // Anchored at the left end of the bar.
    bar->size.x = barWidth * fill_;
    // With barWidth 1 and fill 0.25 the size is 0.25 and the offset -0.375, so the bar spans -0.5
    // to -0.25.
    bar->offset.x = -barWidth * (1 - fill_) / 2;
  }
}

void SliderHealthEnemy::StartFade(float seconds, bool hideAtEnd) {
  // Without this, an older fade would go on writing the same alpha.
  fade_.Kill();
  SetAlpha(1);
  fade_ = Tweens::Fade([this] { return alpha_; }, [this](float a) { SetAlpha(a); }, 0, seconds).SetTarget(*this);
  if (hideAtEnd) fade_.OnComplete([this] { gameObject().SetActive(false); });
}

void SliderHealthEnemy::ShowHealth(float percent) {
  gameObject().SetActive(true);
  SetFill(percent);
  StartFade(kFadeSeconds, true);
}

void SliderHealthEnemy::Refresh(float percent, float fadeSeconds) {
  SetFill(percent);
  StartFade(fadeSeconds, false);
}

}  // namespace game
