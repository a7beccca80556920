/*
 * Runs the base editor, turning touches into grid edits and keeping three views of the tiles in
 * step: cell values in level, objects in gameObjects_ and the list tilePrefabs. Awake finds the
 * camera whose events OnEnable subscribes to; Start then chooses the record, sizes the grid and
 * fills it through CreateEmptyLevel. From there Update sends a single touch to drawing or erasing,
 * PickAt answers what a touch grabs, and MoveTile and PutTile lift a tile and set it down.
 * StoreTiles copies the list into the record after edits and in LateUpdate, so the record follows
 * the list and is never edited directly here.
 */
#include "game/editor/LevelEditor.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/TouchCamera.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/data/TypeTile.hpp"
#include "game/editor/CanvasDrawTile.hpp"
#include "game/editor/TilePrefabs.hpp"
#include "game/frame/ClassStack.hpp"
#include "game/frame/Master.hpp"
#include "game/tutorial/TutBuildBase.hpp"
#include "game/tutorial/TutorialStages.hpp"

namespace game {

namespace {
constexpr int kCampaignLevelMode = 2;
constexpr int kBlock = static_cast<int>(TypeTile::Block);
constexpr float kQuarterTurnDegrees = -90;
}  // namespace

// ---- Life cycle ----------------------------------------------------------------------------------------

void LevelEditor::Awake() {
  // A second editor destroys its own object and leaves the static instance alone; OnEnable and
  // OnDestroy test the same pointer, so the duplicate neither subscribes nor writes the record.
  if (instance && instance != this) {
    engine().Destroy(gameObject());
    return;
  }
  instance = this;
  currentTile = std::make_shared<Tile>();
  if (GameObject* camera = engine().FindWithTag(kMainCameraTag)) {
    mainCamera = Handle<GameObject>(camera);
    touchCamera = camera->GetHandle<TouchCamera>();
    // While drawing or erasing, a touch works on the grid and picks nothing.
    if (TouchCamera* touch = touchCamera.Get()) touch->picker = [this](Vector2 world) { return PickAt(world); };
  }
}

void LevelEditor::OnEnable() {
  if (instance != this) return;
  EventSystem* events = EventSystem::Current();
  if (!events) {
    Log::Warning("base editor: no event system, touches will not reach it");
    return;
  }
  downSub_ = events->pointerDown.Subscribe(*this, [this](const PointerEventData& d) {
    // An entry with the same pointer id is dropped first, so a repeated press cannot list one
    // finger twice and defeat the single-touch test in Update.
    std::erase_if(touches_, [&](const Touch& t) { return t.pointerId == d.pointerId; });
    touches_.push_back({d.pointerId, d.position, true, false});
  });
  moveSub_ = events->pointerMoved.Subscribe(*this, [this](const PointerEventData& d) {
    for (Touch& t : touches_)
      if (t.pointerId == d.pointerId) {
        t.position = d.position;
        t.moved = true;
      }
  });
  upSub_ = events->pointerUp.Subscribe(*this, [this](const PointerEventData& d) {
    std::erase_if(touches_, [&](const Touch& t) { return t.pointerId == d.pointerId; });
  });
  // The handle was filled in Awake, so the camera must exist by then for these events to arrive.
  if (TouchCamera* touch = touchCamera.Get()) {
    selectedSub_ = touch->selected.Subscribe(*this, [this](GameObject& o) { OnPickableTransformSelected(o); });
    moveStartedSub_ =
        touch->moveStarted.Subscribe(*this, [this](GameObject& o) { OnPickableTransformMoveStarted(o); });
    movedSub_ = touch->moved.Subscribe(*this, [this](GameObject& o) { OnPickableTransformMoved(o); });
    moveEndedSub_ = touch->moveEnded.Subscribe(
        *this, [this](Vector2 start, GameObject& o) { OnPickableTransformMoveEnded(start, o); });
    deselectedSub_ = touch->deselected.Subscribe(*this, [this](GameObject& o) { OnPickableTransformDeselected(o); });
  }
}

// The callbacks capture this, so they are cut while the editor is off. The touches are dropped
// too: a release missed in that time would leave a finger in the list for good, and Update would
// no longer see a single touch.
void LevelEditor::OnDisable() {
  downSub_.Reset();
  moveSub_.Reset();
  upSub_.Reset();
  selectedSub_.Reset();
  moveStartedSub_.Reset();
  movedSub_.Reset();
  moveEndedSub_.Reset();
  deselectedSub_.Reset();
  touches_.clear();
}

// Writes the last edits before the editor goes. A duplicate must not get that far, because its
// empty list would shrink the record to nothing.
void LevelEditor::OnDestroy() {
  if (instance != this) return;
  StoreTiles();
  instance = nullptr;
}

void LevelEditor::Start() {
  // The exit popup is the bottom of the scene's stack: back toggles it when nothing else is open.
  Master::stackCanvasGroup.emplace_back(cgExitBase.Get(), ClassStack::kPopup);
  DatabaseManager* db = Master::DataBase.Get();
  if (!db) Log::Error("base editor: no data hub, the editor opens on an empty grid");
  // This must be set before CreateEmptyLevel, since RecordTiles uses it to choose between the
  // campaign level and the player's base.
  campaignMode_ = Master::typeMap == kCampaignLevelMode;
  if (campaignMode_) {
    // If no level loads, the grid keeps its default size and RecordTiles returns null, so nothing
    // is shown from a record and nothing is stored.
    mapInfor = db ? db->LoadCurrentCampaignLevel() : std::nullopt;
    if (mapInfor) {
      WIDTH = mapInfor->Width;
      HEIGHT = mapInfor->Height;
    }
  } else if (db) {
    WIDTH = db->mapInformation.Width;
    HEIGHT = db->mapInformation.Height;
    currentStons = db->mapInformation.currentStons;
    maxStons = db->userData.StonsMap;
    if (Text* text = txtStons.Get()) text->text = Log::Concat("<color=green> ", currentStons, "/", maxStons);
  }
  if (GameObject* camera = engine().FindWithTag(kMainCameraTag)) mainCamera = Handle<GameObject>(camera);
  if (db) {
    // The balance shown is what remains after costs already owed: 500 coins with 120 owed gives
    // 380. The player's own Coins are not changed here.
    totalGolds = db->userData.Coins - db->mapInformation.upgradeGolds;
    totalGems = db->userData.Gems - db->mapInformation.upgradeGems;
  }
  ShowBalances();
  // Both divisions are on integers, so a 16 by 14 grid puts the camera at (8, 4).
  if (GameObject* camera = mainCamera.Get())
    camera->transform().SetPosition({static_cast<float>(WIDTH / 2), static_cast<float>(HEIGHT / 3)});
  // Comes last because it reads the size and the record chosen above.
  CreateEmptyLevel();
}

void LevelEditor::Update() {
  // With two or more fingers down nothing is drawn or erased.
  if (touches_.size() == 1) {
    const Touch& touch = touches_.front();
    // A press alone is enough to draw, so a tap places one block, but not when the finger is over
    // the interface.
    if (selectedTileIndex == kModeDraw && (touch.began || touch.moved) && !IsPointerOverUIObject()) {
      const GridCell cell = CellUnder(touch.position);
      HandleInput(cell.x, cell.y);
    } else if (selectedTileIndex == kModeErase && touch.moved) {
      // A touch that has only just begun erases nothing, so a tap on a block keeps it.
      const GridCell cell = CellUnder(touch.position);
      HandleInputDelete(cell.x, cell.y);
    }
  }
  // The flags last one frame. Without this reset a finger resting still would go on acting on its
  // cell every frame.
  for (Touch& touch : touches_) touch.began = touch.moved = false;
}

// Catches changes made through the shared tiles, such as a new anchor or turn, by code that does
// not call StoreTiles itself.
void LevelEditor::LateUpdate() {
  StoreTiles();
}

// ---- The record ----------------------------------------------------------------------------------------

std::vector<Tile>* LevelEditor::RecordTiles() {
  if (campaignMode_) return mapInfor ? &mapInfor->ListTiles : nullptr;
  DatabaseManager* db = Master::DataBase.Get();
  return db ? &db->mapInformation.ListTiles : nullptr;
}

// Makes the record match the list in length and order, copying tiles by value. A lifted tile is
// out of the list, so it is also out of the record until PutTile returns it.
void LevelEditor::StoreTiles() {
  std::vector<Tile>* record = RecordTiles();
  if (!record) return;
  record->resize(tilePrefabs.size());
  for (std::size_t i = 0; i < tilePrefabs.size(); ++i) (*record)[i] = *tilePrefabs[i];
}

// Compares pointers, not contents, so another tile with equal fields stays. Callers must pass the
// same shared tile that is in the list.
void LevelEditor::RemoveFromList(const std::shared_ptr<Tile>& tile) {
  std::erase(tilePrefabs, tile);
}

void LevelEditor::ShowBalances() {
  const DatabaseManager* db = Master::DataBase.Get();
  const int owedGolds = db ? db->mapInformation.upgradeGolds : 0;
  const int owedGems = db ? db->mapInformation.upgradeGems : 0;
  if (Text* text = txtTotalGolds.Get()) text->text = std::to_string(totalGolds);
  if (Text* text = txtTotalGems.Get()) text->text = std::to_string(totalGems);
  if (Text* text = txtUpgradeGolds.Get()) text->text = Log::Concat("<sprite=1>", owedGolds);
  if (Text* text = txtUpgradeGems.Get()) text->text = Log::Concat("<sprite=0>", owedGems);
}

// Moves a cost from the balance to the debt in the record, leaving their sum unchanged: 380 left
// and 120 owed become 330 and 170 for a cost of 50. Start relies on that sum when it works out the
// balance again.
void LevelEditor::ShowGolds(int cost) {
  totalGolds -= cost;
  if (DatabaseManager* db = Master::DataBase.Get()) db->mapInformation.upgradeGolds += cost;
  ShowBalances();
}

void LevelEditor::ShowGems(int cost) {
  totalGems -= cost;
  if (DatabaseManager* db = Master::DataBase.Get()) db->mapInformation.upgradeGems += cost;
  ShowBalances();
}

// ---- The grid ------------------------------------------------------------------------------------------

GameObject* LevelEditor::GameObjectAt(int x, int y) const {
  // The size test covers calls made before the grid is built, or after WIDTH or HEIGHT changed
  // without a rebuild, when Index could point outside the array.
  if (!level.ValidPosition({x, y}) || gameObjects_.size() != static_cast<std::size_t>(WIDTH) * HEIGHT) return nullptr;
  return gameObjects_[Index(x, y)].Get();
}

void LevelEditor::CreateEmptyLevel() {
  // A negative size from the record would turn into a huge unsigned count in the assign below.
  WIDTH = std::max(WIDTH, 0);
  HEIGHT = std::max(HEIGHT, 0);
  level.Build(WIDTH, HEIGHT);
  // Only the handles are dropped here; objects of earlier tiles are not destroyed, unlike the
  // border bricks below.
  gameObjects_.assign(static_cast<std::size_t>(WIDTH) * static_cast<std::size_t>(HEIGHT), {});
  // A rebuild (after a clear) replaces the border rather than doubling it.
  for (Handle<GameObject>& brick : bricks_)
    if (GameObject* old = brick.Get()) engine().Destroy(*old);
  bricks_.clear();
  for (int x = 0; x < WIDTH; ++x)
    for (int y = 0; y < HEIGHT; ++y)
      if (level.At({x, y}) == BaseGrid::kBorder) CreateBrickBound(x, y);

  // Each tile is copied into its own shared object, so later edits reach the record only through
  // StoreTiles.
  tilePrefabs.clear();
  if (const std::vector<Tile>* record = RecordTiles()) {
    tilePrefabs.reserve(record->size());
    for (const Tile& tile : *record) tilePrefabs.push_back(std::make_shared<Tile>(tile));
  }
  // The record comes from the backend or the device: a tile that cannot stand on this grid is
  // not shown, so it cannot break the grid, and is kept as it is so nothing the player owns is lost.
  for (std::size_t i = 0; i < tilePrefabs.size(); ++i) {
    const Tile& tile = *tilePrefabs[i];
    GetpointOfTileWhenRotate(tile, pointOfShapeRotate);
    // The footprint must not be empty, because all_of over no cells is true and such a tile would
    // pass the fit test. Kind 0 is refused as well, being the border brick.
    const bool known = tile.typeTile > 0 && tile.typeTile < kTypeTileCount && !pointOfShapeRotate.empty();
    const bool fits = std::all_of(pointOfShapeRotate.begin(), pointOfShapeRotate.end(),
                                  [&](GridCell cell) { return level.ValidPosition(cell) && level.At(cell) == EMPTY; });
    if (!known || !fits) {
      Log::Error("base editor: tile ", i, " (kind ", tile.typeTile, " at ", tile.cPX, ", ", tile.cPY, ", turn ",
                 tile.nR, ") ", known ? "does not fit the grid" : "names no kind", "; kept in the base, not shown");
      continue;
    }
    // Filling the cells now makes the next tiles test against this one, so of two overlapping
    // tiles the earlier in the record is shown.
    CreateBlock(tilePrefabs[i]);
  }
}

void LevelEditor::CreateBrickBound(int x, int y) {
  if (tiles.empty()) return;
  GameObject* parent = parentTile.Get();
  GameObject* brick = engine().Instantiate(tiles[0], {static_cast<float>(x), static_cast<float>(y)},
                                           parent ? &parent->transform() : nullptr);
  if (!brick) return;
  brick->SetName("0");
  // Kept so that the next rebuild can find and destroy this brick.
  bricks_.emplace_back(brick);
}

// Does not add the tile to tilePrefabs and does not test the fit; both are the caller's part. The
// cells are filled before the object is made, so they count as taken even when null is returned.
GameObject* LevelEditor::CreateBlock(const std::shared_ptr<Tile>& tile) {
  GetpointOfTileWhenRotate(*tile, pointOfShapeRotate);
  level.Fill(pointOfShapeRotate, tile->typeTile);
  const std::size_t kind = static_cast<std::size_t>(tile->typeTile);
  if (tile->typeTile < 0 || kind >= tiles.size() || tiles[kind].empty()) {
    Log::Error("base editor: no object for kind ", tile->typeTile);
    return nullptr;
  }
  GameObject* parent = parentTile.Get();
  GameObject* object =
      engine().Instantiate(tiles[kind], {static_cast<float>(tile->cPX), static_cast<float>(tile->cPY)},
                           parent ? &parent->transform() : nullptr);
  if (!object) return nullptr;
  // Turns are stored as counts of clockwise quarters: nR 1 gives -90 degrees and 3 gives -270.
  object->transform().SetRotation(static_cast<float>(tile->nR) * kQuarterTurnDegrees);
  object->SetName(std::to_string(tile->typeTile));
  TilePrefabs* shown = object->GetComponent<TilePrefabs>();
  if (!shown) shown = &object->AddComponent<TilePrefabs>();
  // The object and the list share this tile, so moving or turning it through one shows in the
  // other.
  shown->tile = tile;
  // The object is entered at its anchor cell only, whatever its footprint. With HEIGHT 14, the
  // anchor (2, 3) is entry 2 * 14 + 3 = 31.
  if (level.ValidPosition({tile->cPX, tile->cPY})) gameObjects_[Index(tile->cPX, tile->cPY)] = Handle<GameObject>(object);
  return object;
}

bool LevelEditor::UpdatePreviewTilePosition(Vector2 world) {
  // The cast drops the fraction, so 4.9 becomes 4, where CellUnder would round to 5. The anchor
  // moves even when the result is false; the way back is in currentTileOld.
  currentTile->cPX = static_cast<int>(world.x);
  currentTile->cPY = static_cast<int>(world.y);
  GetpointOfTileWhenRotate(*currentTile, pointOfShapeRotate);
  const bool valid = level.CanStand(*currentTile, pointOfShapeRotate);
  // The editor lesson's last creep or trap stands somewhere it may stay.
  if (valid && currentTile->typeTile > static_cast<int>(TypeTile::PointEnd) &&
      TutorialStages::Current() == TutorialStages::kBase)
    if (TutBuildBase* lesson = TutBuildBase::THIS.Get()) {
      const DatabaseManager* db = Master::DataBase.Get();
      if (db && db->mapInformation.currentObjectCount.empty()) lesson->CompleteDragEnemy();
    }
  return valid;
}

bool LevelEditor::CheckCanDrag(const Tile& tile) const {
  // Only blocks are held down by what they carry; other kinds can be lifted at any time, and the
  // Red state skips the test.
  if (tile.typeTile != kBlock || stateCurrentTile == StateCurrentTile::Red) return true;
  return !level.CarriesSomething({tile.cPX, tile.cPY}, tilePrefabs);
}

// Takes the tile out of the list, the grid and the record, in a pair with PutTile. The tile itself
// lives on through currentTile and the object that shows it.
void LevelEditor::MoveTile(const std::shared_ptr<Tile>& tile, GameObject& /*object*/) {
  if (selectedTileIndex == kModeDraw || selectedTileIndex == kModeErase) return;
  currentTile = tile;
  const bool red = stateCurrentTile == StateCurrentTile::Red;
  if (tile->typeTile == kBlock && !red && !CheckCanDrag(*tile)) return;
  // The old place is noted only when the tile is not red. A tile lifted at (4, 5), left red at (7,
  // 5) and lifted again still has (4, 5) to go back to.
  if (!red) {
    currentTileOld = CurrentTileOld(tile->nR, tile->cPX, tile->cPY);
    stateCurrentTile = StateCurrentTile::Green;
  }
  RemoveFromList(tile);
  // Taken before the drag changes the anchor, so the cells emptied are the ones the tile filled.
  GetpointOfTileWhenRotate(*tile, pointOfShapeRotate);
  // A new object from the palette is anchored on the border corner: lifting it changes no cell.
  const GridCell anchor{tile->cPX, tile->cPY};
  if (level.ValidPosition(anchor) && level.At(anchor) != BaseGrid::kBorder && GameObjectAt(anchor.x, anchor.y)) {
    gameObjects_[Index(anchor.x, anchor.y)].Reset();
    level.Fill(pointOfShapeRotate, EMPTY);
  }
  StoreTiles();
}

// Enters the tile at the end of the list, which keeps the list in the order of putting down. It
// tests no fit, so the caller must know the cells are free, and the tile must have been lifted
// first or it would be listed twice.
void LevelEditor::PutTile(const std::shared_ptr<Tile>& tile, GameObject& object) {
  GetpointOfTileWhenRotate(*tile, pointOfShapeRotate);
  tilePrefabs.push_back(tile);
  if (level.ValidPosition({tile->cPX, tile->cPY})) gameObjects_[Index(tile->cPX, tile->cPY)] = Handle<GameObject>(&object);
  level.Fill(pointOfShapeRotate, tile->typeTile);
  StoreTiles();
}

// ---- Platform drawing ----------------------------------------------------------------------------------

GridCell LevelEditor::CellUnder(Vector2 screen) const {
  const GameObject* camera = mainCamera.Get();
  const Camera* view = camera ? camera->GetComponent<Camera>() : nullptr;
  const Vector2 world = view ? view->ScreenToWorld(screen) : screen;
  // Cells are centred on whole coordinates, so this rounds to the nearest: 2.4 gives 2 and 2.5
  // gives 3. Using floor keeps that right below zero, where -0.6 gives -1 and a plain cast would
  // give 0.
  return {static_cast<int>(std::floor(world.x + 0.5f)), static_cast<int>(std::floor(world.y + 0.5f))};
}

GameObject* LevelEditor::PickAt(Vector2 world) const {
  if (selectedTileIndex == kModeDraw || selectedTileIndex == kModeErase) return nullptr;
  const GridCell cell{static_cast<int>(std::floor(world.x + 0.5f)), static_cast<int>(std::floor(world.y + 0.5f))};
  std::vector<GridCell> footprint;
  // The held object is out of the grid but can be grabbed again.
  if (GameObject* held = selectedPickableTransform.Get()) {
    // Relies on currentTile being the held object's tile, which MoveTile sees to.
    BaseGrid::Footprint(*currentTile, footprint);
    if (std::find(footprint.begin(), footprint.end(), cell) != footprint.end()) return held;
  }
  const int value = level.At(cell);
  if (value == EMPTY || value == BaseGrid::kBorder) return nullptr;
  // The grid holds only kinds and gameObjects_ only anchors, so a touch on another cell of a large
  // object is matched by searching the footprints.
  for (const std::shared_ptr<Tile>& tile : tilePrefabs) {
    if (tile->typeTile != value) continue;
    BaseGrid::Footprint(*tile, footprint);
    if (std::find(footprint.begin(), footprint.end(), cell) == footprint.end()) continue;
    // A block that carries something is not picked at all, so the camera does not drag it either.
    if (!CheckCanDrag(*tile)) return nullptr;
    return GameObjectAt(tile->cPX, tile->cPY);
  }
  return nullptr;
}

bool LevelEditor::IsPointerOverUIObject() const {
  const EventSystem* events = EventSystem::Current();
  return events && !touches_.empty() && events->IsPointerOverUI(touches_.front().position);
}

void LevelEditor::HandleInput(int x, int y) {
  // The cell must be empty, so a finger moving inside one cell uses up one platform and not one
  // for each move.
  if (!level.ValidPosition({x, y}) || level.At({x, y}) != EMPTY || !CanvasDrawTile::CheckIsHavePlatform()) return;
  if (TouchCamera* touch = touchCamera.Get()) touch->MarkTouchDraggingObject();
  CanvasDrawTile::SubTile(CanvasDrawTile::kPlatformEntry);
  // Settles the held object while currentTile still describes it; the lines below replace
  // currentTile with the new block.
  DestroyPreviewTile();
  auto tile = std::make_shared<Tile>(kBlock, 0, 0, x, y);
  currentTile = tile;
  // CreateBlock does not list the tile, so it is added here and reaches the record through
  // StoreTiles.
  tilePrefabs.push_back(tile);
  CreateBlock(tile);
  StoreTiles();
}

// Relies on a block covering one cell that is also its anchor: the object is looked up at the
// touched cell, and only that cell is emptied.
void LevelEditor::HandleInputDelete(int x, int y) {
  if (!level.ValidPosition({x, y}) || level.At({x, y}) != kBlock) return;
  GameObject* object = GameObjectAt(x, y);
  TilePrefabs* shown = object ? object->GetComponent<TilePrefabs>() : nullptr;
  // A block that carries something is left in place, so erasing cannot take the support from under
  // another object.
  if (!shown || !CheckCanDrag(*shown->tile)) return;
  CanvasDrawTile::AddTile(*shown->tile);
  if (TouchCamera* touch = touchCamera.Get()) touch->MarkTouchDraggingObject();
  RemoveFromList(shown->tile);
  gameObjects_[Index(x, y)].Reset();
  // Hides the block at once, whenever the engine completes its destruction.
  object->SetActive(false);
  engine().Destroy(*object);
  level.Set({x, y}, EMPTY);
  StoreTiles();
}

}  // namespace game
