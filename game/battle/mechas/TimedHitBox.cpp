#include "game/battle/mechas/TimedHitBox.hpp"

#include "game/battle/BattlePool.hpp"

namespace game {

void TimedHitBox::OnEnable() {
  BattlePool::HideAfter(*this, seconds);
}

}  // namespace game
