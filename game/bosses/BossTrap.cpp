/*
 * Holds handles to the current mecha and keeps them up to date through two battle events, which
 * are subscribed in Start and released in OnDisable.
 */
#include "game/bosses/BossTrap.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

void BossTrap::FindPlayer() {
  GameObject* mecha = engine().FindWithTag(ObjTag::player);
  playerTransform = mecha;
  // With no tagged object in the scene both handles become null, so no link to the previous mecha
  // remains.
  playerController = mecha ? mecha->GetComponent<PlayerController>() : nullptr;
}

void BossTrap::Start() {
  if (playerController) return;
  if (GameManagers* battle = GameManagers::THIS) playerController = battle->player;
  playerTransform = engine().FindWithTag(ObjTag::player);
  onDeath_ = GameManagers::OnPlayerDeath.Subscribe(*this, [this] { findedPlayer = false; });
  onChange_ = GameManagers::OnChangePlayer.Subscribe(*this, [this] {
    FindPlayer();
    // A switch refreshes the handles but leaves findedPlayer false.
    findedPlayer = false;
  });
  findedPlayer = true;
}

void BossTrap::OnDisable() {
  onDeath_.Reset();
  onChange_.Reset();
}

}  // namespace game
