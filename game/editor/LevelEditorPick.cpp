// LevelEditor: placing and moving objects: the capacity rule, the spawn from the palette, the
// touch camera's picking events and the end of a hold.
#include <cmath>
#include <numbers>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/TouchCamera.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/data/TypeTile.hpp"
#include "game/editor/CanvasDrawTile.hpp"
#include "game/editor/LevelEditor.hpp"
#include "game/editor/TilePrefabs.hpp"
#include "game/frame/Master.hpp"

namespace game {

namespace {
constexpr int kHeldSortingOrder = 5;  // in front of everything at rest
// The pulse runs sin(4 * pi * t) for 0.25 seconds, which is exactly one half wave: scale 1 at the
// start, 1.2 at 0.125 seconds and 1 again at the end. Changing the duration alone would cut the
// wave off or send it below 1.
constexpr float kPulseSeconds = 0.25f;
constexpr float kPulseGrowth = 0.2f;
constexpr float kQuarterTurnDegrees = -90;
constexpr int kFirstObjectKind = static_cast<int>(TypeTile::Laser1);
}  // namespace

// Prefers a renderer on the object itself over one on a child. The result may be null, so callers
// test it.
Renderer* LevelEditor::LookOf(GameObject& object) {
  if (Renderer* own = object.GetComponent<Renderer>()) return own;
  return object.GetComponentInChildren<Renderer>();
}

// ---- Capacity ------------------------------------------------------------------------------------------

int LevelEditor::StonsOf(int kind) const {
  // Blocks are free and skip the catalogue. An unknown kind also counts as 0, both when added and
  // when subtracted, so the total stays balanced.
  if (kind == static_cast<int>(TypeTile::Block)) return 0;
  const DatabaseManager* db = Master::DataBase.Get();
  if (!db || kind < 0 || static_cast<std::size_t>(kind) >= db->upGradeObjects.size()) {
    Log::Error("base editor: no catalogue entry for kind ", kind, "; it costs no capacity");
    return 0;
  }
  return db->upGradeObjects[static_cast<std::size_t>(kind)].Stons;
}

void LevelEditor::ShowStons(bool atLimit) {
  if (Text* text = txtStons.Get())
    text->text = Log::Concat(atLimit ? "<color=red> " : "<color=green> ", currentStons, "/", maxStons);
}

void LevelEditor::AddMoreCurrentStons(int kind) {
  currentStons += StonsOf(kind);
  // Reaching the maximum already shows red, although a total equal to the maximum is still allowed
  // by the spawn check.
  ShowStons(currentStons >= maxStons);
}

void LevelEditor::SubCurrentStons(int kind) {
  currentStons -= StonsOf(kind);
  ShowStons(false);
}

// ---- The spawn -----------------------------------------------------------------------------------------

void LevelEditor::ButtonClickOverUI(int index) {
  // The index is a position in the list of owned entries, not a kind; the kind comes from the
  // entry's id.
  DatabaseManager* db = Master::DataBase.Get();
  if (!db || index < 0 || static_cast<std::size_t>(index) >= db->mapInformation.currentObjectCount.size()) {
    Log::Error("base editor: no owned entry ", index, " to place");
    return;
  }
  // A copy, because the level is still needed after SubTile has taken one from the palette.
  const ElementOption entry = db->mapInformation.currentObjectCount[static_cast<std::size_t>(index)];
  const int kind = entry.id;
  if (kind < kFirstObjectKind || static_cast<std::size_t>(kind) >= tiles.size() || tiles[kind].empty()) {
    Log::Error("base editor: owned entry ", index, " names kind ", kind, ", which cannot be placed");
    return;
  }
  // Tested before anything changes, so a refusal leaves the held object, the palette and the count
  // alone. With 18 of 20 in use, a cost of 2 passes and a cost of 3 is refused.
  if (currentStons + StonsOf(kind) > maxStons) {
    Warn(kCapacityWarning);
    return;
  }
  // Keeps the option panel closed for the selection made further down; the selection handler
  // clears it again.
  notShowOptionDrag = true;
  // Must come before currentTile is replaced, since settling the previous object works on that
  // tile.
  DestroyPreviewTile();
  AddMoreCurrentStons(kind);
  currentTileOld.Clear();
  // The selection handler ignores objects while this holds the draw or erase mode.
  selectedTileIndex = kind;
  CanvasDrawTile::SubTile(index);

  const GridCell cell = touches_.empty() ? GridCell{} : CellUnder(touches_.front().position);
  GameObject* parent = parentTile.Get();
  GameObject* object = engine().Instantiate(tiles[kind], {static_cast<float>(cell.x), static_cast<float>(cell.y)},
                                            parent ? &parent->transform() : nullptr);
  if (!object) {
    notShowOptionDrag = false;
    return;
  }
  object->SetName(std::to_string(kind));
  TilePrefabs* shown = object->GetComponent<TilePrefabs>();
  if (!shown) shown = &object->AddComponent<TilePrefabs>();
  previewTile = Handle<GameObject>(object);
  // Selected while its tile still holds only zeros: held green, with no old place.
  if (TouchCamera* touch = touchCamera.Get()) {
    touch->StartDrag(*object);
    touch->Select(*object);
  } else {
    OnPickableTransformSelected(*object);
  }
  // Filled in only after the selection. Had the spawn cell been written earlier, it would be
  // recorded as an old place, and an invalid drop would put the object there instead of returning
  // it to the palette. The assignment below writes through the shared pointer, so the component
  // and the editor keep one tile.
  currentTile = shown->tile;
  *currentTile = Tile(kind, entry.level, 0, cell.x, cell.y);
  // The selection coloured the object green without testing the cell, so the real state is set
  // here.
  const bool valid = UpdatePreviewTilePosition({static_cast<float>(cell.x), static_cast<float>(cell.y)});
  SetItemColor(*object, valid ? Color::Green() : Color::Red(), valid ? StateCurrentTile::Green : StateCurrentTile::Red);
}

// ---- Picking events ------------------------------------------------------------------------------------

void LevelEditor::OnPickableTransformSelected(GameObject& object) {
  if (selectedTileIndex == kModeDraw || selectedTileIndex == kModeErase) return;
  TilePrefabs* shown = object.GetComponent<TilePrefabs>();
  if (!shown || !CheckCanDrag(*shown->tile)) return;
  // Selecting the held object again must not overwrite its recorded old place with the cell it has
  // been dragged to.
  if (&object == selectedPickableTransform.Get()) return;
  currentTileOld = CurrentTileOld(shown->tile->nR, shown->tile->cPX, shown->tile->cPY);
  currentTile = shown->tile;
  // Held from here on, so that the panel finds what it offers options for.
  selectedPickableTransform = Handle<GameObject>(&object);
  if (!notShowOptionDrag) FadeInOptionTile();
  notShowOptionDrag = false;
  if (Renderer* look = LookOf(object)) {
    // Read before the green tint is applied at the end; otherwise the revert would restore green.
    // There is one saved look, which suffices because one object is held at a time.
    restColor_ = look->color;
    restSortingOrder_ = look->sortingOrder;
    look->sortingOrder = kHeldSortingOrder;
  }
  MoveTile(shown->tile, object);
  StartRoutine(Pulse(Handle<GameObject>(&object)));
  SetItemColor(object, Color::Green(), StateCurrentTile::Green);
}

void LevelEditor::OnPickableTransformMoveStarted(GameObject& /*object*/) {
  FadeOutOptionTile();
}

void LevelEditor::OnPickableTransformMoved(GameObject& object) {
  FadeOutOptionTile();
  if (&object != selectedPickableTransform.Get()) return;
  // The state stored with the colour is what SettleHeld later uses to choose between keeping the
  // place and undoing the move.
  const bool valid = UpdatePreviewTilePosition(object.transform().position());
  SetItemColor(object, valid ? Color::Green() : Color::Red(), valid ? StateCurrentTile::Green : StateCurrentTile::Red);
}

void LevelEditor::OnPickableTransformMoveEnded(Vector2 /*start*/, GameObject& /*object*/) {
  FadeInOptionTile();
}

void LevelEditor::OnPickableTransformDeselected(GameObject& object) {
  FadeOutOptionTile();
  // Normal means the hold was already settled or deleted, so a deselection that follows does not
  // settle it twice.
  if (stateCurrentTile == StateCurrentTile::Normal || &object != selectedPickableTransform.Get()) return;
  SettleHeld();
}

void LevelEditor::DestroyPreviewTile() {
  // Settled before the camera lets go; the state is then Normal and the deselection finds nothing
  // left to do.
  if (selectedPickableTransform && stateCurrentTile != StateCurrentTile::Normal) SettleHeld();
  if (TouchCamera* touch = touchCamera.Get()) touch->Deselect();
}

// Ends a hold in one of three ways: a green object is put down where it is, a red one with an old
// place returns there, and a red one without goes back to the palette. An old x of 0 stands for no
// old place.
void LevelEditor::SettleHeld() {
  GameObject* object = selectedPickableTransform.Get();
  if (object && stateCurrentTile == StateCurrentTile::Green) {
    PutTile(currentTile, *object);
  } else if (object && currentTileOld.oldCurrentPosX != 0) {
    // Red with an old place: back where it stood, as it was turned.
    currentTile->cPX = currentTileOld.oldCurrentPosX;
    currentTile->cPY = currentTileOld.oldCurrentPosY;
    currentTile->nR = currentTileOld.oldRotate;
    object->transform().SetPosition({static_cast<float>(currentTile->cPX), static_cast<float>(currentTile->cPY)});
    // The double remainder brings negative turns into 0 to 3: -1 % 4 is -1 in C++, plus 4 gives 3,
    // hence -270 degrees.
    object->transform().SetRotation(static_cast<float>(((currentTileOld.oldRotate % 4) + 4) % 4) * kQuarterTurnDegrees);
    PutTile(currentTile, *object);
  } else {
    // Red and new: back to the palette with its capacity.
    SubCurrentStons(currentTile->typeTile);
    CanvasDrawTile::AddTile(*currentTile);
    if (object) {
      object->SetActive(false);
      engine().Destroy(*object);
    }
    // Skips the restoring of scale, order and colour below for an object that has just been
    // destroyed.
    object = nullptr;
  }
  stateCurrentTile = StateCurrentTile::Normal;
  // A fresh tile, not a cleared one: the settled object still shares the old tile, and clearing it
  // would wipe the placed data.
  currentTile = std::make_shared<Tile>();
  currentTileOld.Clear();
  if (object) {
    object->transform().SetLocalScale(Vector2::One());
    if (Renderer* look = LookOf(*object)) look->sortingOrder = restSortingOrder_;
    RevertToOriginalItemColor(*object);
  }
  selectedPickableTransform.Reset();
}

// ---- The look of the held object -----------------------------------------------------------------------

void LevelEditor::SetItemColor(GameObject& object, Color color, StateCurrentTile state) {
  if (Renderer* look = LookOf(object)) look->color = color;
  stateCurrentTile = state;
}

void LevelEditor::RevertToOriginalItemColor(GameObject& object) {
  if (Renderer* look = LookOf(object)) look->color = restColor_;
}

Routine LevelEditor::Pulse(Handle<GameObject> object) {
  for (float elapsed = 0; elapsed < kPulseSeconds; elapsed += Time::deltaTime()) {
    // Looked up again each frame, since the object can be destroyed while the routine waits.
    GameObject* shown = object.Get();
    if (!shown) co_return;
    const float scale = 1 + kPulseGrowth * std::sin(4 * std::numbers::pi_v<float> * elapsed);
    shown->transform().SetLocalScale({scale, scale});
    co_await NextFrame();
  }
  // Frame times seldom land on the exact end of the wave, so the scale is set back to exactly 1.
  if (GameObject* shown = object.Get()) shown->transform().SetLocalScale(Vector2::One());
}

}  // namespace game
