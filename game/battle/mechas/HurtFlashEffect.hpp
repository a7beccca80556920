#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

class Renderer;

namespace game {

// Makes a skeleton body flash in a fill colour when it is hit. Works on its own renderer's fill
// colour and phase, so the look of other bodies is untouched.
class HurtFlashEffect : public Behaviour {
 public:
  static constexpr int DefaultFlashCount = 3;

  int flashCount = DefaultFlashCount;
  Color flashColor = Color::White();
  float interval = 1.0f / 60.0f;  // fill on, then off, this long in each flash
  std::string fillPhaseProperty = "_FillPhase";
  std::string fillColorProperty = "_FillColor";

  // Starts a flash; one already running goes on beside it.
  void Flash();
  // Removes any fill at once (a pooled body shown again).
  void SetNormal();
  // Stops the routine of the last flash, if any.
  void StopCorountine();

 private:
  Routine FlashRoutine();
  Renderer* MeshRenderer();

  Handle<Renderer> meshRenderer;
  RoutineHandle ie_Flash;
};

}  // namespace game
