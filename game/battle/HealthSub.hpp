#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class Renderer;

namespace game {

// The pooled floating label of damage numbers and collected amounts; it hides itself a while
// after it is shown.
class HealthSub : public Behaviour {
 public:
  static constexpr float kShowSeconds = 1.5f;

  Handle<Renderer> txtHealth;

  // A number in its shortest form ("7", "7.5").
  void Asign(float dame);
  void AsignString(const std::string& text);

  void OnEnable() override;
};

}  // namespace game
