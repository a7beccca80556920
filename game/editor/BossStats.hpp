#pragma once
#include <string>
#include <vector>

namespace game {

struct BossInformation;

// The numbers the base panel shows of one boss at one level (index = level minus one): the
// detail page's health and attack, the upgrade popup's attack and health, and its skill lines.
struct BossStats {
  struct Skill {
    const char* label;
    float value;
  };

  float detailHealth = 0;
  float detailAttack = 0;
  float upgradeAttack = 0;
  float upgradeHealth = 0;
  std::vector<Skill> skills;

  // The numbers of boss bossIndex at index; zeros (logged) when its level data is missing.
  static BossStats Of(const BossInformation& info, int bossIndex, int index);
  // A value as the panel prints it: 37.5, 120.
  static std::string Plain(float value);
};

}  // namespace game
