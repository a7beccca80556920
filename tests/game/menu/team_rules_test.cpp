// The roster screen's team rules and the health it regains while the main screen is up.
#include <gtest/gtest.h>

#include <cmath>

#include "game/frame/PauseTimers.hpp"
#include "game/menu/TeamSelectManager.hpp"
#include "tests/game/data/RecordFixtures.hpp"
#include "tests/game/menu/MenuWorld.hpp"

using namespace game;

namespace {

struct Member {
  // The value becomes the mecha's IndexOfChooseManager.
  int slot;  // -1 in the list
  float health;
};

struct TeamRules : MenuWorld {
  void SetUp() override {
    MenuWorld::SetUp();
    EnterMainScreen(9);
    // A fatal failure in SetUp keeps the test body from running, so team() never dereferences a
    // null manager.
    ASSERT_NE(TeamSelectManager::THIS.Get(), nullptr);
  }
  TeamSelectManager& team() { return *TeamSelectManager::THIS.Get(); }
  int Lead() { return db().userData.IndexSelectedTeamManager; }

  // Vuzurs at level 1 with ObjectIds 10, 11, ... in the given order, and the lead; the screen rebuilt.
  void Roster(const std::vector<Member>& members, int lead) {
    auto& roster = db().characterManager.listCharacterTeam;
    roster.clear();
    for (std::size_t i = 0; i < members.size(); ++i) {
      // The ObjectId comes from the place in the list, not from the slot: in {{0, 50}, {-1, 50}}
      // the second entry is mecha 11 although it holds no slot.
      roster.push_back(fixtures::FreshMecha(10 + static_cast<int>(i), "1", members[i].slot, members[i].health));
    }
    // The lead is a slot index, not an ObjectId; -1 means that nobody leads.
    db().userData.IndexSelectedTeamManager = lead;
    db().characterManager.SortType = 3;  // no reordering, so ObjectIds keep their places
    team().sortType = 3;
  }
  ElementCharacter& Mecha(int objectId) { return *db().GetCharacterWithObjectID(objectId); }
  // Reads mecha 10 but serves for the others too, because Roster() builds them alike. Roster()
  // must run first, or there is no mecha 10 to read.
  float Max() { return static_cast<float>(*db().MaxHealthOf(Mecha(10))); }
  std::string Toast() { return bar().txtWarning.Get()->text; }
};

}  // namespace

TEST_F(TeamRules, TheLeadCheckPassesAtZeroHealthAndReplacesALeadBelowIt) {
  struct Case {
    const char* name;
    std::vector<Member> members;
    int lead;
    bool passes;
    int leadAfter;
  };
  const Case cases[] = {
      {"no team member", {{-1, 50}}, 0, false, -1},
      {"the only member at 0 health", {{0, 0}}, 0, true, 0},
      {"no lead chosen", {{1, 50}}, -1, true, -1},
      {"a lead below 0: the first member above 0 leads", {{1, -3}, {0, 0}, {2, 10}}, 1, true, 2},
      {"a lead below 0 and nobody above 0", {{1, -3}, {0, 0}, {2, 0}}, 1, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Roster(c.members, c.lead);
    EXPECT_EQ(team().CheckIsHaveCharacter(), c.passes);
    EXPECT_EQ(Lead(), c.leadAfter);
    // The manager keeps its own copy of the lead, which must agree with the user record in each
    // case, also when the lead becomes -1.
    EXPECT_EQ(team().indexSelectedFirt, c.leadAfter);
  }
}

TEST_F(TeamRules, TakingTheLeadOutMakesTheLowestRemainingSlotLeadAndTheLastMemberStays) {
  // With slot 1 taken out, 0 and 2 remain and 0 leads; with slot 0 taken out, 1 and 2 remain and 1
  // leads.
  for (const auto& [lead, next] : {std::pair{1, 0}, {2, 0}, {0, 1}}) {
    SCOPED_TRACE("lead " + std::to_string(lead));
    Roster({{0, 50}, {1, 50}, {2, 50}}, lead);
    team().InitUI();
    // The drag names an ObjectId. Slots and list places match in this roster, so 10 + lead is the
    // mecha that leads.
    team().idCharacterDrag = 10 + lead;
    team().DiMissCharacter();
    EXPECT_EQ(Mecha(10 + lead).IndexOfChooseManager, -1);
    EXPECT_EQ(Lead(), next);
    EXPECT_EQ(team().numberCharacterUse, 2);
    EXPECT_EQ(team().listIndexCharacterTeam.size(), 2u);
  }

  Roster({{0, 50}, {-1, 50}}, 0);
  team().InitUI();
  team().InitUI();
  EXPECT_EQ(team().listIndexCharacterTeam, std::vector<int>{0}) << "building twice keeps one entry per slot";
  team().idCharacterDrag = 10;
  team().DiMissCharacter();
  EXPECT_EQ(Mecha(10).IndexOfChooseManager, 0) << "the last member never leaves";
  EXPECT_EQ(Toast(), "you must select one or more character in team.");
}

TEST_F(TeamRules, AMechaEnteringASlotOrSwappingInBecomesTheLead) {
  Roster({{0, 50}, {-1, 50}, {-1, 50}}, 0);
  team().InitUI();
  team().idCharacterDrag = 11;
  // Slot 1 stays empty, so the slot list becomes {0, 2} with a gap rather than {0, 1}.
  team().ShowDropCharacterIn(2);
  EXPECT_EQ(Mecha(11).IndexOfChooseManager, 2);
  EXPECT_EQ(Lead(), 2);
  EXPECT_EQ(team().numberCharacterUse, 2);
  EXPECT_EQ(team().listIndexCharacterTeam, (std::vector<int>{0, 2}));

  team().idCharacterDrag = 12;
  // The argument is the occupied slot the dragged mecha lands on: 12 moves into slot 0 and 10
  // leaves it.
  team().Dismiss(0);
  EXPECT_EQ(Mecha(10).IndexOfChooseManager, -1) << "the occupant goes back to the list";
  EXPECT_EQ(Mecha(12).IndexOfChooseManager, 0);
  EXPECT_EQ(Lead(), 0);

  // Slots without a mecha change nothing.
  team().ClickChooseCharacter(1);
  // Mecha 12 holds slot 0 and mecha 11 slot 2, so the click on slot 1 finds nobody and the lead
  // stays where it was.
  EXPECT_EQ(Lead(), 0);
}

TEST_F(TeamRules, ALeadAboveItsMaximumHealthIsCutDownWhenShown) {
  Roster({{0, 50}, {1, 50}}, 0);
  team().InitUI();
  // Set after InitUI, so the excess is still there when the click shows this mecha.
  Mecha(11).CurrentHealth = Max() + 100;
  team().ClickChooseCharacter(1);
  EXPECT_EQ(Lead(), 1);
  EXPECT_EQ(Mecha(11).CurrentHealth, Max());
}

TEST_F(TeamRules, RegenerationPaysAFiftiethOfMaximumHealthPerThirtySecondsAndCountsTimeAway) {
  Roster({{0, 0}, {-1, 0}}, 0);
  team().InitUI();
  team().timeRegen = 0;
  // One period is 30 seconds; the extra half second lets the last tick fall inside the step
  // without reaching a second period.
  world.StepSeconds(30.5f);
  const float step = std::trunc(Max() / 50);
  ASSERT_GT(step, 0);
  EXPECT_EQ(Mecha(10).CurrentHealth, step);
  EXPECT_EQ(Mecha(11).CurrentHealth, step) << "every roster mecha, in the team or not";

  // 95 seconds in the background with 10 counted: the next tick pays 106 / 30 periods and keeps 16.
  Mecha(10).CurrentHealth = 0;
  team().timeRegen = 10;
  // The pause code adds to the manager's own counter through this pointer, so 10 + 95 gives 105
  // and the next tick makes it 106.
  ASSERT_EQ(PauseTimers::timeRegen, &team().timeRegen);
  *PauseTimers::timeRegen += 95;
  world.StepSeconds(1.05f);
  // The division is done in floats, so about 3.53 periods are paid instead of 3, and only the
  // resulting health is cut to a whole number.
  EXPECT_EQ(Mecha(10).CurrentHealth, std::trunc(106.0f / 30 * Max() / 50));
  EXPECT_NEAR(team().timeRegen, 17, 0.01) << "16 kept, and the step counts as a second";

  Mecha(11).CurrentHealth = Max() - 1;
  // One tick brings 29 to a full period. The mecha lacks 1 point and a step is at least 1, so the
  // cap decides the result.
  team().timeRegen = 29;
  world.StepSeconds(1.05f);
  EXPECT_EQ(Mecha(11).CurrentHealth, Max()) << "never above the maximum";
}

TEST_F(TeamRules, AShownTeamMemberWithoutHealthLeavesItsSlotAtARegenerationStep) {
  // Health lies far below 0, since a value just under it could be lifted above 0 by the same
  // regeneration step.
  Roster({{0, -1000}, {1, 50}}, 0);
  team().InitUI();
  std::vector<int> collected;
  // Locals are destroyed in reverse order, so the subscription goes before the vector its callback
  // refers to.
  Subscription s = TeamSelectManager::OnBackCollect.Subscribe([&](int id) { collected.push_back(id); });
  team().ClickUnit(10);
  team().timeRegen = 29;
  world.StepSeconds(1.05f);
  EXPECT_EQ(Mecha(10).IndexOfChooseManager, -1);
  EXPECT_EQ(collected, std::vector<int>{10});
  EXPECT_EQ(Lead(), 1) << "the lead moves to the member with health";
  EXPECT_EQ(team().numberCharacterUse, 1);
}
