#include <gtest/gtest.h>

#include <set>

#include "engine/physics/CharacterMover2D.hpp"
#include "game/data/TypeTile.hpp"
#include "tests/game/battle/LevelWorld.hpp"

using level_fixture::LevelWorld;

namespace {

// A player who holds right and the attack, and jumps (twice) whenever the mecha stops, until the
// exit ends the level (or, at a world's last level, leads into the boss area). Between them the
// levels build every kind a base can hold but the moving platforms.
TEST_F(LevelWorld, EveryCampaignLevelCanBeWalkedFromItsStartToItsEnd) {
  std::set<int> built;
  for (int n = 0; n < 36; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    game::Master::intLevelEditCampaign = n;
    game::Master::IndexCampaignWorld = n / 9;
    db().characterManager.listCharacterTeam[0].CurrentHealth = 1e6f;
    StartBattle();
    for (int kind = static_cast<int>(game::TypeTile::Laser1); kind < game::kTypeTileCount; ++kind)
      if (!BuiltOfKind(kind).empty()) built.insert(kind);
    GameObject* exit = world.engine().FindWithTag(game::LevelTemplates::kEndTag);
    ASSERT_TRUE(exit && mecha());
    auto reached = [&] { return battle()->isWin || battle()->isMeetBoss; };
    world.Hold("Horizontal", 1);
    world.Press("Attack");
    float lastX = mecha()->transform().position().x;
    int stuck = 0, jumpIn = -1;
    for (int frame = 0; frame < 60 * 60 && !reached(); ++frame) {
      world.Step();
      const float x = mecha()->transform().position().x;
      stuck = x - lastX < 0.01f ? stuck + 1 : 0;
      lastX = x;
      if (stuck > 5 && mecha()->GetComponent<CharacterMover2D>()->collisions.below) {
        world.Tap("Jump");
        jumpIn = 18;  // the second jump near the top of the first
        stuck = 0;
      }
      if (jumpIn >= 0 && jumpIn-- == 0) world.Tap("Jump");
    }
    world.Hold("Horizontal", 0);
    world.Release("Attack");
    EXPECT_TRUE(reached()) << "stuck at " << mecha()->transform().position().x << ", the exit is at "
                           << exit->transform().position().x;
    EXPECT_EQ(battle()->isMeetBoss, n % 9 == 8) << "a world's last level leads to its boss";
  }
  for (int kind = static_cast<int>(game::TypeTile::Laser1); kind < game::kTypeTileCount; ++kind)
    if (kind != static_cast<int>(game::TypeTile::MovingLeftRight) &&
        kind != static_cast<int>(game::TypeTile::MovingTopDown))
      EXPECT_TRUE(built.count(kind)) << "kind " << kind << " stands in no campaign level";
}

}  // namespace
