// Upgrade chips: slots opened by stars, chips dragged from the stock into slots and back.
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "tests/game/menu/RosterWorld.hpp"

using namespace game;

namespace {
// Opens the chips tab for mecha 10 and moves chips with real pointer drags. Each step is then
// checked in three places: the mecha's slots and the stock in the user record, the counts, locks
// and dimming on screen, and what was saved. Chip kinds are indexes, 0 health, 1 damage and 2
// jump, and -1 marks an empty slot.
struct Chips : RosterWorld {
  static constexpr const char* kSlots = "Canvas/Unit/ChipsTab/ChipSlots/";
  static constexpr const char* kStock = "Canvas/Unit/ChipsTab/ChipStock/Viewport/Content/";
  // Roster ids start at 10: mecha 10 has two stars and 11 has four. The stock is one health chip,
  // two damage chips and no jump chip, set before the screen opens so that the first display
  // already shows it.
  void SetUp() override {
    RosterWorld::SetUp();
    Roster({{"1", 0, -1, 2}, {"1", -1, -1, 4}}, 0);
    db().userData.ChipHp = 1;
    db().userData.ChipDamage = 2;
    db().userData.ChipJump = 0;
    OpenScreen();
    team().ClickUnit(10);
    ASSERT_TRUE(UiDriver::Click(world, "Canvas/Unit/ButtonChips"));
    world.Step();
  }
  std::string Slot(int slot) { return std::string(kSlots) + "ChipSlot" + std::to_string(slot); }
  bool Locked(int slot) { return Shown(team().imgLocks[slot]); }
  bool Dimmed(int kind) { return team().cgChipsInScrolls[kind].Get()->alpha < 1; }
  std::string Count(int kind) { return team().txtNumberChips[kind].Get()->text; }
  std::vector<int> SlotsOf(int objectId) { return Of(objectId).SlotChipsCharacters; }
  // The result says whether the pointer could make the drag, not whether the chip was taken: a
  // drop on a locked slot returns true as well.
  bool DragChip(const std::string& from, const std::string& to) {
    const bool done = UiDriver::Drag(world, from, to);
    world.Step();
    return done;
  }
};
}  // namespace

TEST_F(Chips, SlotsOpenByStarsAndTheStockShowsItsCounts) {
  // One slot opens per star, so two stars leave slots 2 and 3 locked.
  EXPECT_EQ((std::vector<bool>{Locked(0), Locked(1), Locked(2), Locked(3)}), (std::vector<bool>{false, false, true, true}));
  EXPECT_EQ((std::vector<std::string>{Count(0), Count(1), Count(2)}), (std::vector<std::string>{"1", "2", "0"}));
  EXPECT_TRUE(Dimmed(2)) << "no jump chip to drag";
  Master::BackClick(false);
  team().ClickUnit(11);
  EXPECT_EQ((std::vector<bool>{Locked(0), Locked(1), Locked(2), Locked(3)}), (std::vector<bool>{false, false, false, false}))
      << "four stars open all four";
}

TEST_F(Chips, TheLastChipOfAKindDimsWhileDraggedAndComesBackWhenDroppedOutside) {
  EventSystem& events = *EventSystem::Current();
  Vector2 from;
  ASSERT_TRUE(UiDriver::CenterOf(world, std::string(kStock) + "ChipHealth", from));
  // Raw events instead of a whole drag, so the state can be read while the chip is still held. The
  // first move is what starts the drag.
  events.PointerDown(0, from);
  world.Step();
  events.PointerMove(0, from + Vector2{40, 40});
  world.Step();
  EXPECT_TRUE(Dimmed(0));
  EXPECT_EQ(Count(0), "0");
  EXPECT_EQ(db().userData.ChipHp, 1) << "the stock changes only on a drop";
  // A point that belongs to neither a slot nor the stock.
  events.PointerMove(0, {640, 700});
  events.PointerUp(0, {640, 700});
  world.Step();
  EXPECT_FALSE(Dimmed(0));
  EXPECT_EQ(Count(0), "1");
  EXPECT_EQ(SlotsOf(10), (std::vector<int>{-1, -1, -1, -1}));
  // A flag left set would block the next drag.
  EXPECT_FALSE(team().isDragging);
}

TEST_F(Chips, ChipsGoIntoOpenSlotsSwapKindsAndComeBackOut) {
  ASSERT_TRUE(DragChip(std::string(kStock) + "ChipHealth", Slot(0)));
  EXPECT_EQ(SlotsOf(10), (std::vector<int>{0, -1, -1, -1}));
  EXPECT_EQ(db().userData.ChipHp, 0);
  EXPECT_TRUE(Dimmed(0)) << "the last one went in";
  // The save carries the new count, not the difference.
  EXPECT_EQ(FieldSaves().back(), "user.ChipHp=0");
  EXPECT_EQ(SavedMecha(10)["SlotChipsCharacters"], nlohmann::json::parse("[0,-1,-1,-1]"));

  // A damage chip onto the health chip: the health chip goes back to its stock.
  ASSERT_TRUE(DragChip(std::string(kStock) + "ChipDamage", Slot(0)));
  EXPECT_EQ(SlotsOf(10), (std::vector<int>{1, -1, -1, -1}));
  EXPECT_EQ(db().userData.ChipHp, 1);
  EXPECT_EQ(db().userData.ChipDamage, 1);
  EXPECT_FALSE(Dimmed(0));
  const std::vector<std::string> fields = FieldSaves();
  // The chip that comes back is saved first, then the one that was taken.
  EXPECT_EQ(std::vector<std::string>(fields.end() - 2, fields.end()),
            (std::vector<std::string>{"user.ChipHp=1", "user.ChipDamage=1"}));

  // A locked slot takes nothing.
  ASSERT_TRUE(DragChip(std::string(kStock) + "ChipDamage", Slot(2)));
  EXPECT_EQ(SlotsOf(10), (std::vector<int>{1, -1, -1, -1}));
  EXPECT_EQ(db().userData.ChipDamage, 1);
  EXPECT_EQ(Count(1), "1");

  // Out of the slot and back onto the stock.
  ASSERT_TRUE(DragChip(Slot(0) + "/imgChip", "Canvas/Unit/ChipsTab/ChipStock"));
  EXPECT_EQ(SlotsOf(10), (std::vector<int>{-1, -1, -1, -1}));
  EXPECT_EQ(db().userData.ChipDamage, 2);
  EXPECT_EQ(Count(1), "2");
  EXPECT_EQ(SavedMecha(10)["SlotChipsCharacters"], nlohmann::json::parse("[-1,-1,-1,-1]"));

  // No chip from an empty stock.
  team().chipsIdClick = 2;
  // Called directly with the jump kind as the dragged one. Slot 1 is open and empty, so the empty
  // stock is the sole reason to refuse.
  team().AddChipItem(1);
  EXPECT_EQ(SlotsOf(10), (std::vector<int>{-1, -1, -1, -1}));
  EXPECT_EQ(db().userData.ChipJump, 0);
}
