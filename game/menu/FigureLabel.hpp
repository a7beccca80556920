#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class SkeletonAnimation;
class Text;

namespace game {

// Until the figures have art: names the skin a UI figure wears, under it.
class FigureLabel : public Behaviour {
 public:
  Handle<SkeletonAnimation> figure;
  Handle<Text> label;
  void LateUpdate() override;
};

}  // namespace game
