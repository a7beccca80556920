/*
 * Opens and closes the mecha switch panel of a running battle and checks whom it offers, what it
 * does to the time scale and which mecha ends up on the field. StartWith must come first, since it
 * stores the team and starts the battle that holds the panel. ChangeMechaAnim then opens or closes
 * the panel in turn, and a slot's button or SelectedNewMecha makes the choice.
 */
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/battle/CanvasInformation.hpp"
#include "tests/game/battle/BattleWorld.hpp"

using battle_fixture::BattleWorld;
using game::CanvasInformation;

namespace {

class TeamPanel : public BattleWorld {
 protected:
  // Looked up on each call, so it finds the panel of the current battle even after StartWith has
  // run again within one test.
  CanvasInformation& panel() { return *world.engine().FindObjectOfType<CanvasInformation>(); }
  bool Offered(int slot) { return panel().btnsChangeMecha[slot]->gameObject().activeSelf(); }
  void StartWith(const std::vector<battle_fixture::Member>& team) {
    SetTeam(team);
    StartBattle();
    ASSERT_NE(world.engine().FindObjectOfType<CanvasInformation>(), nullptr);
  }
};

TEST_F(TeamPanel, OffersTheLivingMembersOffTheFieldAndSwitchesToTheOneChosen) {
  // Roster order 2, 0, 1; slot 1 is dead. Health 101 is the kinds' maximum.
  StartWith({{3, 2, 50.5f}, {1, 0, 101}, {2, 1, 0}});
  battle()->btnChangeMecha->GetComponent<Button>()->Press();
  EXPECT_TRUE(panel().isShow);
  EXPECT_TRUE(panel().panelUnPause->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0) << "the game stands still while the panel is open";
  EXPECT_FALSE(Offered(0)) << "the mecha on the field";
  EXPECT_FALSE(Offered(1)) << "a dead member";
  ASSERT_TRUE(Offered(2));
  // 50.5 of 101 is half a bar.
  EXPECT_NEAR(panel().imgSliderHealths[2]->fillAmount, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(panel().imgSliderSTAs[2]->fillAmount, 1);
  EXPECT_EQ(panel().txtLevels[2]->text, "LV:1");
  EXPECT_EQ(panel().txtLevels[1]->text, "LV:1") << "levels are filled for every member";
  world.Step(10);  // the slide runs while time stands still
  EXPECT_LT(Vector2::Distance(panel().bgChangeMecha->anchoredPosition(), CanvasInformation::kOpenPosition),
            1e-3f);

  panel().btnsChangeMecha[2]->Press();
  EXPECT_FALSE(panel().isShow);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_TRUE(battle()->isChanginHero);
  ASSERT_TRUE(world.StepUntil([&] { return !battle()->isChanginHero; }, 2));
  // Slot 2 holds kind 3; the differing numbers would expose a mix-up of slot and kind.
  EXPECT_EQ(battle()->indexMecha, 2);
  EXPECT_EQ(mecha()->typeMecha, 3);
  EXPECT_LT(Vector2::Distance(panel().bgChangeMecha->anchoredPosition(), CanvasInformation::kClosedPosition),
            1e-3f);

  // Opened again: the first mecha is offered now; a dead member cannot be chosen, even by its slot.
  game::PlayerController* onField = mecha();
  panel().ChangeMechaAnim();
  EXPECT_TRUE(Offered(0));
  EXPECT_FALSE(Offered(2));
  // Calls the choice directly, because the dead member's button is hidden. The panel still closes,
  // and the second that follows gives a wrongly started switch time to show.
  panel().SelectedNewMecha(1);
  EXPECT_FALSE(panel().isShow);
  world.StepSeconds(1);
  EXPECT_EQ(mecha(), onField);
  EXPECT_EQ(battle()->indexMecha, 2);

  // The catcher behind the open panel closes it like the switch button.
  panel().ChangeMechaAnim();
  panel().panelUnPause->GetComponent<Button>()->Press();
  EXPECT_FALSE(panel().isShow);
  EXPECT_FALSE(panel().panelUnPause->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(TeamPanel, TimeRunsOnDuringTheTutorialsSwitchLessonAndTheQuitButtonFitsTheMode) {
  const struct {
    int mode, stage;
    float timeScale;
    bool surrender;
  } cases[] = {{game::GameManagers::kModeCampaign, 3, 1, true},
               {game::GameManagers::kModeCampaign, 4, 0, true},
               {game::GameManagers::kModeBaseTest, 9, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " stage " << c.stage);
    // Mode and tutorial stage are set before the battle starts, as the quit buttons are checked
    // right after it.
    game::Master::typeMap = c.mode;
    db().userData.IndexProgressTutorial = c.stage;
    StartWith({{1, 0, 101}, {3, 1, 101}});
    EXPECT_EQ(panel().btnSurrenderer->activeSelf(), c.surrender);
    EXPECT_EQ(panel().btnEditMap->activeSelf(), !c.surrender);
    panel().ChangeMechaAnim();
    EXPECT_FLOAT_EQ(Time::timeScale(), c.timeScale);
    // The second call closes the panel and lets time run again, so the next case starts from a
    // scale of 1.
    panel().ChangeMechaAnim();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  }
}

TEST_F(TeamPanel, ATeamWhoseOtherMemberIsDeadOpensAnEmptyPanel) {
  StartWith({{1, 0, 101}, {3, 1, 0}});
  panel().ChangeMechaAnim();
  // Slot 0 is on the field, slot 1 is dead, and the slots after them have no member.
  for (int slot = 0; slot < CanvasInformation::kSlots; ++slot) EXPECT_FALSE(Offered(slot)) << slot;
}

}  // namespace
