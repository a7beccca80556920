/*
 * Helpers for the room's objects: they look up the mecha and the damage for the room's level, fade
 * looping sounds and make straight moves.
 */
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/bosses/BossRules.hpp"
#include "game/bosses/boss_room/BossRoomController.hpp"
#include "game/bosses/boss_room/BossRoomTypes.hpp"

namespace game::BossRoomParts {

namespace {
constexpr float kFadeIn = 0.25f, kFadeOut = 0.05f;
}

PlayerController* Mecha() {
  return GameManagers::THIS ? GameManagers::THIS->player.Get() : nullptr;
}

// A missing manager or mecha counts as dead, so a false result also means that Mecha() is not
// null.
bool MechaDead() {
  const PlayerController* mecha = Mecha();
  return !mecha || mecha->isDeath;
}

void StartLoop(AudioSource* source, const AudioClip& clip) {
  if (!source) return;
  // The fade starts from the source's present volume, so a source already at 1 is heard in full at
  // once.
  Tweens::To([source] { return source->volume; }, [source](float v) { source->volume = v; }, 1, kFadeIn)
      .SetTarget(*source);
  source->clip = clip;
  source->loop = true;
  source->Play();
}

void StopLoop(AudioSource* source) {
  if (!source) return;
  // Stop waits for the end of the fade; stopping first would cut the sound off abruptly.
  Tweens::To([source] { return source->volume; }, [source](float v) { source->volume = v; }, 0, kFadeOut)
      .SetTarget(*source)
      .OnComplete([source] { source->Stop(); });
}

Tween MoveLinear(Transform& transform, Vector2 to, float seconds) {
  Tween move = Tweens::Move(transform, to, seconds);
  move.SetEase(Ease::Linear);
  return move;
}

float DamageAtLevel(const std::vector<float>& list, const char* what) {
  const BossRoomController* room = BossRoomController::THIS.Get();
  return room ? BossRules::AtLevel(list, room->bossRoomInfor.level, what) : 0;
}

}  // namespace game::BossRoomParts
