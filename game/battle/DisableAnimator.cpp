/*
 * Hands the hiding to the battle pool's timer at every enabling.
 */
#include "game/battle/DisableAnimator.hpp"

#include "game/battle/BattlePool.hpp"

namespace game {

void DisableAnimator::OnEnable() {
  BattlePool::HideAfter(*this, timeDisable);
}

}  // namespace game
