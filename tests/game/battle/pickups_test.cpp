/*
 * Lays pickups on the field and checks what touching them, waiting or ending the battle does to
 * the drop counters and the floating labels. It also covers the two small effects around a hit,
 * the text of a label and the flashing of a body, each in a bare world without a battle. Pickups
 * come from a pool, so one object can be shown more than once, and InitData() has to follow each
 * activation to start its lifetime afresh.
 */
#include "engine/core/Renderer.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "game/battle/BattlePool.hpp"
#include "game/battle/DropItem.hpp"
#include "game/battle/HealthSub.hpp"
#include "game/battle/mechas/HurtFlashEffect.hpp"
#include "tests/game/battle/BattleWorld.hpp"

using battle_fixture::BattleWorld;
using game::DropItem;
using game::GameManagers;

namespace {

class Pickups : public BattleWorld {
 protected:
  // A pickup laid as a creep's loot rule does it: from the pool, placed, shown, then filled.
  DropItem* Lay(Vector2 at, int type, int amount) {
    GameObject* object = game::BattlePool::Get(game::BattlePool::kDropItem);
    // The pool may have nothing to give, so callers assert on the result before using it.
    if (!object) return nullptr;
    object->transform().SetPosition(at);
    object->SetActive(true);
    auto* drop = object->GetComponent<DropItem>();
    drop->InitData(type, amount);
    return drop;
  }
  // Labels showing right now.
  std::vector<std::string> ShownLabels() {
    std::vector<game::HealthSub*> labels;
    world.engine().FindObjectsOfType(labels);
    std::vector<std::string> texts;
    for (auto* label : labels) texts.push_back(label->txtHealth->label);
    return texts;
  }
};

TEST_F(Pickups, TouchedPickupsCountOnceEvenWithTwoContactsInOneStep) {
  StartBattle();
  // A second body part of the mecha overlaps the same pickup in the same step.
  GameObject& arm = world.engine().CreateGameObject("Arm", &mecha()->transform());
  arm.SetTag("Player");
  arm.SetLayer(Layers::kPlayer);
  // The arm's box reaches from 0.65 to 1.65 above the mecha's origin, and the pickups are laid at
  // 0.8, where they overlap the arm and the body together.
  arm.transform().SetLocalPosition({0, 1.15f});
  auto& armBox = arm.AddComponent<BoxCollider2D>();
  armBox.SetSize({1, 1});
  world.Step();
  auto overlaps = [](Rect a, Rect b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  };

  // The kind and amount laid, then the counter that changes, by how much, and the label. Kind 4
  // adds 1 even for an amount of 25; a counter of -1 stands for a kind that changes nothing.
  const struct {
    int type, amount;
    int counter, added;
    std::string label;
  } cases[] = {{DropItem::kGold, 7, 0, 7, "+7"},
               {DropItem::kNanoChips, 3, 2, 3, "+3"},
               {4, 25, 4, 1, "+1"},
               {9, 5, -1, 0, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const std::vector<int> before = battle()->listDropInGames;
    DropItem* drop = Lay(position() + Vector2{0, 0.8f}, c.type, c.amount);
    ASSERT_NE(drop, nullptr);
    const Rect zone = drop->GetComponent<BoxCollider2D>()->bounds();
    ASSERT_TRUE(overlaps(zone, armBox.bounds()) &&
                overlaps(zone, mecha()->GetComponent<BoxCollider2D>()->bounds()));
    world.Step(2);
    EXPECT_FALSE(drop->gameObject().activeSelf()) << "collected";
    // The whole list is compared, so a pickup that also changed a different counter would be
    // noticed.
    std::vector<int> expected = before;
    if (c.counter >= 0) expected[c.counter] += c.added;
    EXPECT_EQ(battle()->listDropInGames, expected);
    const std::vector<std::string> labels = ShownLabels();
    if (c.label.empty())
      EXPECT_TRUE(labels.empty()) << "an unknown kind counts nothing";
    else
      EXPECT_EQ(labels, std::vector<std::string>{c.label});
    // Longer than a label stays, so the next case does not find this one's text.
    world.StepSeconds(1.6f);
    EXPECT_TRUE(ShownLabels().empty()) << "labels hide after 1.5 s";
  }
}

TEST_F(Pickups, UntouchedPickupsGoAfterFiveSecondsOrWhenTheBattleEnds) {
  Subscription tracked = GameManagers::OnPlayerSpawn.Subscribe([] {});
  StartBattle();
  DropItem* lying = Lay({-4, 3}, DropItem::kGems, 5);
  // Just under the 5 s lifetime; the next 0.2 s bring it to 5.1 s.
  world.StepSeconds(4.9f);
  EXPECT_TRUE(lying->gameObject().activeSelf());
  world.StepSeconds(0.2f);
  EXPECT_FALSE(lying->gameObject().activeSelf());
  EXPECT_EQ(battle()->listDropInGames[DropItem::kGems], 0);

  // Shown again from the pool, it starts its 5 s again.
  lying->gameObject().SetActive(true);
  lying->InitData(DropItem::kGems, 5);
  // Counted from the first showing, more than 8 s have passed, so the pickup is still there only
  // because its time began again.
  world.StepSeconds(3);
  EXPECT_TRUE(lying->gameObject().activeSelf());
  DropItem* again = Lay({-4, 4}, DropItem::kGold, 1);
  battle()->PlayerDeadFindMatch();
  EXPECT_FALSE(again->gameObject().activeSelf()) << "the end of the battle clears the field";
  EXPECT_FALSE(lying->gameObject().activeSelf());
}

TEST(HealthSubText, NumbersInTheirShortestForm) {
  TestWorld world;
  GameObject& object = world.engine().CreateGameObject("Label");
  auto& text = object.AddComponent<Renderer>();
  auto& label = object.AddComponent<game::HealthSub>();
  // Connected by hand, because the label is built here without the setup it has in a battle.
  label.txtHealth = &text;
  const struct {
    float value;
    const char* shown;
  } cases[] = {{7, "7"}, {7.5f, "7.5"}, {120, "120"}, {0, "0"}, {1234567, "1234567"}};
  for (const auto& c : cases) {
    label.Asign(c.value);
    EXPECT_EQ(text.label, c.shown);
  }
  // Text given as a string is shown as it is, markup included.
  label.AsignString("<color=red>MISS</color>");
  EXPECT_EQ(text.label, "<color=red>MISS</color>");
}

class HurtFlash : public ::testing::Test {
 protected:
  HurtFlash() {
    GameObject& object = world.engine().CreateGameObject("Body");
    renderer = &object.AddComponent<Renderer>();
    flash = &object.AddComponent<game::HurtFlashEffect>();
    flash->flashColor = Color::Red();
    // Lets the new components go through their first frame before a test calls Flash().
    world.Step();
  }
  // Fill phase frame by frame, starting with the frame of the call.
  std::string Frames(int count) {
    std::string seen;
    for (int i = 0; i < count; ++i) {
      // The phase is noted before the step, so the first character belongs to the frame in which
      // Flash() was called.
      seen += renderer->fillPhase > 0 ? '#' : '.';
      world.Step();
    }
    return seen;
  }
  TestWorld world;
  Renderer* renderer;
  game::HurtFlashEffect* flash;
};

TEST_F(HurtFlash, ThreeFlashesOneFrameOnOneFrameOff) {
  flash->Flash();
  EXPECT_EQ(renderer->fillColor, Color::Red());
  // Three filled frames with an empty one after each take six frames; the last two stay empty.
  EXPECT_EQ(Frames(8), "#.#.#...");
}

TEST_F(HurtFlash, OverlappingFlashesEndUnfilledAndCountsAreKept) {
  flash->Flash();
  world.Step();
  flash->Flash();
  // Long enough for both runs to finish, so a fill left over from the interrupted one would show
  // here.
  world.Step(12);
  EXPECT_EQ(renderer->fillPhase, 0);

  flash->flashCount = 0;
  flash->Flash();
  EXPECT_EQ(Frames(3), "...");
  // A count of zero means no flash at all, while a negative one is put back to 3 when Flash() is
  // called.
  flash->flashCount = -2;
  flash->Flash();
  EXPECT_EQ(flash->flashCount, 3);
  EXPECT_EQ(Frames(7), "#.#.#..");

  // Filled by hand to show that SetNormal() clears the fill and also turns its colour from red to
  // white.
  renderer->fillPhase = 1;
  flash->SetNormal();
  EXPECT_EQ(renderer->fillPhase, 0);
  EXPECT_EQ(renderer->fillColor, Color::White());
}

}  // namespace
