/*
 * Checks which UI object a screen position hits and when a press and release become a click.
 * Screen builds a page with a button and a popup panel on one canvas. The first test varies both
 * through CanvasGroup and clicks the button by its path, the second asks EventSystem::Raycast
 * directly, and the third sends the pointer events itself. Each world gets its EventSystem before
 * its canvases.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "tests/support/TestWorld.hpp"
#include "tests/support/UiDriver.hpp"

namespace {

struct Screen {
  TestWorld world;
  int clicks = 0;
  GameObject* canvas = nullptr;
  Button* button = nullptr;
  GameObject* panel = nullptr;

  Screen() {
    EventSystem::Ensure(world.engine());
    canvas = &UiBuilder::Canvas(world.engine());
    GameObject& page = UiBuilder::Panel(canvas->transform(), "Page", Color::White());
    button = &UiBuilder::AddButton(page.transform(), "Button", "Go", {0, 0});
    // The listener captures this, so a Screen has to stay where it was constructed for clicks to
    // be counted in it.
    button->onClick.AddListener([this] { ++clicks; });
    // Made after the page, so it is the later sibling and lies over the button.
    panel = &UiBuilder::Panel(canvas->transform(), "Popup", {0, 0, 0, 0.5f});
  }
};

}  // namespace

TEST(UiHitTest, APanelOnTopTakesTheClickUnlessItLetsThePointerThrough) {
  struct Case {
    const char* name;
    bool popupShown;
    bool popupBlocks;
    float popupAlpha;
    bool pageInteractable;
    int clicks;
  };
  const Case cases[] = {
      {"no popup", false, true, 1, true, 1},
      {"blocking popup on top", true, true, 1, true, 0},
      {"invisible but blocking popup", true, true, 0, true, 0},
      {"popup that blocks nothing", true, false, 1, true, 1},
      {"page not interactable", false, true, 1, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen s;
    s.panel->SetActive(c.popupShown);
    s.panel->GetComponent<CanvasGroup>()->blocksRaycasts = c.popupBlocks;
    s.panel->GetComponent<CanvasGroup>()->alpha = c.popupAlpha;
    s.world.Find("Canvas/Page")->GetComponent<CanvasGroup>()->interactable = c.pageInteractable;
    // The driver must report success even in the rows that expect no click; a blocked click shows
    // only in the counter.
    ASSERT_TRUE(UiDriver::Click(s.world, "Canvas/Page/Button"));
    EXPECT_EQ(s.clicks, c.clicks);
  }
}

TEST(UiHitTest, TopmostByCanvasOrderThenSiblingOrder) {
  TestWorld world;
  EventSystem& events = EventSystem::Ensure(world.engine());
  // Made first but sorted above the other canvas.
  GameObject& top = UiBuilder::Canvas(world.engine(), "Top", 5);
  UiBuilder::AddImage(top.transform(), "Badge", Color::Red(), {0, 0}, {50, 50});
  GameObject& bottom = UiBuilder::Canvas(world.engine(), "Bottom", 0);
  UiBuilder::AddImage(bottom.transform(), "First", Color::Blue(), {0, 0}, {200, 200});
  UiBuilder::AddImage(bottom.transform(), "Second", Color::Green(), {0, 0}, {200, 200});

  const Vector2 centre{640, 360};
  EXPECT_EQ(events.Raycast(centre), world.Find("Top/Badge"));
  // 80 to the right of the centre is outside the 50 wide badge (25 each side) but inside the 200
  // wide images (100 each side).
  EXPECT_EQ(events.Raycast({640 + 80, 360}), world.Find("Bottom/Second"));
  world.Find("Bottom/Second")->transform().SetAsFirstSibling();
  EXPECT_EQ(events.Raycast({640 + 80, 360}), world.Find("Bottom/First"));
  EXPECT_EQ(events.Raycast({10, 10}), nullptr);
  // First is in front by now; once it stops being a raycast target the ray goes on to Second
  // behind it.
  world.Find("Bottom/First")->GetComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(events.Raycast({640 + 80, 360}), world.Find("Bottom/Second"));
}

TEST(UiHitTest, AClickNeedsTheReleaseOverThePressedButton) {
  Screen s;
  s.panel->SetActive(false);
  EventSystem& events = *s.world.engine().GetSystem<EventSystem>();
  const Vector2 at = s.button->GetComponent<RectTransform>()->ScreenCenter();
  events.PointerDown(0, at);
  events.PointerUp(0, at + Vector2{300, 0});  // slid off before lifting
  EXPECT_EQ(s.clicks, 0);
  events.PointerDown(0, at);
  // Moving 5 pixels stays on the button, so the click still counts.
  events.PointerUp(0, at + Vector2{5, 0});
  EXPECT_EQ(s.clicks, 1);
}
