/*
 * Checks how a pointer's drag is shared out between cards, slots, buttons and scroll views. Card
 * and Slot note the handlers called on them in a shared trail, and Roster lays out one of each for
 * the tests that read it. A drag that starts on a card goes to the card's own handlers; one that
 * starts on a button goes to the scroll view around it, and the button must not click.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/EventTrigger.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "tests/support/TestWorld.hpp"
#include "tests/support/UiDriver.hpp"

namespace {

// Outlives a test, so Roster clears it before building; the handlers below append to it.
std::vector<std::string> trail;

// A card that follows the finger and lets the pointer through to what lies under it meanwhile.
class Card : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  void OnBeginDrag(PointerEventData&) override {
    trail.push_back("begin " + gameObject().name());
    // The card moves along under the pointer and would otherwise hide the slot from the search for
    // a drop target.
    GetComponent<CanvasGroup>()->blocksRaycasts = false;
  }
  void OnDrag(PointerEventData& d) override {
    // Folds a run of moves into one entry. The begin entry is already there, so back() has
    // something to read.
    if (trail.back() != "drag") trail.push_back("drag");
    transform().Translate(d.delta);
  }
  void OnEndDrag(PointerEventData&) override {
    trail.push_back("end " + gameObject().name());
    GetComponent<CanvasGroup>()->blocksRaycasts = true;
  }
};

class Slot : public Behaviour, public IDropHandler {
 public:
  void OnDrop(PointerEventData& d) override {
    trail.push_back("drop " + d.pointerDrag->name() + " on " + gameObject().name());
  }
};

struct Roster {
  TestWorld world;
  Roster() {
    trail.clear();
    EventSystem::Ensure(world.engine());
    GameObject& canvas = UiBuilder::Canvas(world.engine());
    ScrollRect& list = UiBuilder::AddScrollView(canvas.transform(), "List", {-300, 0}, {200, 400});
    Transform& content = list.content->transform();
    GameObject& card = UiBuilder::AddImage(content, "Card", Color::Blue(), {0, 0}, {100, 60}).gameObject();
    card.GetComponent<RectTransform>()->SetAnchoredPosition({100, -50});
    card.AddComponent<CanvasGroup>();
    // The card sits inside a scroll view, which could take the drag as well; the card's own
    // handlers must win.
    card.AddComponent<Card>();
    UiBuilder::AddImage(canvas.transform(), "Slot", Color::Green(), {300, 0}, {120, 120})
        .gameObject()
        .AddComponent<Slot>();
  }
};

}  // namespace

TEST(UiDragDrop, DragFromACellToADropTargetReportsInOrder) {
  Roster r;
  ASSERT_TRUE(UiDriver::Drag(r.world, "Canvas/List/Viewport/Content/Card", "Canvas/Slot"));
  // The drop comes before the end, so the slot is told while the card still lets raycasts through.
  EXPECT_EQ(trail, (std::vector<std::string>{"begin Card", "drag", "drop Card on Slot", "end Card"}));
}

TEST(UiDragDrop, ADropOutsideEveryTargetOnlyEndsTheDrag) {
  Roster r;
  Vector2 from;
  ASSERT_TRUE(UiDriver::CenterOf(r.world, "Canvas/List/Viewport/Content/Card", from));
  // This point is straight above the middle of the screen, clear of both the slot on the right and
  // the list on the left.
  UiDriver::Drag(r.world, from, {640, 650});
  EXPECT_EQ(trail, (std::vector<std::string>{"begin Card", "drag", "end Card"}));
}

TEST(UiDragDrop, DraggingAButtonInsideAScrollViewScrollsAndDoesNotClick) {
  TestWorld world;
  EventSystem::Ensure(world.engine());
  GameObject& canvas = UiBuilder::Canvas(world.engine());
  ScrollRect& list = UiBuilder::AddScrollView(canvas.transform(), "List", {0, 0}, {200, 200});
  list.content->SetSizeDelta({0, 1000});
  int clicks = 0;
  Button& b = UiBuilder::AddButton(list.content->transform(), "Row", "Row", {0, 0}, {180, 60});
  b.GetComponent<RectTransform>()->SetAnchors({0, 1}, {0, 1});
  b.GetComponent<RectTransform>()->SetAnchoredPosition({100, -100});
  b.onClick.AddListener([&] { ++clicks; });
  Vector2 at;
  ASSERT_TRUE(UiDriver::CenterOf(world, "Canvas/List/Viewport/Content/Row", at));
  // The row follows the finger up by 60, so it is still under the finger at release; the drag
  // itself has to be what cancels the click.
  UiDriver::Drag(world, at, at + Vector2{0, 60});
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(list.scrollOffset().y, 60, 0.01f);
  // A trigger that only wants taps leaves the drag to the scroll view.
  auto& trigger = b.gameObject().AddComponent<EventTrigger>();
  int taps = 0;
  trigger.On(EventTriggerType::PointerClick).AddListener([&](PointerEventData&) { ++taps; });
  // The row has scrolled, so its centre is looked up again. Moving 40 back down takes the offset
  // from 60 to 20.
  ASSERT_TRUE(UiDriver::CenterOf(world, "Canvas/List/Viewport/Content/Row", at));
  UiDriver::Drag(world, at, at - Vector2{0, 40}, 2);
  EXPECT_NEAR(list.scrollOffset().y, 20, 0.01f);
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/List/Viewport/Content/Row"));
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(clicks, 1);
}

TEST(UiDragDrop, EnterAndExitFollowTheFinger) {
  TestWorld world;
  EventSystem& events = EventSystem::Ensure(world.engine());
  GameObject& canvas = UiBuilder::Canvas(world.engine());
  Image& a = UiBuilder::AddImage(canvas.transform(), "A", Color::Red(), {-200, 0}, {100, 100});
  Image& b = UiBuilder::AddImage(canvas.transform(), "B", Color::Red(), {200, 0}, {100, 100});
  std::vector<std::string> seen;
  for (Image* img : {&a, &b}) {
    auto& t = img->gameObject().AddComponent<EventTrigger>();
    // Copied into the listeners, which run after this loop has ended.
    const std::string name = img->gameObject().name();
    t.On(EventTriggerType::PointerEnter).AddListener([&seen, name](PointerEventData&) {
      seen.push_back("enter " + name);
    });
    t.On(EventTriggerType::PointerExit).AddListener([&seen, name](PointerEventData&) {
      seen.push_back("exit " + name);
    });
  }
  events.PointerDown(0, a.rectTransform()->ScreenCenter());
  events.PointerMove(0, b.rectTransform()->ScreenCenter());
  // Lifting the finger leaves no pointer over the image, which is why B gets an exit though the
  // finger did not move off it.
  events.PointerUp(0, b.rectTransform()->ScreenCenter());
  EXPECT_EQ(seen, (std::vector<std::string>{"enter A", "exit A", "enter B", "exit B"}));
}
