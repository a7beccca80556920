/*
 * Fills the label with a number or a ready-made string and books its own hiding whenever it is
 * enabled; without a live label the text is dropped.
 */
#include "game/battle/HealthSub.hpp"

#include <charconv>

#include "engine/core/GameObject.hpp"
#include "engine/core/Renderer.hpp"
#include "game/battle/BattlePool.hpp"

namespace game {

void HealthSub::OnEnable() {
  BattlePool::HideAfter(*this, kShowSeconds);
}

void HealthSub::Asign(float dame) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, dame);
  AsignString(std::string(buffer, result.ptr));
}

void HealthSub::AsignString(const std::string& text) {
  if (Renderer* label = txtHealth.Get()) label->label = text;
}

}  // namespace game
