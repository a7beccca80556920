#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace game {

class BossVuvuRurovozController;
class BossVuvuRurovoz_Bomb_Pool;
class BossVuvuRurovoz_Destruction_Pool;
class BossVuvuRurovoz_Fire_Pool;
struct BossVuvuRurovoz;

// Vuvu Rurovoz's fight in the battle scene: it holds the boss, its level data and the pools of
// its bombs, pillars and ground fires; showing it shows the boss, which starts the fight.
class BossVuvuRurovozManager : public Behaviour {
 public:
  static constexpr int kBombCount = 2, kDestructionCount = 3, kFireCount = 3;

  static inline Handle<BossVuvuRurovozManager> THIS;

  Handle<BossVuvuRurovozController> bossVuvuRurovoz;
  const BossVuvuRurovoz* bossVuvuRurovozData = nullptr;
  std::string bombTemplate, destructionTemplate, fireTemplate;  // scene data
  BossVuvuRurovoz_Bomb_Pool* m_Bomb_Pool = nullptr;
  BossVuvuRurovoz_Destruction_Pool* m_Destruction_Pool = nullptr;
  BossVuvuRurovoz_Fire_Pool* m_Fire_Pool = nullptr;
  Handle<GameObject> posDefault;  // its y is the floor height of pillars and exploding bombs

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
};

}  // namespace game
