/*
 * Registers a build function under each template name and gives the level builder lists of those
 * names, indexed by tile kind or piece number. The two sides meet only through the strings, so
 * PlatformPieceName and the point constants serve both. RegisterAll and Fill do not depend on each
 * other's order, but a listed name has to be registered before the builder makes a tile from it.
 */
#include "game/battle/LevelTemplates.hpp"

#include <array>

#include "engine/core/Engine.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "game/battle/CheckPointEnd.hpp"
#include "game/battle/LoadMapComplete.hpp"
#include "game/battle/PlatformPiece.hpp"
#include "game/creeps/CreepTemplates.hpp"
#include "game/data/TypeTile.hpp"

namespace game::LevelTemplates {

namespace {
constexpr const char* kExitPortalTag = "Finish";

constexpr int kBlockKinds = static_cast<int>(TypeTile::OffensiveMinionMoon);  // kinds 0 to 33
constexpr int kSpecialKinds = kTypeTileCount - kBlockKinds;

struct Theme {
  const char* name;
  Color body, top;
};
// The row is the theme index and the name becomes part of the template names. Raising kThemes
// without adding a row would leave a null name, which PlatformPieceName cannot append.
constexpr std::array<Theme, kThemes> kLooks{{
    {"Moon", {0.45f, 0.47f, 0.52f, 1}, {0.7f, 0.72f, 0.78f, 1}},
    {"Frezee", {0.45f, 0.62f, 0.75f, 1}, {0.88f, 0.95f, 1, 1}},
    {"Larvar", {0.42f, 0.2f, 0.16f, 1}, {0.95f, 0.45f, 0.15f, 1}},
    {"Jungle", {0.32f, 0.26f, 0.18f, 1}, {0.3f, 0.7f, 0.25f, 1}},
    {"Space", {0.25f, 0.22f, 0.38f, 1}, {0.6f, 0.5f, 0.9f, 1}},
}};
constexpr float kTopStrip = 0.2f;

void BuildPiece(GameObject& root, int theme, int piece) {
  root.SetLayer(Layers::kGround);
  root.AddComponent<BoxCollider2D>();
  auto& look = root.AddComponent<Renderer>();
  look.color = kLooks[static_cast<std::size_t>(theme)].body;
  look.sortingOrder = -10;
  if (PieceHasOpenTop(piece)) {
    GameObject& top = root.engine().CreateGameObject("Top", &root.transform());
    auto& strip = top.AddComponent<Renderer>();
    strip.size = {1, kTopStrip};
    // The centre lies at 0.5 - 0.1 = 0.4, so the strip spans 0.3 to 0.5 and ends flush with the
    // cell's top edge.
    strip.offset = {0, 0.5f - kTopStrip / 2};
    strip.color = kLooks[static_cast<std::size_t>(theme)].top;
    // One above the body's -10, so the strip is drawn over it.
    strip.sortingOrder = -9;
  }
}

// The mecha appears with its feet on the cell's floor.
void BuildPointAppear(GameObject& root) {
  root.SetTag(kSpawnTag);
  GameObject& look = root.engine().CreateGameObject("Look", &root.transform());
  auto& mark = look.AddComponent<Renderer>();
  mark.size = {1, 0.1f};
  // A height of 0.1 centred at -0.45 covers -0.5 to -0.4, the lowest tenth of the cell.
  mark.offset = {0, -0.45f};
  mark.color = {0.3f, 0.9f, 1, 0.6f};
  mark.sortingOrder = -5;
}

// The level's exit: the trigger the mecha walks into.
void BuildPointEnd(GameObject& root) {
  root.SetTag(kEndTag);
  // The exit portal the first battle's lesson turns the camera to.
  Engine::Current().CreateGameObject("ExitPortal", &root.transform()).SetTag(kExitPortalTag);
  auto& end = root.AddComponent<CheckPointEnd>();
  for (int boss = 0; boss < kBosses; ++boss) end.audioBoss.push_back(AudioClip::Named(BossMusic(boss)));
  auto& zone = root.AddComponent<BoxCollider2D>();
  zone.SetTrigger(true);
  zone.SetSize({1, 2});
  // Two units high and raised by half a unit, the zone reaches from -0.5 to 1.5: the anchor cell
  // and the one above it.
  zone.SetOffset({0, 0.5f});
  auto& look = root.AddComponent<Renderer>();
  look.size = {1, 2};
  look.offset = {0, 0.5f};
  look.color = {1, 0.85f, 0.2f, 0.5f};
  look.label = "EXIT";
  look.sortingOrder = -5;
}

// Creep templates are written after the two points, so a kind CreepTemplates knows would replace
// an entry already there. Kinds with no template stay empty, which BuildBlock logs and skips.
std::vector<std::string> BlockList() {
  std::vector<std::string> list(kBlockKinds);
  list[static_cast<int>(TypeTile::PointAppear)] = kPointAppear;
  list[static_cast<int>(TypeTile::PointEnd)] = kPointEnd;
  for (int kind = 0; kind < kBlockKinds; ++kind)
    if (const char* creep = CreepTemplates::TemplateOfKind(kind))
      list[static_cast<std::size_t>(kind)] = creep;
  return list;
}

// Entry i is piece i, which lets BuildPlatform index the list with the chosen piece number.
std::vector<std::string> PieceList(int theme) {
  std::vector<std::string> list;
  for (int piece = 0; piece < kPlatformPieceCount; ++piece) list.push_back(PlatformPieceName(theme, piece));
  return list;
}

}  // namespace

std::string BossMusic(int boss) { return "musicBoss" + std::to_string(boss); }

// Theme 2 and piece 3 give "PlatformLarvar3". The theme is not checked and must be 0 to kThemes -
// 1.
std::string PlatformPieceName(int theme, int piece) {
  return std::string("Platform") + kLooks[static_cast<std::size_t>(theme)].name + std::to_string(piece);
}

void RegisterAll(Engine& engine) {
  engine.RegisterTemplate(kPointAppear, BuildPointAppear);
  engine.RegisterTemplate(kPointEnd, BuildPointEnd);
  // The lambda copies theme and piece, since it can run long after these loops have ended.
  for (int theme = 0; theme < kThemes; ++theme)
    for (int piece = 0; piece < kPlatformPieceCount; ++piece)
      engine.RegisterTemplate(PlatformPieceName(theme, piece),
                              [theme, piece](GameObject& root) { BuildPiece(root, theme, piece); });
  CreepTemplates::RegisterAll(engine);
}

void Fill(LoadMapComplete& builder) {
  // The creeps and points look alike in every theme for now; each theme keeps its own list.
  const std::vector<std::string> blocks = BlockList();
  builder.tileMoon = builder.tileFrezee = builder.tilesFire = builder.tileJungle = builder.tileSpace = blocks;
  // Sized in full first because the loop writes by index; kinds without a template keep the empty
  // string.
  builder.specialTile.assign(kSpecialKinds, std::string());
  for (int kind = kBlockKinds; kind < kTypeTileCount; ++kind)
    if (const char* creep = CreepTemplates::TemplateOfKind(kind))
      builder.specialTile[static_cast<std::size_t>(kind - kBlockKinds)] = creep;
  // The argument is the row in kLooks and has to match the list's theme in PlatformList.
  builder.tilePlatformMoon = PieceList(0);
  builder.tilePlatformFrezee = PieceList(1);
  builder.tilePlatformLarvar = PieceList(2);
  builder.tilePlatformJungle = PieceList(3);
  builder.tilePlatformSpace = PieceList(4);
}

}  // namespace game::LevelTemplates
