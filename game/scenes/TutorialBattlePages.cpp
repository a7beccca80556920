// The tutorial's objects in the battle scene and in the base editor.
#include "engine/core/Engine.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/scenes/TutorialPages.hpp"
#include "game/tutorial/TutBuildBase.hpp"
#include "game/tutorial/TutCampaign.hpp"
#include "game/tutorial/TutInCampaign.hpp"

namespace game::TutorialPages {

namespace {
const Color kTalk{0.3f, 0.1f, 0.1f, 0.95f};
const Color kLock{0, 0, 0, 0.25f};
// On the first levels' ground, a few steps from the start, before the first creep.
const Vector2 kArrowSpot{12, 2.5f};
// In the editor's first view, away from its buttons.
const Vector2 kEndTarget{26, 9};
const Vector2 kHintStart{8, -3};

// Searches root itself and everything below it. A name that isn't found gives a handle made from
// null, so a missing control doesn't stop the build.
Handle<GameObject> Named(Transform& root, const char* name) {
  return FindUnder(root, name);
}

// A lock starts inactive, and the code that needs it must switch it on. Its raycastTarget is left
// as AddImage set it, unlike the pictures and texts here that turn it off, because a lock has to
// catch taps.
GameObject& Blocker(Transform& parent, const char* name, Vector2 at, Vector2 size) {
  Image& lock = UiBuilder::AddImage(parent, name, kLock, at, size);
  lock.gameObject().SetActive(false);
  return lock.gameObject();
}

// Makes a mark in the world, not on a canvas: it has no parent, and position and size are world
// units. It is returned active, so a caller that wants it hidden at first must do that itself.
GameObject& WorldMark(Engine& engine, const char* name, Vector2 at, Vector2 size, Color color, const char* label) {
  GameObject& mark = engine.CreateGameObject(name);
  mark.transform().SetPosition(at);
  Renderer& look = mark.AddComponent<Renderer>();
  look.size = size;
  look.color = color;
  look.label = label;
  look.sortingOrder = 30;
  return mark;
}
}  // namespace

// Builds the tutorial's panel, boss talk, tap lock and arrow for a battle and stores them in
// tutorial. The battle HUD has to exist under its name before this runs, because its controls are
// looked up once, here. The tap handler keeps a plain pointer to tutorial and is registered with
// tutorial as its owner.
void BuildBattle(Engine& engine, TutCampaign& tutorial) {
  TutCampaign* t = &tutorial;
  GameObject& canvas = BuildPanel(engine, tutorial.panel, {400, 100, false, false}, tutorial, [t] { t->CompleteStepPanel(); });
  Transform& c = canvas.transform();
  // BuildPanel creates this child under exactly this name, and the result is dereferenced at once,
  // so the name must stay the same in both places.
  Transform& d = *c.Find("PanelTutorial");

  Image& talk = UiBuilder::AddImage(d, "objBossTold", kTalk, {80, 160}, {960, 220});
  talk.raycastTarget = false;
  Transform& k = talk.transform();
  for (int world = 0; world < TutCampaign::kBossCount; ++world) {
    // The portraits share one spot and start hidden, so showing one means hiding the one before.
    // Red grows by 0.1 per world to tell them apart: world 0 has 0.5, world 2 has 0.7.
    Image& portrait = UiBuilder::AddImage(k, "objSkeletonIdleBoss" + std::to_string(world),
                                          {0.5f + 0.1f * world, 0.4f, 0.3f, 1}, {-400, 0}, {140, 180});
    portrait.raycastTarget = false;
    portrait.gameObject().SetActive(false);
    tutorial.objSkeletonIdleBoss[static_cast<std::size_t>(world)] = &portrait.gameObject();
  }
  Text& line = UiBuilder::AddText(k, "txtBoss", "", {80, 10}, {760, 190}, 24);
  line.color = Color::White();
  line.raycastTarget = false;
  tutorial.txtBoss = &line;
  Text& skip = UiBuilder::AddText(k, "objShowSkipConversation", "Tap to continue", {360, -95}, {240, 28}, 18);
  skip.color = {1, 1, 0.6f, 1};
  skip.raycastTarget = false;
  skip.gameObject().SetActive(false);
  tutorial.objShowSkipConversation = &skip.gameObject();
  // Hiding the box hides its children too. The portraits and the skip hint were also switched off
  // on their own, so showing the box brings up only the line until they are switched on.
  talk.gameObject().SetActive(false);
  tutorial.objBossTold = &talk.gameObject();
  // Over the panel: while a line is typed a tap goes nowhere.
  GameObject& blocker = UiBuilder::Panel(c, "objLockClickTut", {0, 0, 0, 0});
  blocker.SetActive(false);
  tutorial.objLockClickTut = &blocker;

  // Without a battle HUD these handles keep the values they had, and the rest of the tutorial is
  // still built.
  if (GameObject* hud = engine.Find("BattleCanvas")) {
    Transform& h = hud->transform();
    tutorial.trnShowMove = Named(h, "Right");
    tutorial.trnShowJump = Named(h, "Jump");
    tutorial.trnShowAttack = Named(h, "Attack");
    tutorial.trnShowSpecial = Named(h, "Skill");
    tutorial.trnDash = Named(h, "Dash");
    tutorial.objChangeCharacter = Named(h, "ChangeMecha");
    tutorial.parrentChangeMecha = Named(h, "BgChangeMecha");
  }

  GameObject& arrow = WorldMark(engine, "objArrow", kArrowSpot, {1, 2}, {0.3f, 1, 0.4f, 0.8f}, "->");
  auto& zone = arrow.AddComponent<BoxCollider2D>();
  zone.SetTrigger(true);
  // The trigger has the same size as the drawn arrow, so reaching the arrow on screen and setting
  // off the zone go together. Change both sizes at once.
  zone.SetSize({1, 2});
  arrow.AddComponent<TutInCampaign>().posAppears = {kArrowSpot};
  arrow.SetActive(false);
  tutorial.objArrow = &arrow;
}

// Does for the base editor what BuildBattle does for a battle, with a tap completing the step
// through ConpleteStep. The editor's canvas must already exist, since the tabs and tools the steps
// point at are found by name here.
void BuildEditor(Engine& engine, TutBuildBase& tutorial) {
  TutBuildBase* t = &tutorial;
  GameObject& canvas = BuildPanel(engine, tutorial.panel, {430, 100, true, false}, tutorial, [t] { t->ConpleteStep(); });
  tutorial.objTutorial = &canvas;
  Transform& c = canvas.transform();
  // The locks lie under the dim panel, over the editor's own controls.
  tutorial.objLockTop = &Blocker(c, "objLockTop", {-100, 310}, {1080, 100});
  tutorial.objLockButton = &Blocker(c, "objLockButton", {560, 290}, {200, 140});
  tutorial.objLockBottom = &Blocker(c, "objLockBottom", {0, -310}, {1280, 100});
  // Each call moves its lock to the front of the child list, ahead of PanelTutorial, so the locks
  // end up in reverse order: bottom, button, top. They don't depend on an order among themselves,
  // only on coming before the panel.
  for (GameObject* lock : {tutorial.objLockTop.Get(), tutorial.objLockButton.Get(), tutorial.objLockBottom.Get()})
    lock->transform().SetAsFirstSibling();
  Image& drawHint = UiBuilder::AddImage(c, "objDrawBlockAnim", {0.3f, 1, 0.4f, 0.5f}, {0, 0}, {300, 60});
  drawHint.raycastTarget = false;
  UiBuilder::AddText(drawHint.transform(), "Text", "draw here ->", {}, {300, 60}, 24).raycastTarget = false;
  drawHint.gameObject().SetActive(false);
  tutorial.objDrawBlockAnim = &drawHint.gameObject();

  // A separate canvas, so that it stays when the tutorial's own is removed at other stages.
  GameObject& dragCanvas = UiBuilder::Canvas(engine, "objLockDragEnemyTut", TutorialPages::kTutorialSortingOrder - 1);
  // Blocker returns the lock switched off, so it is switched on here. From then on the canvas
  // alone decides whether it shows, and one SetActive on the canvas is enough.
  Blocker(dragCanvas.transform(), "objLockTabs", {-540, -310}, {180, 100}).SetActive(true);
  dragCanvas.SetActive(false);
  tutorial.objLockDragEnemyTut = &dragCanvas;

  // As with the battle HUD, these handles are left untouched when the editor's canvas isn't found.
  if (GameObject* ui = engine.Find("Canvas")) {
    Transform& u = ui->transform();
    tutorial.trnObject = Named(u, "TabPlatform");
    tutorial.objDrawPlatform = Named(u, "Draw");
    tutorial.objErasePlatform = Named(u, "Erase");
    tutorial.objEnemy = Named(u, "TabNormal");
    tutorial.trnSpecial = Named(u, "TabSpecial");
    tutorial.objTestBase = Named(u, "Save");
  }

  GameObject& hand = WorldMark(engine, "skeletonHandObject", {}, {0.8f, 0.8f}, {1, 0.8f, 0.3f, 1}, "tap");
  hand.SetActive(false);
  tutorial.skeletonHandObject = &hand;
  GameObject& target = WorldMark(engine, "objTutDragEnd", kEndTarget, {1, 1}, {1, 1, 0.3f, 0.4f}, "END?");
  auto& targetZone = target.AddComponent<BoxCollider2D>();
  targetZone.SetTrigger(true);
  // The trigger is smaller than the 1 by 1 mark, by 0.2 on each side, so touching the mark's edge
  // isn't enough to reach the end point.
  targetZone.SetSize({0.6f, 0.6f});
  target.AddComponent<CollisonPointEndMoving>();
  target.SetActive(false);
  tutorial.objTutDragEnd = &target;

  GameObject& hint = engine.CreateGameObject("objDragEnemy");
  GameObject& bg = WorldMark(engine, "spriteRenderBg", {}, {1.2f, 1.2f}, Color::Red(), "");
  GameObject& icon = WorldMark(engine, "spriteRenderIcon", {}, {0.8f, 0.8f}, Color::White(), "");
  GameObject& hintHand = WorldMark(engine, "sprHand", {0.4f, -0.4f}, {0.5f, 0.5f}, Color::White(), "hand");
  // With the three parts as children, moving or hiding the hint acts on all of them. The renderers
  // are stored separately below so that each part's look can still be changed alone.
  for (GameObject* part : {&bg, &icon, &hintHand}) part->transform().SetParent(&hint.transform(), false);
  hint.SetActive(false);
  tutorial.objDragEnemy = &hint;
  tutorial.spriteRenderBg = bg.GetComponent<Renderer>();
  tutorial.spriteRenderIcon = icon.GetComponent<Renderer>();
  tutorial.sprHand = hintHand.GetComponent<Renderer>();
  tutorial.posStartDraw = kHintStart;
}

}  // namespace game::TutorialPages
