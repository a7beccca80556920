#pragma once
#include <array>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/tween/Tween.hpp"
#include "game/bosses/boss_room/BossRoomTypes.hpp"

class AudioSource;
class SkeletonAnimation;

namespace game {

// A spinning saw of the Boss Room: comes in to its own corner, runs round the room's loop with
// the other three, hurts and knocks back the mecha it touches, and after its attack time steps
// 5 units out from the edge it stands on, hides and ends its part of the turn.
class BossObject_SawController : public Behaviour {
 public:
  static constexpr float kComeInSeconds = 1, kGoOutSeconds = 1, kExitDistance = 5;
  static constexpr float kSpinTimeScale = 1.5f, kPush = 5;

  ObjectInfor objectInfor{TypeObjectBossRoom::Saw, 0};
  AreaBorn areaBorn = AreaBorn::Above;
  AudioClip ac_saw;
  Handle<AudioSource> audioSource_Saw;
  Handle<SkeletonAnimation> skeletonAnimation;
  std::string animRotation;
  float pathSpeed = 3, lapTime = 12;
  int roomSizeX = 12, roomSizeY = 6;
  std::array<Vector2, 4> arrayPointAppear{};  // the entry point of each side, by AreaBorn
  std::array<Vector2, 4> arrayPointRoot{};    // the loop's corners
  std::array<Vector2, 5> arrayPoint{};        // this saw's loop
  float damange = 25;
  float timeAttack = 1;  // between contact hits
  bool boolAttack = false, autoLoop = false;

  void StartAttack();
  void StopAttack();
  void Attack();
  void Sound_Audio_Saw();
  void Stop_Audio_Saw();
  // Where a saw stopped at `at` goes out to.
  Vector2 ExitPoint(Vector2 at) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;

 private:
  void Run();
  void GoOut();
  Routine LeaveTimer();
  Routine Ticks();

  Tween sequence_;
  RoutineHandle leave_, tick_;
};

}  // namespace game
