#include "game/scenes/FindMatchPage.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/frame/Master.hpp"
#include "game/menu/FindMatchCanvas.hpp"

namespace game::MainScreenScene {

namespace {
const Color kPageColor{0.1f, 0.12f, 0.16f, 1};
const Color kCoverColor{0, 0, 0, 0.85f};
const Color kMarkColor{1, 0.85f, 0.2f, 1};
constexpr int kBossSprites = 7;

Text& Label(Transform& parent, const std::string& name, Vector2 at, Vector2 size = {260, 36}, float fontSize = 24) {
  Text& label = UiBuilder::AddText(parent, name, "", at, size, fontSize);
  label.align = Text::Align::Center;
  label.color = Color::White();
  return label;
}

Image& Picture(Transform& parent, const std::string& name, Vector2 at, Vector2 size) {
  Image& image = UiBuilder::AddImage(parent, name, Color::White(), at, size);
  image.raycastTarget = false;
  return image;
}

void Button(Transform& parent, const char* name, const char* text, Vector2 at, FindMatchCanvas& panel,
            std::function<void()> onClick, Vector2 size = {200, 56}) {
  UiBuilder::AddButton(parent, name, text, at, size).onClick.AddListener(panel, std::move(onClick));
}

void BuildSlot(Transform& page, FindMatchCanvas& panel, int slot) {
  FindMatchCanvas* p = &panel;
  const float x = -420.0f + 170.0f * slot;
  GameObject& root = UiBuilder::Element(page, "objSlotCharacter" + std::to_string(slot), {x, -60}, {150, 220});
  Transform& s = root.transform();
  Button(s, "ButtonLead", "", {0, 0}, panel, [p, slot] { p->ChangeFirstPlayer(slot); }, {150, 220});
  panel.imgTeamSelects[slot] = &Picture(s, "imgTeamSelect", {0, 30}, {100, 100});
  Image& health = Picture(s, "imgSliderHealth", {0, -40}, {130, 12});
  health.type = Image::Type::Filled;
  health.color = {0.3f, 0.85f, 0.3f, 1};
  panel.imgSliderHealths[slot] = &health;
  panel.txtHealthsTeam[slot] = &Label(s, "txtHealthTeam", {0, -62}, {150, 28}, 18);
  panel.txtLevelCharacters[slot] = &Label(s, "txtLevelCharacter", {0, 96}, {150, 28}, 18);
  for (int star = 0; star < FindMatchCanvas::kStarMarks; ++star)
    panel.objStars[slot][star] =
        &Picture(s, "objStar" + std::to_string(star), {-40.0f + 20.0f * star, -90}, {16, 16}).gameObject();
  Image& lead = Picture(s, "objSlotTeamManagersHighLight", {0, 116}, {150, 8});
  lead.color = kMarkColor;
  lead.gameObject().SetActive(false);
  panel.objSlotTeamManagersHighLight[slot] = &lead.gameObject();
  Image& base = Picture(s, "objSlotTeamBasesHihgLight", {0, -116}, {150, 8});
  base.color = kMarkColor;
  base.gameObject().SetActive(false);
  panel.objSlotTeamBasesHihgLight[slot] = &base.gameObject();
  panel.objSlotCharacters[slot] = &root;
}
}  // namespace

CanvasGroup& BuildFindMatchPage(Transform& canvas) {
  GameObject& page = UiBuilder::Panel(canvas, "Find Match", kPageColor);
  FindMatchCanvas& panel = page.AddComponent<FindMatchCanvas>();
  FindMatchCanvas* p = &panel;
  Transform& t = page.transform();

  panel.txtNamePlayer = &Label(t, "txtNamePlayer", {-250, 250});
  panel.txtRankPlayer = &Label(t, "txtRankPlayer", {-250, 210});
  panel.imgRankPlayer = &Picture(t, "imgRankPlayer", {-420, 230}, {56, 56});
  for (int slot = 0; slot < FindMatchCanvas::kSlotCount; ++slot) BuildSlot(t, panel, slot);

  panel.txtNameFinding = &Label(t, "txtNameFinding", {330, 250});
  panel.txtRankFinding = &Label(t, "txtRankFinding", {330, 210});
  panel.imgRankFinding = &Picture(t, "imgRankFinding", {500, 230}, {56, 56});
  panel.imgMap = &Picture(t, "imgMap", {330, 40}, {400, 200});
  panel.imgInforBoss = &Picture(t, "imgInforBoss", {200, -140}, {100, 100});
  for (int boss = 0; boss < kBossSprites; ++boss) panel.sprBoss.push_back(boss);
  panel.txtReward = &Label(t, "txtReward", {400, -140}, {320, 40});

  Button(t, "ButtonFindAnother", "Find Another", {200, -260}, panel, [p] { p->FindMatchUI(); });
  Button(t, "ButtonFight", "Fight", {440, -260}, panel, [p] { p->Fight(); });
  Button(t, "ButtonBack", "Back", {-440, -260}, panel, [] { Master::BackClick(true); });

  // Last, so that it covers the page while an opponent loads.
  GameObject& cover = UiBuilder::Panel(t, "objLockTopPanel", kCoverColor);
  Label(cover.transform(), "Text", {0, 0}, {600, 56}, 32).text = "Searching...";
  CanvasGroup& lock = *cover.GetComponent<CanvasGroup>();
  lock.alpha = 0;
  lock.blocksRaycasts = false;
  panel.objLockTopPanel = &lock;

  CanvasGroup& group = *page.GetComponent<CanvasGroup>();
  group.alpha = 0;
  group.blocksRaycasts = false;
  return group;
}

}  // namespace game::MainScreenScene
