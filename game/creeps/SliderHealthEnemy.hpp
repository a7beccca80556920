#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/tween/Tween.hpp"

class Renderer;

namespace game {

// A creep's health bar over its body: shown at full opacity when the creep is hit, then faded
// out. The bar is drawn by two renderers in the world; its opacity stands for the whole bar.
class SliderHealthEnemy : public Behaviour {
 public:
  static constexpr float kFadeSeconds = 0.5f;

  Handle<Renderer> background;
  Handle<Renderer> sliderderHealth;  // the fill, shortened from the right
  float barWidth = 1;                // world units of a full bar

  float alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  float fill() const { return fill_; }
  void SetFill(float fill);

  // Fill, full opacity, a fade to nothing over 0.5 s, then the bar's object is hidden.
  void ShowHealth(float percent);
  // How a creep shows a hit: any fade under way starts again from full opacity with the new fill.
  void Refresh(float percent, float fadeSeconds = kFadeSeconds);

  void Awake() override;

 private:
  void StartFade(float seconds, bool hideAtEnd);

  float alpha_ = 0;
  float fill_ = 1;
  Tween fade_;
};

}  // namespace game
