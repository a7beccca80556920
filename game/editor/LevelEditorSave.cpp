// LevelEditor: saving the base for its verification run, clearing it, and leaving the editor.
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/data/StringPlayerPrebs.hpp"
#include "game/data/TypeTile.hpp"
#include "game/editor/CanvasDrawTile.hpp"
#include "game/editor/LevelEditor.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/SoundController.hpp"
#include "game/frame/Transition.hpp"

namespace game {

namespace {
constexpr const char* kBattleScene = "Campain";
constexpr const char* kMainScreen = "MainScreen";
constexpr int kLeaveBar = -1;
constexpr int kBarOn = 1;

void ClickSound() {
  if (SoundController* sound = SoundController::THIS.Get()) sound->ButtonAudio();
}

void Hide(CanvasGroup* group) {
  if (!group) return;
  group->alpha = 0;
  group->blocksRaycasts = false;
}

void LoadScene(const char* scene, int topBar = kLeaveBar) {
  if (Transition* transition = Master::transition.Get())
    if (!transition->gameObject().activeSelf()) transition->gameObject().SetActive(true);
  Transition::LoadNewScene(scene, topBar, kLeaveBar);
}
}  // namespace

void LevelEditor::SaveData() {
  DatabaseManager* db = Master::DataBase.Get();
  // A campaign level is played from its resource; nothing is stored.
  if (!campaignMode_ && db) {
    Master::stackCanvasGroup.clear();
    // The held object is settled first, so an invalid place is never stored.
    DestroyPreviewTile();
    StoreTiles();
    db->mapInformation.currentStons = currentStons;
    db->SaveMapDataToPlayerPrebs(StringPlayerPrebs::BuildingMapdata);
    Hide(cgPanelDraw.Get());
    if (Camera* capture = cameraCapture.Get()) {
      capture->gameObject().SetActive(true);
      db->StartRoutine(db->TakeScreenShoot(cameraCapture));
    } else {
      Log::Error("base editor: no capture camera; the base is saved without a new preview");
    }
  }
  LoadScene(kBattleScene);
}

void LevelEditor::ClearMap() {
  ClickSound();
  FadeOutOptionTile();
  if (campaignMode_) {
    // The level's objects are the resource's, not the player's: they do not go to his palette.
    Log::Warning("base editor: a campaign level is not cleared");
    return;
  }
  DestroyPreviewTile();
  for (int x = 0; x < WIDTH; ++x)
    for (int y = 0; y < HEIGHT; ++y) {
      level.Set({x, y}, EMPTY);
      if (GameObject* object = GameObjectAt(x, y)) {
        object->SetActive(false);
        engine().Destroy(*object);
      }
    }
  for (const std::shared_ptr<Tile>& tile : tilePrefabs) CanvasDrawTile::AddTile(*tile);
  currentStons = 0;
  DatabaseManager* db = Master::DataBase.Get();
  if (db) db->mapInformation.currentStons = 0;
  ShowStons(false);
  tilePrefabs.clear();
  if (CanvasDrawTile* palette = CanvasDrawTile::THIS) palette->ClearMap();
  tilePrefabs.push_back(std::make_shared<Tile>(static_cast<int>(TypeTile::PointAppear), 0, 0, 2, 1));
  tilePrefabs.push_back(std::make_shared<Tile>(static_cast<int>(TypeTile::PointEnd), 0, 0, 37, 2));
  StoreTiles();
  CreateEmptyLevel();
}

void LevelEditor::CLosePanel() {
  Master::BackClick(true);
}

void LevelEditor::ClosePopUpExitBase() {
  ClickSound();
  Hide(cgExitBase.Get());
}

void LevelEditor::ConfirmQuitBase() {
  ClickSound();
  Hide(cgExitBase.Get());
  Master::stackCanvasGroup.clear();
  // The editor was entered with the bar's strip off; the main screen needs its wallet and level.
  LoadScene(kMainScreen, kBarOn);
}

}  // namespace game
