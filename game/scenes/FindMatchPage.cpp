/*
 * Builds the page that shows the player's team beside a found opponent and wires it to one
 * FindMatchCanvas on the page root. Widgets are created first and their addresses stored in that
 * panel's fields, with texts left empty. The Find Another, Fight and lead buttons call back into
 * the panel, while Back goes to Master. Creation order is drawing order, so the searching cover
 * must stay after the widgets it hides.
 */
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
#include "game/scenes/TeamViewSlots.hpp"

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
  // Keeps a decorative picture from taking presses meant for a button it overlaps.
  image.raycastTarget = false;
  return image;
}

void Button(Transform& parent, const char* name, const char* text, Vector2 at, FindMatchCanvas& panel,
            std::function<void()> onClick, Vector2 size = {200, 56}) {
  UiBuilder::AddButton(parent, name, text, at, size).onClick.AddListener(panel, std::move(onClick));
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
  // Under each card: the button that makes the slot the lead; over it, the second lead marker.
  BuildTeamViewSlots(t, panel.team, {-420, -60}, [&panel, p](GameObject& slot, int index) {
    // The index is captured by value, so the button keeps its own slot number after the loop has
    // moved on.
    Button(slot.transform(), "ButtonLead", "", {0, 0}, panel, [p, index] { p->ChangeFirstPlayer(index); }, {150, 220});
  });
  for (int slot = 0; slot < FindMatchCanvas::kSlotCount; ++slot) {
    // With the card button 220 tall, its lower edge is at -110; this bar spans -120 to -112, just
    // beneath it.
    Image& base = Picture(panel.team.objSlotCharacters[static_cast<std::size_t>(slot)]->transform(),
                          "objSlotTeamBasesHihgLight", {0, -116}, {150, 8});
    base.color = kMarkColor;
    base.gameObject().SetActive(false);
    panel.objSlotTeamBasesHihgLight[static_cast<std::size_t>(slot)] = &base.gameObject();
  }

  panel.txtNameFinding = &Label(t, "txtNameFinding", {330, 250});
  panel.txtRankFinding = &Label(t, "txtRankFinding", {330, 210});
  panel.imgRankFinding = &Picture(t, "imgRankFinding", {500, 230}, {56, 56});
  panel.imgMap = &Picture(t, "imgMap", {330, 40}, {400, 200});
  panel.imgInforBoss = &Picture(t, "imgInforBoss", {200, -140}, {100, 100});
  // Entry n holds n, so a boss index from 0 to 6 can be used directly as the list position.
  for (int boss = 0; boss < kBossSprites; ++boss) panel.sprBoss.push_back(boss);
  panel.txtReward = &Label(t, "txtReward", {400, -140}, {320, 40});

  Button(t, "ButtonFindAnother", "Find Another", {200, -260}, panel, [p] { p->FindMatchUI(); });
  Button(t, "ButtonFight", "Fight", {440, -260}, panel, [p] { p->Fight(); });
  Button(t, "ButtonBack", "Back", {-440, -260}, panel, [] { Master::BackClick(true); });

  // Last, so that it covers the page while an opponent loads.
  GameObject& cover = UiBuilder::Panel(t, "objLockTopPanel", kCoverColor);
  Label(cover.transform(), "Text", {0, 0}, {600, 56}, 32).text = "Searching...";
  CanvasGroup& lock = *cover.GetComponent<CanvasGroup>();
  // The cover stays active while invisible, so it must also stop blocking raycasts or it would
  // swallow every press on the page.
  lock.alpha = 0;
  lock.blocksRaycasts = false;
  panel.objLockTopPanel = &lock;

  // Dereferenced without a check: this relies on UiBuilder::Panel having put a CanvasGroup on the
  // object.
  CanvasGroup& group = *page.GetComponent<CanvasGroup>();
  group.alpha = 0;
  group.blocksRaycasts = false;
  return group;
}

}  // namespace game::MainScreenScene
