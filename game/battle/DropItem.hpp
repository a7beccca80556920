#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"

class Renderer;

namespace game {

// The pickup a killed creep leaves: touched by the mecha, it counts into the battle's pickup
// counters. Pooled; it hides itself when collected, 5 s after it was laid, or when the battle ends.
class DropItem : public Behaviour {
 public:
  static constexpr float kLifeSeconds = 5;
  static constexpr int kGold = 0, kGems = 1, kNanoChips = 2, kFirstExpItem = 3, kLastExpItem = 5;

  int currentType = 0;    // 0 gold, 1 gems, 2 nano chips, 3 to 5 the experience items
  int currentReward = 0;  // amount of gold, gems or nano chips; experience items count 1
  Handle<Renderer> sprRender;

  // Called right after the creep placed and showed it.
  void InitData(int type, int reward);

  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  void Collect();

  Subscription onBattleEnd_;
  int timesLaid_ = 0;
  bool collected_ = false;  // two contacts in one step count it once
};

}  // namespace game
