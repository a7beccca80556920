/*
 * Asks the figure library for a figure for each renderer it collects, first on one instance of
 * every registered template, then in the running scene of seven boss fights. Both tests send their
 * misses through the same helper into a set of description lines, so a gap met many times is
 * reported once. The set is checked only at the end, which puts all gaps into one failure message
 * instead of stopping at the first.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/render/FigureLibrary.hpp"
#include "game/battle/BattleTemplates.hpp"
#include "game/battle/LoadMapComplete.hpp"
#include "game/frame/ObjectPooling.hpp"
#include "tests/game/bosses/BossWorld.hpp"

namespace {

// Whatever a player can meet in a fight is drawn as a figure, never as a labelled box.
class Figures : public boss_fixture::BossWorld {
 protected:
  // The names of every renderer under root that no figure draws.
  void CollectMissing(GameObject& root, std::set<std::string>& missing) {
    std::vector<Renderer*> renderers;
    root.GetComponentsInChildren(renderers, true);
    for (Renderer* r : renderers) {
      if (FigureLibrary::Get().For(*r)) continue;
      // KeysOf fills the slots as skeleton, object name and label, while the message prints the
      // object name first.
      std::string_view keys[3];
      FigureLibrary::KeysOf(*r, keys);
      std::ostringstream why;
      why << "object '" << keys[1] << "' skeleton '" << keys[0] << "' label '" << keys[2] << "' size "
          << r->size.x << "x" << r->size.y << " offset " << r->offset.x << "," << r->offset.y;
      // Size and offset belong to the text, so two misses with equal keys but different sizes stay
      // separate lines.
      missing.insert(why.str());
    }
  }

  std::string Join(const std::set<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += "\n  " + l;
    return out;
  }
};

// Every template the level builder, the pool and the team place on the field.
TEST_F(Figures, EveryTemplateTheGameRegistersHasAFigure) {
  StartBattle();
  std::set<std::string> names;
  const game::LoadMapComplete& built = *builder();
  for (const auto* list : {&built.tileMoon, &built.tileFrezee, &built.tilesFire, &built.tileJungle, &built.tileSpace,
                           &built.specialTile, &built.tilePlatformMoon, &built.tilePlatformFrezee,
                           &built.tilePlatformLarvar, &built.tilePlatformJungle, &built.tilePlatformSpace})
    for (const std::string& name : *list)
      if (!name.empty()) names.insert(name);
  for (const game::ObjectPool& item : world.engine().FindObjectOfType<game::ObjectPooling>(true)->items)
    names.insert(item.objectToPool);
  for (const std::string& name : game::BattleTemplates::MechaTemplateNames()) names.insert(name);
  // Without this floor, lists left unfilled would let the check below pass having tested almost
  // nothing.
  ASSERT_GT(names.size(), 100u);
  std::set<std::string> missing;
  for (const std::string& name : names) {
    GameObject* object = world.engine().Instantiate(name, {-500, -500});
    ASSERT_NE(object, nullptr) << name;
    CollectMissing(*object, missing);
  }
  EXPECT_TRUE(missing.empty()) << Join(missing);
}

TEST_F(Figures, EveryBossFightIsDrawnInFigures) {
  std::set<std::string> missing;
  for (int boss = 0; boss < 7; ++boss) {
    StartBossTest(boss);
    // Two seconds of play come first, so that whatever the fight has put into the scene by then is
    // inspected too.
    world.StepSeconds(2);
    for (GameObject* root : world.engine().roots()) CollectMissing(*root, missing);
  }
  EXPECT_TRUE(missing.empty()) << Join(missing);
}

}  // namespace
