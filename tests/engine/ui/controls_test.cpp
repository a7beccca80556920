/*
 * Builds small canvases in a test world and drives their controls with simulated taps, drags and
 * typing, then checks state, notifications and which parts show. The tests that use input ensure
 * an EventSystem first, since taps and typed text reach the controls through it. The last two
 * tests need no input: one parses rich text directly, the other reads screen rectangles as
 * anchors, pivot, scale and parent change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/EventSystem.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/RichText.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/ToggleGroup.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "tests/support/TestWorld.hpp"
#include "tests/support/UiDriver.hpp"

TEST(UiControls, ToggleGroupKeepsExactlyOneOn) {
  TestWorld world;
  EventSystem::Ensure(world.engine());
  GameObject& canvas = UiBuilder::Canvas(world.engine());
  ToggleGroup& group = canvas.AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> changes;
  for (const char* name : {"ToggleStar", "ToggleLevel", "ToggleHealth"}) {
    Toggle& t = UiBuilder::AddToggle(canvas.transform(), name, name, {0, 100.0f - 50 * toggles.size()});
    t.SetGroup(&group);
    t.onValueChanged.AddListener(
        [&changes, name](bool on) { changes.push_back(std::string(name) + (on ? " on" : " off")); });
    toggles.push_back(&t);
  }
  // Starts with one on and an empty list, so the entries below come from the click alone. The old
  // toggle reports off before the new one reports on.
  toggles[0]->SetIsOnWithoutNotify(true);
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/ToggleLevel"));
  EXPECT_EQ(changes, (std::vector<std::string>{"ToggleStar off", "ToggleLevel on"}));
  EXPECT_EQ(group.ActiveToggle(), toggles[1]);
  // Tapping the one that is on leaves it on.
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/ToggleLevel"));
  EXPECT_TRUE(toggles[1]->isOn());
  EXPECT_EQ(changes.size(), 2u);
  // Its check mark shows only while on.
  EXPECT_TRUE(world.Find("Canvas/ToggleLevel/Background/Checkmark")->GetComponent<Graphic>()->enabled());
  EXPECT_FALSE(world.Find("Canvas/ToggleStar/Background/Checkmark")->GetComponent<Graphic>()->enabled());
}

TEST(UiControls, SliderFollowsThePointerWithinItsRange) {
  TestWorld world;
  EventSystem::Ensure(world.engine());
  GameObject& canvas = UiBuilder::Canvas(world.engine());
  Slider& slider = UiBuilder::AddSlider(canvas.transform(), "Volume", {0, 0}, {200, 20});
  slider.maxValue = 10;
  slider.wholeNumbers = true;
  std::vector<float> values;
  slider.onValueChanged.AddListener([&](float v) { values.push_back(v); });
  const Rect r = slider.GetComponent<RectTransform>()->ScreenRect();
  // 0.26 of a 0 to 10 range is 2.6, which whole numbers round to 3.
  UiDriver::Tap(world, {r.x + r.width * 0.26f, r.y + 10});
  EXPECT_EQ(slider.value(), 3);
  // Starts at 20 / 200 of the width, worth 1, and ends 100 past the right edge, where the value
  // must stay at the maximum.
  UiDriver::Drag(world, {r.x + 20, r.y + 10}, {r.x + r.width + 100, r.y + 10});
  EXPECT_EQ(slider.value(), 10);  // held at the end
  EXPECT_EQ(values.front(), 3);
  EXPECT_EQ(values.back(), 10);
  // The fill covers the slider up to the value.
  EXPECT_NEAR(world.Find("Canvas/Volume/Fill Area/Fill")->GetComponent<RectTransform>()->ScreenRect().width,
              200, 0.01f);
}

TEST(UiControls, InputFieldShowsTypedTagsAsTyped) {
  TestWorld world;
  EventSystem& events = EventSystem::Ensure(world.engine());
  GameObject& canvas = UiBuilder::Canvas(world.engine());
  InputField& field = UiBuilder::AddInputField(canvas.transform(), "Name", {0, 0}, {240, 40}, "Your name");
  field.characterLimit = 12;
  std::string ended;
  field.onEndEdit.AddListener([&](const std::string& t) { ended = t; });
  events.TypeText("ignored");  // not focused yet
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/Name"));
  EXPECT_TRUE(field.isFocused());
  events.TypeText("<color=red>X");
  EXPECT_EQ(field.text(), "<color=red>X");  // the limit counts characters
  events.Backspace();
  // The text was full at 12 characters: 11 of the tag and the X. One place is free after the
  // backspace, so the é takes it and the exclamation mark is dropped. Counted in UTF-8 bytes, é
  // would need two and not fit.
  events.TypeText("é!");
  EXPECT_EQ(field.text(), "<color=red>é");
  Text& shown = *world.Find("Canvas/Name/Text")->GetComponent<Text>();
  // Equal to the typed text, so the tag was not taken as markup.
  EXPECT_EQ(shown.parsedText(), "<color=red>é");
  EXPECT_FALSE(world.Find("Canvas/Name/Placeholder")->GetComponent<Graphic>()->enabled());
  // Tapping elsewhere ends the edit.
  UiDriver::Tap(world, {10, 10});
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(ended, "<color=red>é");
}

TEST(RichTextParse, TagsStylesAndEscapes) {
  const Color white = Color::White();
  // A run ends where the style changes, so the lone space between the two tags is a run of its
  // own, and so is the sprite.
  auto runs = RichText::Parse("<color=green>+5</color> <b>Lv</b><size=24>2</size><sprite=1>", white, 16);
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(runs[0].text, "+5");
  EXPECT_EQ(runs[0].color, Color::Green());
  EXPECT_EQ(runs[1].text, " ");
  EXPECT_TRUE(runs[2].bold);
  EXPECT_EQ(runs[3].size, 24);
  EXPECT_EQ(runs[4].sprite, 1);

  struct Case {
    const char* in;
    const char* plain;
  };
  // Known tags vanish from the plain text; an unknown one, or a colour that cannot be read, stays
  // as typed. In the same way an entity the parser does not know is left alone.
  const Case cases[] = {
      {"<color=#FF0000>Lose</color>", "Lose"},
      {"<color=#00FF0080>a</color>b", "ab"},
      {"<sprite=0>100", "100"},
      {"a < b > c", "a < b > c"},
      {"<unknown>x", "<unknown>x"},
      {"<color=nocolor>x", "<color=nocolor>x"},
      {"&lt;b&gt; &amp; &copy;", "<b> & &copy;"},
      {"</color></b>x", "x"},  // closing what was never opened
  };
  for (const Case& c : cases) EXPECT_EQ(RichText::Plain(c.in), c.plain) << c.in;

  // A player's name can show any characters but can never open a tag.
  for (const char* name : {"<color=red>Boss</color>", "<sprite=3>", "a&lt;b", "<b>", "&amp;"}) {
    // Ampersands have to be escaped as well, or a name that already contains an entity would show
    // as the character it stands for. Wrapping the result in a green tag also proves that a name
    // cannot close the tag around it.
    const std::string shown = RichText::Escape(name);
    EXPECT_EQ(RichText::Plain(shown), name);
    for (const auto& run : RichText::Parse("<color=green>" + shown + "</color>", white, 16)) {
      EXPECT_EQ(run.sprite, -1);
      EXPECT_FALSE(run.bold);
      EXPECT_EQ(run.color, Color::Green());
    }
  }
}

TEST(RectTransformLayout, AnchorsPivotAndParentChanges) {
  TestWorld world;
  GameObject& canvas = UiBuilder::Canvas(world.engine());
  EXPECT_EQ(canvas.GetComponent<RectTransform>()->ScreenRect(), (Rect{0, 0, 1280, 720}));
  GameObject& panel = UiBuilder::Element(canvas.transform(), "Panel", {0, 0}, {400, 200});
  GameObject& corner = UiBuilder::Element(panel.transform(), "Corner", {0, 0}, {40, 20});
  RectTransform& c = *corner.GetComponent<RectTransform>();
  c.SetAnchors({1, 1}, {1, 1});
  c.SetPivot({1, 1});
  c.SetAnchoredPosition({-10, -5});
  // Top-right of a 400x200 panel centred on the screen, 10 in and 5 down.
  EXPECT_EQ(c.ScreenRect(), (Rect{840 - 10 - 40, 460 - 5 - 20, 40, 20}));
  // The panel grows: the corner stays at its corner.
  panel.GetComponent<RectTransform>()->SetSizeDelta({600, 300});
  // The panel now spans x 340 to 940 and y 210 to 510. The offset of (-10, -5) and the size of
  // 40x20 put the lower left at 890, 485.
  EXPECT_EQ(c.ScreenRect(), (Rect{940 - 50, 510 - 25, 40, 20}));
  // A stretched child follows its parent's size.
  GameObject& fill = UiBuilder::Element(panel.transform(), "Fill");
  fill.GetComponent<RectTransform>()->Stretch();
  EXPECT_EQ(fill.GetComponent<RectTransform>()->ScreenRect(), (Rect{340, 210, 600, 300}));
  // Scaling the transform (a tween's punch) scales the rectangle about the pivot.
  panel.transform().SetLocalScale({0.5f, 0.5f});
  // The centre (640, 360) stays: half of 300 to its left is 490, half of 150 below it is 285.
  EXPECT_EQ(panel.GetComponent<RectTransform>()->ScreenRect(), (Rect{490, 285, 300, 150}));
  // Re-parenting keeps the element where it is on screen.
  corner.transform().SetParent(&canvas.transform());
  // The rectangle kept is the scaled one: the lower left was 250 right of and 125 above the
  // panel's centre, which halves to 125 and 62.5 and gives 765 and 422.5.
  EXPECT_EQ(c.ScreenRect(), (Rect{765, 422.5f, 20, 10}));
}
