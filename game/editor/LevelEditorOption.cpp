// LevelEditor: the option panel of the held object. Upgrades climb the kind's ladder (gold levels,
// then an evolve into the next kind for gems); the editor pays them from its own balances and the
// base record owes them until the verification run completes. A quarter turn is tested as a drag
// is, and delete sends the object back to the palette.
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/render/TouchCamera.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/CreepTables.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/data/TypeTile.hpp"
#include "game/data/UpgradeLadder.hpp"
#include "game/editor/CanvasDrawTile.hpp"
#include "game/editor/LevelEditor.hpp"
#include "game/frame/ClassStack.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/ObjTag.hpp"
#include "game/frame/ObjectPooling.hpp"
#include "game/frame/SoundController.hpp"
#include "game/frame/Toast.hpp"
#include "game/menu/ListViews.hpp"

namespace game {

namespace {
constexpr float kOptionSeconds = 0.1f;
constexpr float kPopupCloseDelay = 0.1f;
constexpr float kQuarterTurnDegrees = -90;
constexpr int kQuarterTurns = 4;

using T = TypeTile;
constexpr int K(TypeTile kind) {
  return static_cast<int>(kind);
}

void ClickSound() {
  if (SoundController* sound = SoundController::THIS.Get()) sound->ButtonAudio();
}

bool IsPoint(int kind) {
  return kind == K(T::PointAppear) || kind == K(T::PointEnd);
}

bool IsTurnable(int kind) {
  for (T turnable : {T::Laser1, T::Laser2, T::Spike1, T::Spike2, T::Springs, T::GroundTurret2, T::GroundTurret3})
    if (kind == K(turnable)) return true;
  return false;
}

// Blocks, points, moving platforms and springs have no levels.
bool HasNoLadder(int kind) {
  return kind < K(T::Laser1) || kind == K(T::BrokenPlatform) || kind == K(T::MovingLeftRight) ||
         kind == K(T::MovingTopDown) || kind == K(T::Springs);
}

// A stat of a per-level list; the tables are checked at load, so a short list is a logged fault.
float LevelStat(const std::vector<float>& list, int index, int kind) {
  if (index >= 0 && static_cast<std::size_t>(index) < list.size()) return list[static_cast<std::size_t>(index)];
  Log::Error("base editor: kind ", kind, " has no stat for level ", index + 1);
  return 0;
}

std::string CreepLine(float damageNow, float damageNext, float healthNow, float healthNext) {
  using ListViews::Number;
  return "<sprite=3>" + Number(damageNow) + ">" + Number(damageNext) + "\n<sprite=4>" + Number(healthNow) + ">" +
         Number(healthNext);
}

std::string TrapLine(float shareNow, float shareNext) {
  using ListViews::Number;
  return "<sprite=3>" + Number(shareNow * 100) + "%>" + Number(shareNext * 100) + "%\n*HP/sec";
}

const std::vector<int>& TileSprites() {
  return ListViews::Sprites(&Master::sprEnemys);
}

// The next step up the ladder of a kind at a level; evolved is the kind an evolve turns it into.
enum class Step { None, Gold, Evolve };
Step NextStep(const DatabaseManager& db, const KindStats& stats, int lv, int& evolved) {
  evolved = -1;
  if (!stats) return Step::None;
  // Levels start at 1; a stored level below that names no rung.
  if (lv < 1) {
    Log::Error("base editor: kind ", stats.kind, " at level ", lv, " offers no upgrade");
    return Step::None;
  }
  if (lv < stats.LastGoldLevel()) return Step::Gold;
  evolved = EvolvedKind(db, stats.kind);
  return evolved == -1 ? Step::None : Step::Evolve;
}
}  // namespace

// ---- Showing and hiding ----------------------------------------------------------------------------------

void LevelEditor::SlideOption(float y, float alpha, std::function<void()> done) {
  CanvasGroup* group = optionsCanvasGroup.Get();
  if (!group) {
    if (done) done();
    return;
  }
  Handle<RectTransform> rect = optionTile;
  if (rect)
    Tweens::To([rect] { return rect ? rect->anchoredPosition().y : 0.0f; },
               [rect](float v) {
                 if (RectTransform* r = rect.Get()) r->SetAnchoredPosition({r->anchoredPosition().x, v});
               },
               y, kOptionSeconds)
        .SetTarget(*group);
  Handle<CanvasGroup> fading(group);
  Tween fade = Tweens::Fade([fading] { return fading ? fading->alpha : 0.0f; },
                            [fading](float a) {
                              if (CanvasGroup* g = fading.Get()) g->alpha = a;
                            },
                            alpha, kOptionSeconds)
                   .SetTarget(*group)
                   .SetLink(*this);
  if (done) fade.OnComplete(std::move(done));
}

void LevelEditor::FadeOutOptionTile() {
  CanvasGroup* group = optionsCanvasGroup.Get();
  if (!group) return;
  // A hide wins over a show still under way.
  Tweens::Kill(*group);
  if (group->alpha == 0) return;
  group->blocksRaycasts = false;
  SlideOption(kOptionHiddenY, 0, nullptr);
}

void LevelEditor::FadeInOptionTile() {
  CanvasGroup* group = optionsCanvasGroup.Get();
  if (!group || !selectedPickableTransform) return;
  Tweens::Kill(*group);
  auto blockInput = [this] {
    if (CanvasGroup* g = optionsCanvasGroup.Get()) g->blocksRaycasts = true;
  };
  if (group->alpha == 0) {
    SetUpOption();
    SlideOption(kOptionShownY, 1, blockInput);
    return;
  }
  // Shown: out and in again, with the buttons of what is held by then.
  group->blocksRaycasts = false;
  SlideOption(kOptionHiddenY, 0, [this, blockInput] {
    if (!selectedPickableTransform) return;
    SetUpOption();
    SlideOption(kOptionShownY, 1, blockInput);
  });
}

void LevelEditor::SetUpOption() {
  const int kind = currentTile->typeTile;
  RectTransform* panel = optionTile.Get();
  // The start and end points cannot be upgraded, turned or deleted.
  if (panel) panel->gameObject().SetActive(!IsPoint(kind));
  if (IsPoint(kind)) return;
  ListViews::SetActive(buttonRotate, IsTurnable(kind));
  if (HasNoLadder(kind))
    ListViews::SetActive(buttonUpgrade, false);
  else
    CheckUpgradeLevel(kind);
}

void LevelEditor::CheckUpgradeLevel(int kind) {
  const DatabaseManager* db = Master::DataBase.Get();
  const KindStats stats = db ? StatsOfKind(*db, kind) : KindStats{};
  if (!stats) {
    Log::Error("base editor: no stats for kind ", kind, "; it offers no upgrade");
    ListViews::SetActive(buttonUpgrade, false);
    return;
  }
  int evolved = -1;
  ListViews::SetActive(buttonUpgrade, NextStep(*db, stats, currentTile->lv, evolved) != Step::None);
}

// ---- Upgrades --------------------------------------------------------------------------------------------

void LevelEditor::ShowPopUpUpgrade() {
  ClickSound();
  const DatabaseManager* db = Master::DataBase.Get();
  const int kind = currentTile->typeTile;
  const int lv = currentTile->lv;
  const KindStats stats = db ? StatsOfKind(*db, kind) : KindStats{};
  FadeOutOptionTile();
  if (!stats || !selectedPickableTransform) {
    Log::Error("base editor: nothing to upgrade (kind ", kind, ")");
    return;
  }
  std::string infor, cost;
  int after = kind;
  int evolved = -1;
  const Step step = NextStep(*db, stats, lv, evolved);
  if (step == Step::Gold) {
    infor = stats.IsEnemy() ? CreepLine(LevelStat(stats.creep->Damage, lv - 1, kind), LevelStat(stats.creep->Damage, lv, kind),
                                        LevelStat(stats.creep->Health, lv - 1, kind), LevelStat(stats.creep->Health, lv, kind))
                            : TrapLine(LevelStat(stats.trap->DamePerSec, lv - 1, kind),
                                       LevelStat(stats.trap->DamePerSec, lv, kind));
    cost = "<color=green>Upgrade cost:</color>" + std::to_string(stats.GoldUpgrade()[static_cast<std::size_t>(lv)]) +
           "<sprite=1>";
  } else if (step == Step::Evolve) {
    // The next kind's stats are read beside the held kind's, never over them.
    const KindStats next = StatsOfKind(*db, evolved);
    infor = stats.IsEnemy() ? CreepLine(LevelStat(stats.creep->Damage, lv - 1, kind), LevelStat(next.creep->Damage, 0, evolved),
                                        LevelStat(stats.creep->Health, lv - 1, kind), LevelStat(next.creep->Health, 0, evolved))
                            : TrapLine(LevelStat(stats.trap->DamePerSec, lv - 1, kind),
                                       LevelStat(next.trap->DamePerSec, 0, evolved));
    cost = "<color=green>Upgrade cost:</color>" + std::to_string(stats.GemCost()) + "<sprite=0>";
    after = evolved;
  } else {
    Log::Error("base editor: kind ", kind, " at level ", lv, " has no upgrade to show");
    return;
  }
  ListViews::SetText(txtUpgradeInfor, infor);
  ListViews::SetText(txtUpgradeCost, cost);
  ListViews::SetSprite(imgObjectBefore, TileSprites(), kind);
  ListViews::SetSprite(imgObjectAfter, TileSprites(), after);
  Master::PushStack(cgUpgradePopup.Get(), ClassStack::kPopup);
}

void LevelEditor::CofirmUpgrade() {
  if (!iscanClickBtn) return;
  iscanClickBtn = false;
  ClickSound();
  DatabaseManager* db = Master::DataBase.Get();
  GameObject* held = selectedPickableTransform.Get();
  const int kind = currentTile->typeTile;
  const int lv = currentTile->lv;
  const KindStats stats = db ? StatsOfKind(*db, kind) : KindStats{};
  int evolved = -1;
  const Step step = db ? NextStep(*db, stats, lv, evolved) : Step::None;
  if (!held || step == Step::None) {
    Log::Error("base editor: nothing to upgrade (kind ", kind, " at level ", lv, ")");
    iscanClickBtn = true;
    CloseUpgradePopup();
    return;
  }
  const bool gold = step == Step::Gold;
  const int price = gold ? stats.GoldUpgrade()[static_cast<std::size_t>(lv)] : stats.GemCost();
  if ((gold ? totalGolds : totalGems) < price) {
    iscanClickBtn = true;
    CloseUpgradePopup();
    Warn(kNotEnoughResource);
    return;
  }
  if (ObjectPooling* pool = Master::ObjectPoolingMaster.Get())
    if (GameObject* effect = pool->GetPooledObject(ObjTag::testEffect)) {
      effect->transform().SetPosition({static_cast<float>(currentTile->cPX), static_cast<float>(currentTile->cPY)});
      effect->SetActive(true);
    }
  if (gold) {
    currentTile->lv = lv + 1;
    ShowGolds(price);
  } else {
    // Same footprint and capacity: the object keeps its cells and the count in use.
    currentTile->typeTile = evolved;
    currentTile->lv = 1;
    held->SetName(std::to_string(evolved));
    if (Renderer* look = LookOf(*held)) look->label = std::to_string(evolved);
    ShowGems(price);
  }
  StoreTiles();
  FadeInOptionTile();
  Master::WaitAndDo(
      kPopupCloseDelay,
      [this] {
        CloseUpgradePopup();
        iscanClickBtn = true;
      },
      this);
}

// Back navigation closes the popup only while it is on top: a back press in the wait has closed it
// already, and a second back would open the exit popup.
void LevelEditor::CloseUpgradePopup() {
  const std::vector<ClassStack>& stack = Master::stackCanvasGroup;
  if (!stack.empty() && stack.back().cg.Get() == cgUpgradePopup.Get() && stack.size() > 1) Master::BackClick(false);
}

// ---- Turning and deleting --------------------------------------------------------------------------------

void LevelEditor::RotateTile() {
  ClickSound();
  GameObject* held = selectedPickableTransform.Get();
  if (!held || !IsTurnable(currentTile->typeTile)) return;
  if (std::erase(tilePrefabs, currentTile) > 0) {
    GetpointOfTileWhenRotate(*currentTile, pointOfShapeRotate);
    level.Fill(pointOfShapeRotate, EMPTY);
    if (level.ValidPosition({currentTile->cPX, currentTile->cPY})) gameObjects_[Index(currentTile->cPX, currentTile->cPY)].Reset();
  }
  currentTile->nR = (currentTile->nR + 1) % kQuarterTurns;
  held->transform().SetRotation(static_cast<float>(currentTile->nR) * kQuarterTurnDegrees);
  GetpointOfTileWhenRotate(*currentTile, pointOfShapeRotate);
  const bool valid = level.CanStand(*currentTile, pointOfShapeRotate);
  SetItemColor(*held, valid ? Color::Green() : Color::Red(), valid ? StateCurrentTile::Green : StateCurrentTile::Red);
  StoreTiles();
}

void LevelEditor::DeleteTile() {
  ClickSound();
  FadeOutOptionTile();
  GameObject* held = selectedPickableTransform.Get();
  // The base always keeps its start and end points.
  if (!held || IsPoint(currentTile->typeTile)) return;
  const std::shared_ptr<Tile> tile = currentTile;
  CanvasDrawTile::AddTile(*tile);
  SubCurrentStons(tile->typeTile);
  if (GameObjectAt(tile->cPX, tile->cPY) == held) {
    gameObjects_[Index(tile->cPX, tile->cPY)].Reset();
    RemoveFromList(tile);
    GetpointOfTileWhenRotate(*tile, pointOfShapeRotate);
    level.Fill(pointOfShapeRotate, EMPTY);
  }
  selectedPickableTransform.Reset();
  currentTile = std::make_shared<Tile>();
  currentTileOld.Clear();
  stateCurrentTile = StateCurrentTile::Normal;
  // The camera lets go of it too; nothing is held, so the deselection settles nothing.
  if (TouchCamera* touch = touchCamera.Get()) touch->Deselect();
  held->SetActive(false);
  engine().Destroy(*held);
  StoreTiles();
}

void LevelEditor::Warn(const std::string& text) {
  ListViews::SetText(txtWarning, text);
  if (CanvasGroup* toast = animatorWarning.Get()) Toast::Play(*toast);
}

}  // namespace game
