/*
 * Checks the rules that decide hits, theme bonuses and loot by calling them directly, with no
 * battle running. The hit and bonus tests walk tables of cases, and a failing row prints its
 * inputs. The loot tests feed a seeded random engine through a loop over draw numbers, first
 * counting what one full round gives and then collecting the lowest and highest amount of each
 * type over many rounds.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "game/creeps/CreepRules.hpp"
#include "game/creeps/HitRule.hpp"
#include "game/data/TypeTile.hpp"

using game::HitOutcome;
using game::HitRuleTable;
namespace CreepRules = game::CreepRules;

namespace {

// Kinds as the hit table takes them. Kind 0 in the cases below is none of these and still takes a
// plain hit of 1.
constexpr int kVuzur = 1, kDorizav = 2, kVod = 3, kZizur = 4, kGladian = 5, kVertia = 6;

TEST(HitRule, TheMultiplierAndEffectComeFromTheTagAndTheMechaOnTheField) {
  struct Case {
    int kind;
    const char* tag;
    bool zizurArea;
    HitOutcome expected;
  };
  const HitOutcome none{};
  // One tag can weigh differently by kind: HitBoxSkillVuzur counts 6 times for Vuzur but once for
  // Dorizav, while Vuzur ignores SkillStryker altogether. For BulletZizur the third input decides
  // instead: 8 with it set and 1 without.
  const Case cases[] = {
      {kVuzur, "HitBoxSkillVuzur", false, {true, 6, "", false, false}},
      {kVuzur, "BulletPlayer", false, {true, 1, "FXVuzur", true, true}},
      {kVuzur, "SkillStryker", false, none},
      {kVuzur, "HitBoxVodBoom", false, none},
      {kDorizav, "SkillStryker", false, {true, 3, "", false, false}},
      {kDorizav, "ComboStryker", false, {true, 1, "FXStryker", true, false}},
      {kDorizav, "HitBoxSkillVuzur", false, {true, 1, "FXStryker", true, false}},
      {kGladian, "anything", false, {true, 1, "FXGladian", true, false}},
      {kVod, "HitBoxVodBoom", false, {true, 4, "", false, false}},
      {kVod, "BulletVod", false, {true, 1, "FXVod", false, true}},
      {kVod, "BulletPlayer", false, none},
      {kZizur, "anything", false, {true, 1, "", false, false}},
      {kVertia, "HitBoxVodBoom", false, {true, 1, "", false, false}},
      {0, "BulletPlayer", false, {true, 1, "", false, false}},
      // Zizur's shots count by their own kind, whatever mecha is on the field.
      {kVuzur, "BulletZizur", true, {true, 8, "", false, false}},
      {kVod, "BulletZizur", false, {true, 1, "", false, false}},
      {kZizur, "BulletZizur", true, {true, 8, "", false, false}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HitRuleTable::Standard().Decide(c.kind, c.tag, c.zizurArea), c.expected)
        << "kind " << c.kind << " tag " << c.tag;
}

TEST(HitRule, AFormCanWeighAnAttackDifferently) {
  // The change goes into a copy. The last check asks Standard again and must still get 6, so one
  // form's rows cannot leak into the shared table.
  HitRuleTable table = HitRuleTable::Standard();
  EXPECT_TRUE(table.SetMultiplier(kVuzur, "HitBoxSkillVuzur", 2));
  EXPECT_FALSE(table.SetMultiplier(kZizur, "BulletPlayer", 2)) << "Zizur has no rows of its own";
  EXPECT_FLOAT_EQ(table.Decide(kVuzur, "HitBoxSkillVuzur", false).multiplier, 2);
  EXPECT_FLOAT_EQ(HitRuleTable::Standard().Decide(kVuzur, "HitBoxSkillVuzur", false).multiplier, 6);
}

TEST(CreepRules, OnlyAFrozenBaseGivesItsCreepsAThemeBonus) {
  struct Case {
    int mode, theme, tile;
    float bonus;
  };
  // Above 1 only for theme 1 in modes 0 and 1: tiles 22, 40, 41 and 19 get 15 percent, tiles 38,
  // 23 and 11 get 10.
  const Case cases[] = {
      {0, 1, 22, 1.15f},  // ground turret on a raided frozen base
      {1, 1, 22, 1.15f},  // the own frozen base's verification run
      {0, 1, 40, 1.15f}, {0, 1, 41, 1.15f}, {0, 1, 19, 1.15f}, {0, 1, 38, 1.10f},  // moon defender
      {0, 1, 23, 1.10f}, {0, 1, 11, 1.10f}, {0, 0, 22, 1},     {0, 2, 40, 1},
      {1, 3, 22, 1},     {1, 4, 22, 1},     {2, 1, 22, 1},  // campaign levels have no bonus
      {4, 1, 22, 1},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(CreepRules::ThemeBonus(c.mode, c.theme, c.tile), c.bonus)
        << "mode " << c.mode << " theme " << c.theme << " tile " << c.tile;
}

TEST(CreepRules, TheLootOfAHundredAndFiftyDraws) {
  std::mt19937 rng(7);
  std::map<int, int> byType;
  int nothing = 0;
  for (int r = 0; r < CreepRules::kLootDraws; ++r) {
    const auto drop = CreepRules::LootOf(r, 60, rng);
    if (!drop) {
      ++nothing;
      continue;
    }
    // Types 3 and up are experience items and share one bucket, so a drop of type 5 counts under
    // 3.
    ++byType[drop->type >= 3 ? 3 : drop->type];
  }
  // The five counts add up to 150, one result for each draw: 9 + 49 + 19 + 19 + 54.
  EXPECT_EQ(byType[1], 9);
  EXPECT_EQ(byType[0], 49);
  EXPECT_EQ(byType[2], 19);
  EXPECT_EQ(byType[3], 19);
  EXPECT_EQ(nothing, 54);
}

TEST(CreepRules, ARaidOnALevelThreeDefenderDropsWithinItsBounds) {
  // b = 3 x 20: gems 1 to 4, gold 31 to 60, nano chips 21 to 60, one experience item of 3 to 5.
  std::mt19937 rng(11);
  std::map<int, std::pair<int, int>> seen;  // type -> lowest, highest amount
  for (int i = 0; i < 20000; ++i) {
    const auto drop = CreepRules::LootOf(i % CreepRules::kLootDraws, 60, rng);
    if (!drop) continue;
    // The first drop of a type sets both bounds to its own amount. A default pair of zeros would
    // leave the lowest stuck at 0.
    auto [it, fresh] = seen.try_emplace(drop->type, drop->amount, drop->amount);
    it->second.first = std::min(it->second.first, drop->amount);
    it->second.second = std::max(it->second.second, drop->amount);
  }
  using Range = std::pair<int, int>;
  // Equality asks that both ends really turn up, not just that amounts stay inside. A type that
  // never dropped would read as 0 and 0 here and fail.
  EXPECT_EQ(seen[1], (Range{1, 4}));
  EXPECT_EQ(seen[0], (Range{31, 60}));
  EXPECT_EQ(seen[2], (Range{21, 60}));
  for (int item : {3, 4, 5}) EXPECT_EQ(seen[item], (Range{1, 1})) << item;
}

}  // namespace
