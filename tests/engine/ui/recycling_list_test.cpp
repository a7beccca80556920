#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/RecyclingList.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "tests/support/TestWorld.hpp"
#include "tests/support/UiDriver.hpp"

namespace {

class Rows : public IRecyclingListDataSource {
 public:
  int count = 1000;
  int made = 0;
  int GetNumberOfCells(RecyclingList&) override { return count; }
  float GetCellSize(RecyclingList&, int) override { return 50; }
  GameObject& CreateCellView(RecyclingList& list) override {
    ++made;
    return UiBuilder::AddText(list.transform(), "Row", "", {0, 0}, {100, 50}).gameObject();
  }
  void SetCellView(RecyclingList&, GameObject& cell, int index) override {
    cell.GetComponent<Text>()->text = "Item " + std::to_string(index);
  }
};

struct ListScreen {
  TestWorld world;
  Rows rows;
  RecyclingList* list = nullptr;
  ListScreen() {
    EventSystem::Ensure(world.engine());
    GameObject& canvas = UiBuilder::Canvas(world.engine());
    list = &UiBuilder::AddRecyclingList(canvas.transform(), "List", {0, 0}, {300, 400});
    list->dataSource = &rows;
    list->ReloadData();
  }
  // The cell must show its own item and sit where its index puts it along the content.
  void ExpectCellsMatchTheirIndex() {
    for (int i = list->firstVisibleIndex(); i <= list->lastVisibleIndex(); ++i) {
      GameObject* cell = list->GetCellView(i);
      ASSERT_NE(cell, nullptr) << i;
      EXPECT_EQ(cell->name(), "Cell " + std::to_string(i));
      EXPECT_EQ(cell->GetComponent<Text>()->text, "Item " + std::to_string(i));
      EXPECT_FLOAT_EQ(cell->GetComponent<RectTransform>()->anchoredPosition().y, -50.0f * i);
    }
  }
};

}  // namespace

TEST(RecyclingList, AThousandItemsKeepOnlyTheVisibleCells) {
  ListScreen s;
  // 400 pixels of 50-pixel rows: 8 in view, one spare below.
  EXPECT_EQ(s.list->firstVisibleIndex(), 0);
  EXPECT_EQ(s.list->lastVisibleIndex(), 8);
  EXPECT_LE(s.list->cellObjectCount(), 11);
  s.ExpectCellsMatchTheirIndex();

  // Scrolling by finger through a good part of the list makes no new objects.
  for (int k = 0; k < 10; ++k) UiDriver::Drag(s.world, {640, 250}, {640, 550}, 6);
  EXPECT_GT(s.list->firstVisibleIndex(), 50);
  EXPECT_LE(s.list->cellObjectCount(), 11);
  EXPECT_LE(s.rows.made, 11);
  s.ExpectCellsMatchTheirIndex();
}

TEST(RecyclingList, JumpToIndexAndReload) {
  ListScreen s;
  s.list->JumpToIndex(500);
  EXPECT_EQ(s.list->firstVisibleIndex(), 499);  // the spare cell above
  ASSERT_NE(s.list->GetCellView(500), nullptr);
  EXPECT_NEAR(s.list->scrollRect()->scrollOffset().y, 500 * 50, 0.01f);
  s.ExpectCellsMatchTheirIndex();
  EXPECT_EQ(s.list->GetCellView(10), nullptr);

  // Past the end the list stops at its last full view.
  s.list->JumpToIndex(5000);
  EXPECT_EQ(s.list->lastVisibleIndex(), 999);
  EXPECT_NEAR(s.list->scrollRect()->scrollOffset().y, 1000 * 50 - 400, 0.01f);

  // Fewer items: the scroll position comes back inside the new length.
  s.rows.count = 20;
  s.list->ReloadData();
  EXPECT_EQ(s.list->lastVisibleIndex(), 19);
  EXPECT_NEAR(s.list->scrollRect()->scrollOffset().y, 20 * 50 - 400, 0.01f);
  s.ExpectCellsMatchTheirIndex();
  s.rows.count = 0;
  s.list->ReloadData();
  EXPECT_EQ(s.list->activeCellCount(), 0);
}
