#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"

class Collider2D;

namespace game {

// What one of the mecha's attack colliders does to a creep or boss it touches.
struct HitOutcome {
  bool hit = false;        // false: the contact deals nothing
  float multiplier = 1;    // times the mecha's current damage
  std::string effectTag;   // pool tag of the effect the foe places at its hit point, "" none
  bool turned = false;     // the effect's first child gets a random whole turn
  bool hideShot = false;   // the shot's object is hidden (it stops at the foe)

  friend bool operator==(const HitOutcome&, const HitOutcome&) = default;
};

// The hit rule, as a table: for each mecha kind, what each attack tag does, with a row for every
// other tag. Zizur's shots count by their own kind whatever mecha is on the field. Creeps use
// Standard(); a boss form that weighs some attacks differently copies it and changes rows.
struct HitRuleTable {
  struct Row {
    std::string tag;  // "" matches any tag
    HitOutcome outcome;
  };
  struct Kind {
    int typeMecha = 0;
    std::vector<Row> rows;  // tried in order
  };

  // Zizur's shot tag and what its area skill and plain shot count.
  std::string zizurTag;
  HitOutcome zizurAreaSkill, zizurShot;
  std::vector<Kind> kinds;        // tried in order
  HitOutcome otherKinds;          // a mecha kind with no entry

  static const HitRuleTable& Standard();

  const HitOutcome& Decide(int typeMecha, std::string_view tag, bool zizurAreaAttack) const;
  // Changes the multiplier of a kind's row for a tag ("" for its any-other row); false when
  // there is no such row.
  bool SetMultiplier(int typeMecha, std::string_view tag, float multiplier);
};

// The hit rule at a contact with a creep or boss: a collider off the "BulletPlayer" layer deals
// nothing; otherwise the table decides for the mecha on the field, the effect is placed at
// hitPoint and the shot is hidden where the table says so. The multiplier, or nothing when the
// contact deals nothing.
std::optional<float> ResolveHit(Collider2D& other, Vector2 hitPoint, const HitRuleTable& table);

}  // namespace game
