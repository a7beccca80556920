#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class Renderer;

namespace game {

// Draws its object only while some camera sees it.
class HideRenderObject : public Behaviour {
 public:
  Handle<Renderer> render;  // its own when not set

  void Awake() override;
  void OnBecameVisible() override;
  void OnBecameInvisible() override;
};

}  // namespace game
