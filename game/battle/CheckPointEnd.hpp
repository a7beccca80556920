#pragma once
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "game/data/StringPlayerPrebs.hpp"

class Collider2D;

namespace game {

// The exit of a level. Reaching it wins an ordinary campaign level, verifies and saves the own
// base in its verification run, and otherwise leads the mecha into the boss area.
class CheckPointEnd : public Behaviour {
 public:
  static constexpr const char* kEditedBaseKey = StringPlayerPrebs::BuildingMapdata;
  static constexpr float kBossStartSeconds = 0.5f;
  static constexpr float kBossAreaSeconds = 300;

  std::vector<AudioClip> audioBoss;  // music by boss index 0 to 6

  void OnTriggerEnter2D(Collider2D& other) override;
  void BossComming(int bossMap, Collider2D& mecha);

 private:
  void VerifyBase();
  void EndCampaignLevel(Collider2D& mecha);
  void StartBoss(int bossMap);
  bool reached_ = false;  // one end per level
};

}  // namespace game
