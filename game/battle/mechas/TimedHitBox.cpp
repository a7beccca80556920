#include "game/battle/mechas/TimedHitBox.hpp"

#include "engine/core/GameObject.hpp"
#include "game/frame/Master.hpp"

namespace game {

void TimedHitBox::OnEnable() {
  Master::WaitAndDo(
      seconds,
      [self = Handle<TimedHitBox>(this)] {
        if (TimedHitBox* box = self.Get()) box->gameObject().SetActive(false);
      },
      this);
}

}  // namespace game
