/*
 * Turns a stored list of tiles into live objects when the battle scene starts. Start picks the
 * source by Master::typeMap; LoadCampaign or LoadBase then sets the grid size, filters the tiles,
 * settles theme and parent, and calls BuildLevel. BuildLevel and its helpers read tiles, Witdh,
 * Height, typeMap and parrent as shared state, so these must be set before it runs. When a level
 * cannot be loaded or has no start point, nothing is built and a routine leaves the scene.
 */
#include "game/battle/LoadMapComplete.hpp"

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/FollowCamera2D.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/LevelCheck.hpp"
#include "game/battle/PlatformPiece.hpp"
#include "game/creeps/Enemy.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/data/TypeTile.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/SoundController.hpp"
#include "game/frame/Transition.hpp"

namespace game {

namespace {

constexpr int kModeRaid = 0;
constexpr int kModeBaseTest = 1;
constexpr int kModeCampaign = 2;
constexpr int kModeBossTest = 4;
constexpr int kPlatform = static_cast<int>(TypeTile::Block);
constexpr int kFirstSpecialKind = static_cast<int>(TypeTile::OffensiveMinionMoon);
constexpr int kFirstLevelledKind = static_cast<int>(TypeTile::Laser1);
constexpr float kQuarterTurn = -90;  // clockwise
constexpr const char* kMainScreenScene = "MainScreen";
constexpr const char* kEditMapScene = "EditMap";

template <typename T>
bool InRange(const std::vector<T>& list, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

// A world without a marker, or a marker that no longer exists, is passed over quietly.
void MoveMarker(const std::vector<Handle<GameObject>>& markers, int world, Vector2 at) {
  if (!InRange(markers, world)) return;
  if (GameObject* marker = markers[static_cast<std::size_t>(world)].Get())
    marker->transform().SetPosition(at);
}

}  // namespace

void LoadMapComplete::Start() {
  if (Master::typeMap == kModeBossTest) {
    // A bad boss index comes back as -1, which PlayMusic ignores, so the test then runs without
    // music from here.
    PlayMusic(bossAudios, LevelCheck::CheckBoss(Master::typeBoss, "boss test"));
    return;
  }
  Master::stackCanvasGroup.clear();
  DatabaseManager* db = Master::DataBase.Get();
  if (!db) {
    Log::Error("level builder: no data hub");
    return;
  }
  // A mode outside these three builds nothing and leaves isBuilt false.
  if (Master::typeMap == kModeCampaign) {
    LoadCampaign(*db);
  } else if (Master::typeMap == kModeRaid || Master::typeMap == kModeBaseTest) {
    LoadBase(*db, Master::typeMap == kModeBaseTest);
  }
}

void LoadMapComplete::LoadCampaign(DatabaseManager& db) {
  const std::string source = Log::Concat("campaign level ", Master::intLevelEditCampaign);
  std::optional<CampaignMapInformation> level = db.LoadCurrentCampaignLevel();
  if (!level) {
    // An empty result takes the same way out as a map without a start point.
    EndWithoutStart(source);
    return;
  }
  mapInfor = std::move(*level);
  // CheckTiles filters and clamps this copy, so mapInfor keeps the level as it was loaded.
  tiles = mapInfor.ListTiles;
  Witdh = mapInfor.Width;
  Height = mapInfor.Height;
  // Must follow the size assignments, because anchors are tested against Witdh and Height.
  if (!CheckTiles(db, source)) return;
  int world = Master::IndexCampaignWorld;
  // Past this check world is 0 to 3, so it can serve as the theme as well as the index for
  // markers, music and parents.
  if (world < 0 || world >= kCampaignWorlds) {
    Log::Error(source, ": campaign world ", world, " does not exist; the first world's look is used");
    world = 0;
  }
  // The markers go on the corner cells: in a level 60 wide and 20 high the top right one stands at
  // (59, 19).
  MoveMarker(objTopLeft, world, {0, static_cast<float>(Height - 1)});
  MoveMarker(objTopRight, world, {static_cast<float>(Witdh - 1), static_cast<float>(Height - 1)});
  MoveMarker(objBottomRight, world, {static_cast<float>(Witdh - 1), 0});
  typeMap = world;
  PlayMusic(themeMusics, world);
  // Without an entry for this world, parrent keeps the value it already had.
  if (InRange(parrentObjects, world)) parrent = parrentObjects[static_cast<std::size_t>(world)];
  BuildLevel(true);
  if (FollowCamera2D* camera = engine().FindObjectOfType<FollowCamera2D>(true)) {
    // A level 60 wide and 20 high gets a top boundary of 19.5 and a right boundary of 64. LoadBase
    // leaves the camera's boundaries alone.
    camera->topBoundary = static_cast<float>(Height) - kCameraTopMargin;
    camera->rightBoundary = static_cast<float>(Witdh) + kCameraRightMargin;
  }
}

void LoadMapComplete::LoadBase(DatabaseManager& db, bool own) {
  const std::string source = own ? "own base" : "opponent's base";
  // Bases are always built on the editor's grid, whatever size the record claims.
  Witdh = kBaseWidth;
  Height = kBaseHeight;
  // This is a copy, so dropping or clamping tiles does not alter the base held by the data hub.
  tiles = (own ? db.mapInformation : db.mapInformationFinding).ListTiles;
  if (!CheckTiles(db, source)) return;
  int theme = LevelCheck::CheckTheme((own ? db.userData : db.userOtherData).typeMap, source);
  // An unknown theme costs only the look: the base is built as moon, while a missing start point
  // ends the battle.
  if (theme < 0) theme = 0;
  typeMap = theme;
  if (InRange(parrentObjects, theme)) parrent = parrentObjects[static_cast<std::size_t>(theme)];
  PlayMusic(themeMusics, theme);
  BuildLevel(false);
}

// Resets every cell, so no platform mark of an earlier build remains. Negative sizes become 0
// before the cast, which would otherwise turn them into enormous lengths.
void LoadMapComplete::MakeGrid() {
  levelInt.assign(static_cast<std::size_t>(std::max(Witdh, 0)),
                  std::vector<int>(static_cast<std::size_t>(std::max(Height, 0)), 0));
}

bool LoadMapComplete::CheckTiles(const DatabaseManager& db, const std::string& source) {
  tiles = LevelCheck::BuildableTiles(tiles, Witdh, Height, db, source);
  // Checked after filtering, so a start point that was dropped, for example one off the grid, does
  // not count.
  if (LevelCheck::HasStartPoint(tiles)) return true;
  EndWithoutStart(source);
  return false;
}

void LoadMapComplete::BuildLevel(bool campaign) {
  MakeGrid();
  // Platform cells are marked in a pass of their own because a piece is chosen by its neighbours,
  // which may come later in the list. The indexing is unchecked and relies on the tiles having
  // passed CheckTiles with the same Witdh and Height.
  for (const Tile& tile : tiles)
    if (tile.typeTile == kPlatform)
      levelInt[static_cast<std::size_t>(tile.cPX)][static_cast<std::size_t>(tile.cPY)] = kPlatform;
  for (const Tile& tile : tiles) {
    if (tile.typeTile == kPlatform)
      BuildPlatform(tile);
    else
      BuildBlock(tile, campaign);
  }
  // Set even if single tiles were skipped for want of a template.
  isBuilt = true;
}

bool LoadMapComplete::IsPlatform(int x, int y) const {
  // Cells beyond the grid count as empty.
  if (x < 0 || y < 0 || x >= Witdh || y >= Height) return false;
  return levelInt[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] == kPlatform;
}

PlatformNeighbours LoadMapComplete::NeighboursOf(int x, int y) const {
  PlatformNeighbours n;
  n.leftBelow = IsPlatform(x - 1, y - 1);
  n.left = IsPlatform(x - 1, y);
  n.leftAbove = IsPlatform(x - 1, y + 1);
  n.below = IsPlatform(x, y - 1);
  n.above = IsPlatform(x, y + 1);
  n.rightBelow = IsPlatform(x + 1, y - 1);
  n.right = IsPlatform(x + 1, y);
  n.rightAbove = IsPlatform(x + 1, y + 1);
  return n;
}

const std::vector<std::string>& LoadMapComplete::PlatformList() const {
  switch (typeMap) {
    case 0:
      return tilePlatformMoon;
    case 1:
      return tilePlatformFrezee;
    case 2:
      return tilePlatformLarvar;
    case 3:
      return tilePlatformJungle;
    default:
      return tilePlatformSpace;
  }
}

// The result is never null, and BuildBlock dereferences it without a test. Special kinds share one
// list, so theme and campaign matter only for the kinds below them.
const std::vector<std::string>* LoadMapComplete::BlockList(int kind, bool campaign) const {
  if (kind >= kFirstSpecialKind) return &specialTile;
  switch (typeMap) {
    case 0:
      return &tileMoon;
    case 1:
      return &tileFrezee;
    case 2:
      return &tilesFire;
    case 3:
      return &tileJungle;
    // Campaign worlds past the fourth keep the jungle look; space bases have their own list.
    default:
      return campaign ? &tileJungle : &tileSpace;
  }
}

GameObject* LoadMapComplete::Make(const std::string& templateName, const Tile& tile, float rotation) {
  // Placed before it wakes, so that a creep knows where it stands from its creation on.
  GameObject* object =
      engine().Instantiate(templateName, {static_cast<float>(tile.cPX), static_cast<float>(tile.cPY)},
                           parrent ? &parrent->transform() : nullptr);
  if (!object) return nullptr;
  // The turn is set before activation too, so code that runs on waking sees the final rotation.
  object->transform().SetRotation(rotation);
  object->SetActive(true);
  builtObjects.emplace_back(object);
  return object;
}

void LoadMapComplete::BuildPlatform(const Tile& tile) {
  const int piece = ChoosePlatformPiece(NeighboursOf(tile.cPX, tile.cPY));
  const std::vector<std::string>& list = PlatformList();
  // A missing name costs just this piece; the loop in BuildLevel goes on with the next tile.
  if (!InRange(list, piece) || list[static_cast<std::size_t>(piece)].empty()) {
    Log::Error("level builder: theme ", typeMap, " has no platform piece ", piece);
    return;
  }
  // A platform is never turned, whatever the tile says.
  Make(list[static_cast<std::size_t>(piece)], tile, 0);
}

void LoadMapComplete::BuildBlock(const Tile& tile, bool campaign) {
  const std::vector<std::string>* list = BlockList(tile.typeTile, campaign);
  // Special kinds are counted from their first: kind 36 reads entry 2 of specialTile, while kind
  // 12 reads entry 12 of its theme's list.
  const int index = tile.typeTile >= kFirstSpecialKind ? tile.typeTile - kFirstSpecialKind : tile.typeTile;
  if (!InRange(*list, index) || (*list)[static_cast<std::size_t>(index)].empty()) {
    Log::Error("level builder: no template for kind ", tile.typeTile, " in theme ", typeMap, "; tile at ",
               tile.cPX, ", ", tile.cPY, " skipped");
    return;
  }
  // A turn of 1 gives -90 degrees and 3 gives -270.
  GameObject* object =
      Make((*list)[static_cast<std::size_t>(index)], tile, kQuarterTurn * static_cast<float>(tile.nR));
  if (!object) return;
  object->SetName(std::to_string(tile.typeTile));
  // Lower kinds take no level, and a template without children has nothing to receive one; the
  // count also guards GetChild(0) below.
  if (tile.typeTile < kFirstLevelledKind || object->transform().childCount() == 0) return;
  GameObject& first = object->transform().GetChild(0)->gameObject();
  // The tile carries the level already clamped by BuildableTiles, and it is sent before the creep
  // joins the battle manager's list.
  first.SendMessage(kSetLevelEnemy, std::any(tile));
  // A first child without an Enemy component still gets its tile but is not listed with the battle
  // manager.
  if (auto* creep = first.GetComponent<Enemy>()) {
    if (GameManagers* battle = GameManagers::THIS)
      battle->listEnemyScript.emplace_back(creep);
    else
      Log::Error("level builder: no battle manager to drive the creep at ", tile.cPX, ", ", tile.cPY);
  }
}

// An index outside the list, -1 included, plays nothing, so callers need not test it first.
void LoadMapComplete::PlayMusic(const std::vector<AudioClip>& clips, int index) {
  if (!InRange(clips, index)) return;
  if (SoundController* sound = SoundController::THIS.Get())
    sound->PlaySound(clips[static_cast<std::size_t>(index)], true);
}

void LoadMapComplete::EndWithoutStart(const std::string& source) {
  Log::Error(source, " has no start point; the battle cannot start and is left");
  // Leaving has to wait for the door, so it runs as a routine and the caller returns at once.
  StartRoutine(LeaveBattle());
}

Routine LoadMapComplete::LeaveBattle() {
  // Nothing is booked: the player goes back where he came from (his editor for his own base),
  // once the door that brought him here has opened.
  co_await Until([] {
    // Looked up anew at each poll; a door that is missing or has gone ends the wait instead of
    // blocking it forever.
    const Transition* door = Master::transition.Get();
    return !door || !door->isChanging();
  });
  Transition::LoadNewScene(Master::typeMap == kModeBaseTest ? kEditMapScene : kMainScreenScene, 1, 1);
}

}  // namespace game
