#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class RectTransform;

namespace game {

// Turns a loading indicator about the screen axis.
class LoadingCircle : public Behaviour {
 public:
  Handle<RectTransform> rectComponent;
  float rotateSpeed = 200;  // degrees per second of game time

  void Awake() override;
  void Update() override;
};

}  // namespace game
