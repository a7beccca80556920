// The roster screen: cards dragged into, between and out of the team slots, sorting, the lead's
// display, the catalogue, and the lead's figure on the main screen.
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/menu/CardDrag.hpp"
#include "game/menu/PlayerUITab.hpp"
#include "tests/game/menu/RosterWorld.hpp"

using namespace game;

namespace {
// Drags cards between the list and the team slots and follows the consequences: who leads, which
// highlight and figure show, what is saved and whether a team change is announced. A mecha's
// IndexOfChooseManager is its slot, or -1 when it stands in the list, and the lead is stored as a
// slot number, not as a mecha. Most tests go through the pointer; the last one calls the drag
// rules directly.
struct RosterScreen : RosterWorld {
  bool HighlightShown(int slot) { return Shown(team().objHightLight[slot]); }
};
// The same lead is drawn twice, here on the roster screen and below on the main screen, and each
// figure has to be checked.
constexpr const char* kLeadFigure = "Canvas/Team Selected/LeadFigure";
constexpr const char* kMainFigure = "Canvas/MainMenu/LeadMecha/PlayerUITab";
}  // namespace

TEST_F(RosterScreen, ADropOnAnEmptySlotLeadsAndASwapOntoTheLeadsSlotKeepsTheSlotLeading) {
  Roster({{"1", 0}, {"3"}, {"4"}}, 0);  // Vuzur leads; Vod and Zizur in the list
  OpenScreen();
  // The list holds the mechas without a slot, so 10 is missing from it.
  EXPECT_EQ(ListOrder(), (std::vector<int>{11, 12}));
  EXPECT_EQ(Skin(kLeadFigure), "Vuzur");

  const int changesBefore = teamChanges;
  // Slot 1 is empty too, but the card goes where it is dropped, not into the first free slot.
  ASSERT_TRUE(Drag(11, SlotPath(2)));
  EXPECT_EQ(Of(11).IndexOfChooseManager, 2);
  EXPECT_EQ(CardSlot(11), 2);
  EXPECT_EQ(Lead(), 2) << "the entering mecha leads though another led";
  EXPECT_TRUE(HighlightShown(2));
  EXPECT_FALSE(HighlightShown(0));
  EXPECT_EQ(Skin(kLeadFigure), "Vod");
  // The animation is "idle_" and the skin's name in small letters.
  EXPECT_EQ(Animation(kLeadFigure), "idle_vod");
  EXPECT_EQ(SavedMecha(11)["IndexOfChooseManager"], 2) << "the roster is saved at once";
  EXPECT_GT(teamChanges, changesBefore);

  // Swaps are taught at stage 6; the old occupant goes back to the list with its button.
  const int beforeSwap = teamChanges;
  ASSERT_TRUE(Drag(12, SlotPath(2)));
  EXPECT_EQ(Of(12).IndexOfChooseManager, 2);
  EXPECT_EQ(Of(11).IndexOfChooseManager, -1);
  EXPECT_EQ(CardSlot(11), -1);
  // The lead's number is 2 before and after the swap although another mecha now stands there, so
  // the number alone cannot tell that the team changed.
  EXPECT_EQ(Lead(), 2);
  EXPECT_EQ(Skin(kLeadFigure), "Zizur");
  EXPECT_GT(teamChanges, beforeSwap) << "a swap onto the lead's own slot is a team change too";
  EXPECT_EQ(Skin(kMainFigure), "Zizur") << "the main screen's figure follows";
  EXPECT_TRUE(world.Find((CardPath(11) + "/Button").c_str())->activeSelf());
  EXPECT_EQ(SavedMecha(11)["IndexOfChooseManager"], -1);
  EXPECT_EQ(SavedMecha(12)["IndexOfChooseManager"], 2);

  // A tap on a slot card makes it the lead; taking the lead out makes the lowest slot lead.
  ASSERT_TRUE(UiDriver::Click(world, CardPath(10)));
  EXPECT_EQ(Lead(), 0);
  ASSERT_TRUE(Drag(10, kList));
  EXPECT_EQ(Of(10).IndexOfChooseManager, -1);
  // Slot 0 is now empty and slot 2 is the lowest one still filled.
  EXPECT_EQ(Lead(), 2);
  EXPECT_EQ(CardSlot(10), -1);
  EXPECT_TRUE(world.Find((CardPath(10) + "/Button").c_str())->activeSelf());
}

TEST_F(RosterScreen, RefusedDropsAndDropsOutsideEveryTargetPutTheCardBack) {
  // One refused drop: the card taken, where it goes, the message expected (empty for a silent
  // refusal) and the slot the card must have afterwards, -1 for the list.
  struct Case {
    const char* name;
    int stage;
    int card;
    bool toSlot;      // else onto the list
    int slot;         // the target slot, or -1 for a point outside every target
    const char* toast;
    int cardSlotAfter;
  };
  const Case cases[] = {
      {"health below 1", 9, 11, true, 1, "Wait Character reparing or using full health funtionc!", -1},
      {"an occupied slot before stage 6", 5, 12, true, 0, "", -1},
      {"the last member onto the list", 9, 10, false, 0, "you must select one or more character in team.", 0},
      {"a list card outside every target", 9, 12, true, -1, "", -1},
      {"a slot card outside every target", 9, 10, false, -1, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetStage(c.stage);
    // Built anew for each case: 10 is the only team member, 11 has too little health to enter and
    // 12 is fit.
    Roster({{"1", 0}, {"3", -1, 0.5f}, {"4"}}, 0);
    OpenScreen();
    // Clears the last message, so a case cannot pass on the text of the one before.
    bar().txtWarning.Get()->text = "";
    const std::vector<int> listBefore = ListOrder();
    // There is no path to name for a point outside the targets, so the drag is given by
    // coordinates.
    if (c.slot < 0) {
      Vector2 from;
      ASSERT_TRUE(UiDriver::CenterOf(world, CardPath(c.card), from));
      UiDriver::Drag(world, from, {640, 700});
      world.Step();
    } else {
      ASSERT_TRUE(Drag(c.card, c.toSlot ? SlotPath(c.slot) : kList));
    }
    EXPECT_EQ(Toast(), c.toast);
    EXPECT_EQ(CardSlot(c.card), c.cardSlotAfter);
    EXPECT_EQ(Of(c.card).IndexOfChooseManager, c.cardSlotAfter);
    // Order matters here, not just membership: a card put back at the end of the list would fail.
    EXPECT_EQ(ListOrder(), listBefore) << "a list card returns to its own place";
    EXPECT_EQ(Of(10).IndexOfChooseManager, 0);
    EXPECT_EQ(Lead(), 0);
    EXPECT_FALSE(team().isDragging) << "the next drag may begin";
    Master::BackClick(false);
  }
}

TEST_F(RosterScreen, TheSortTogglesOrderTheListAndLeaveTheSlots) {
  // ObjectIds 10..14: stars, levels and health chosen so that each order differs.
  Roster({{"1", 0, 50, 1, 1}, {"1", -1, 80, 2, 3}, {"1", -1, 30, 2, 3}, {"1", -1, 60, 1, 9}, {"1", -1, 10, 3, 2}}, 0,
         0, -1);
  OpenScreen();
  // 14 has three stars; 11 and 12 tie on two stars and level 3, so health decides, 80 before 30;
  // 13 has one star.
  EXPECT_EQ(ListOrder(), (std::vector<int>{14, 11, 12, 13})) << "stars, then level, then health, highest first";
  struct Case {
    const char* toggle;
    std::vector<int> order;
  };
  // The toggles build on each other. Low turns the star order round, health then sorts upwards as
  // 10, 30, 60, 80, high turns that round, and level gives 9, 3, 3, 2 with 11 before 12 on health.
  const Case cases[] = {
      {"SortExtends/ToggleLow", {13, 12, 11, 14}},
      {"SortSetting/ToggleHealth", {14, 12, 13, 11}},
      {"SortExtends/ToggleHigh", {11, 13, 12, 14}},
      {"SortSetting/ToggleLevel", {13, 11, 12, 14}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toggle);
    ASSERT_TRUE(UiDriver::Click(world, std::string(kPage) + "/HaveTab/" + c.toggle));
    world.Step();
    EXPECT_EQ(ListOrder(), c.order);
    EXPECT_EQ(CardSlot(10), 0) << "slot cards stay";
  }
  // The choice is kept in the character manager: type 1 is the level, and -1 means highest first.
  EXPECT_EQ(db().characterManager.SortType, 1);
  EXPECT_EQ(db().characterManager.IsHigh, -1);
}

TEST_F(RosterScreen, TheLeadDisplayAndTheEmptyTeamView) {
  // The second mecha is in the roster but not in the team, so selling the first is allowed and
  // still leaves the team empty.
  Roster({{"1", 1, 50, 2, 20, 7}, {"2", -1}}, 1);
  OpenScreen();
  EXPECT_EQ(TextAt("Canvas/Team Selected/txtNameTeam"), "Vuzur");
  EXPECT_EQ(TextAt("Canvas/Team Selected/txtLevelTeam"), "LV.20");
  // Level 20 is the cap for two stars, so the 7 experience points are not shown.
  EXPECT_EQ(TextAt("Canvas/Team Selected/txtExpTeam"), "MAX") << "at the level cap";
  for (int star = 0; star < 5; ++star) EXPECT_EQ(Shown(team().objStars[star]), star < 2);

  // A sale of the only member empties the team: the empty view, and back is refused.
  ASSERT_TRUE(UiDriver::Click(world, kLeadFigure)) << "a tap on the lead's figure opens its unit panel";
  ASSERT_EQ(team().character, 10);
  ASSERT_TRUE(UiDriver::Click(world, std::string(kUnit) + "/StatusTab/ButtonDismiss"));
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/Dismiss/ButtonConfirm"));
  world.Step();
  EXPECT_EQ(Find(10), nullptr);
  // With nobody in a slot there is no lead to pass on, and the mecha in the list is not moved up.
  EXPECT_EQ(Lead(), -1);
  EXPECT_EQ(TextAt("Canvas/Team Selected/txtNameTeam"), "NONE");
  EXPECT_EQ(TextAt("Canvas/Team Selected/txtLevelTeam"), "LV:0");
  EXPECT_EQ(TextAt("Canvas/Team Selected/txtAtkTeam"), "<sprite=4>0");
  EXPECT_FALSE(world.Find(kLeadFigure)->activeSelf());
  EXPECT_EQ(Top(), "Team Selected");
  Master::BackClick(false);
  EXPECT_EQ(Top(), "Team Selected") << "no team, no leaving";
  EXPECT_EQ(Toast(), "you must have least one character in the team");
  EXPECT_TRUE(team().objHand.Get()->activeSelf()) << "the hand points at the first slot";
}

TEST_F(RosterScreen, TheMainScreensFigureFollowsTheLeadInItsSkin) {
  // Lead -1 with members in slots 1 and 2: the first roster member shows and leads, unstored.
  Roster({{"4", 2}, {"1", 1}}, -1);
  // Counts the saves beforehand to show that choosing a lead for display writes nothing.
  const std::size_t savesBefore = FieldSaves().size();
  Enter("MainScreen");
  world.Step();
  EXPECT_EQ(Skin(kMainFigure), "Zizur");
  EXPECT_EQ(Animation(kMainFigure), "idle_zizur");
  // The first in roster order is taken, which is the mecha in slot 2, not the one in the lower
  // slot 1.
  EXPECT_EQ(Lead(), 2);
  EXPECT_EQ(FieldSaves().size(), savesBefore);

  // A skin outside the table: the main figure stands as Gladian, the roster's keeps its animation.
  db().playerDatas[0].PlayerName = "Dorizav";  // kind 1 now wears a skin without an idle
  db().userData.IndexSelectedTeamManager = 1;
  // The record is edited directly, so the change has to be announced before the figure follows.
  Master::ChangeTeam();
  EXPECT_EQ(Skin(kMainFigure), "Dorizav");
  EXPECT_EQ(Animation(kMainFigure), "idle_gladian");
  OpenScreen();
  EXPECT_EQ(Skin(kLeadFigure), "Dorizav");
  EXPECT_EQ(Animation(kLeadFigure), "") << "no idle of its own, nothing set on a fresh figure";

  // Entering the screen with -1 picked a member, but a change announced with -1 hides the figure.
  db().userData.IndexSelectedTeamManager = -1;
  Master::ChangeTeam();
  EXPECT_FALSE(world.Find(kMainFigure)->activeSelf());

  // Only while it is active.
  GameObject& tab = *world.Find("Canvas/MainMenu/LeadMecha");
  tab.SetActive(false);
  db().userData.IndexSelectedTeamManager = 2;
  Master::ChangeTeam();
  // activeSelf is the figure's own flag, so false here means that the change was not followed, not
  // merely that the parent is off. Switching the tab on again catches up.
  EXPECT_FALSE(world.Find(kMainFigure)->activeSelf());
  tab.SetActive(true);
  EXPECT_TRUE(world.Find(kMainFigure)->activeSelf());
}

TEST_F(RosterScreen, TheCatalogueStepsThroughTheSixKindsAtTheirBest) {
  Roster({{"1", 0}}, 0);
  OpenScreen();
  ASSERT_TRUE(UiDriver::Click(world, std::string(kPage) + "/Tabs/TabAll"));
  world.Step();
  ASSERT_TRUE(UiDriver::Click(world, std::string(kPage) + "/AllTab/ButtonKind6"));
  EXPECT_EQ(Top(), "Character Have");
  EXPECT_EQ(TextAt("Canvas/Character Have/txtLevel"), "Lv.50");
  // The name is kept to show that a step past the end changes nothing.
  const std::string vertia = TextAt("Canvas/Character Have/txtName");
  EXPECT_FALSE(team().btnNextHave.Get()->interactable);
  // Called directly, since the disabled button would not pass a click on.
  team().NextCharacterHave();
  EXPECT_EQ(TextAt("Canvas/Character Have/txtName"), vertia) << "nothing after the sixth";
  team().PrevCharacterHave();
  EXPECT_EQ(team().idCharacterHave, 5);
  EXPECT_TRUE(team().btnNextHave.Get()->interactable);
  // Four steps lead from 5 to 1; the fifth must be ignored.
  for (int i = 0; i < 5; ++i) team().PrevCharacterHave();
  EXPECT_EQ(team().idCharacterHave, 1);
  EXPECT_FALSE(team().btnPrevHave.Get()->interactable);
  EXPECT_EQ(TextAt("Canvas/Character Have/txtName"), "Vuzur");
}

TEST_F(RosterScreen, TheDragRulesHoldWithoutThePointer) {
  Roster({{"1", 0}, {"3"}}, 0);
  OpenScreen();
  CardDrag& drag = team().cardDrag;
  // Chip and card drags share this flag, so one running kind keeps the other from starting.
  team().isDragging = true;  // a chip drag runs
  EXPECT_FALSE(drag.Begin(11, CardDrag::From::List, 0));
  team().isDragging = false;

  ASSERT_TRUE(drag.Begin(11, CardDrag::From::List, 0));
  EXPECT_EQ(team().idCharacterDrag, 11);
  EXPECT_FALSE(drag.Begin(10, CardDrag::From::Slot, 0)) << "one drag at a time";
  EXPECT_EQ(drag.DropOnList(), CardDrag::ListDrop::Ignored) << "a list card on the list";
  // DropOnSlot only judges the drop; nothing moves until ApplySlotDrop is given its answer.
  const CardDrag::SlotDrop drop = drag.DropOnSlot(1);
  EXPECT_EQ(drop, CardDrag::SlotDrop::Enter);
  drag.ApplySlotDrop(drop, 1);
  // End returns where the card came from when it has to be put back, and None once a target has
  // taken it.
  EXPECT_EQ(drag.End(), CardDrag::From::None) << "taken";
  EXPECT_EQ(Of(11).IndexOfChooseManager, 1);
  EXPECT_EQ(Lead(), 1);

  // The tutorial's pointing steps hold the cards.
  SetStage(2);
  // At stage 2 the tutorial's step decides: step 3 refuses the drag and step 4 allows the same
  // one.
  TutorialMainScene::THIS.Get()->step = 3;
  EXPECT_FALSE(drag.Begin(11, CardDrag::From::Slot, 1));
  TutorialMainScene::THIS.Get()->step = 4;
  EXPECT_TRUE(drag.Begin(11, CardDrag::From::Slot, 1));
  EXPECT_EQ(drag.End(), CardDrag::From::Slot) << "no target took it";
}
