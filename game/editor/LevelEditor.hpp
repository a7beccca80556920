#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "game/data/CampaignMapInformation.hpp"
#include "game/data/Tile.hpp"
#include "game/editor/BaseGrid.hpp"
#include "game/editor/StateCurrentTile.hpp"

class Camera;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Renderer;
class Text;
class TouchCamera;
struct PointerEventData;

namespace game {

// The controller of "EditMap": the grid editor of the player's base. It edits the own base
// record in place (or, in campaign-level mode, the campaign level it read), keeps the grid of
// what covers each cell beside it, draws and erases platform blocks under the finger, places
// and moves the other objects under the capacity rule, and saves, clears or leaves the base.
class LevelEditor : public Behaviour {
 public:
  static inline LevelEditor* instance = nullptr;
  static constexpr int EMPTY = BaseGrid::EMPTY;
  // selectedTileIndex: idle, drawing blocks, erasing blocks; 0 while a palette item is pressed,
  // else the kind being placed.
  static constexpr int kModeIdle = -1;
  static constexpr int kModeDraw = 3;
  static constexpr int kModeErase = -3;
  static constexpr const char* kMainCameraTag = "MainCamera";
  static constexpr const char* kCapacityWarning =
      "You have exceeded your base capacity,please remove some objects and try again!";

  // Where a picked object stood before it moved; an oldCurrentPosX of 0 means nowhere.
  struct CurrentTileOld {
    int oldRotate = 0;
    int oldCurrentPosX = 0;
    int oldCurrentPosY = 0;
    CurrentTileOld() = default;
    CurrentTileOld(int rotate, int x, int y) : oldRotate(rotate), oldCurrentPosX(x), oldCurrentPosY(y) {}
    void Clear() { *this = CurrentTileOld(); }
  };

  int WIDTH = 16;
  int HEIGHT = 14;
  BaseGrid level;
  // Templates by kind: 0 the border brick, 3 the platform block, the others their objects.
  std::vector<std::string> tiles;
  Handle<GameObject> parentTile;
  // The base's tiles in the order they were last put down, shared with the objects that show
  // them; the record's list is written from it after every edit and every frame.
  std::vector<std::shared_ptr<Tile>> tilePrefabs;
  std::vector<GridCell> pointOfShapeRotate;
  std::shared_ptr<Tile> currentTile = std::make_shared<Tile>();
  CurrentTileOld currentTileOld;
  StateCurrentTile stateCurrentTile = StateCurrentTile::Normal;
  int selectedTileIndex = kModeIdle;
  int isTileChoose = -1;  // the owned entry the last palette press chose

  int currentStons = 0;  // the running count of capacity in use
  int maxStons = 0;
  int totalGolds = 0;  // the player's gold and gems less what edits owe
  int totalGems = 0;

  Handle<CanvasGroup> cgExitBase;
  std::optional<CampaignMapInformation> mapInfor;  // campaign-level mode
  Handle<GameObject> mainCamera;
  Handle<TouchCamera> touchCamera;
  Handle<Text> txtStons, txtTotalGolds, txtTotalGems, txtUpgradeGolds, txtUpgradeGems;
  // The editor's warning toast (capacity, upgrade refusals), played by fading its group.
  Handle<Text> txtWarning;
  Handle<CanvasGroup> animatorWarning;
  Handle<GameObject> selectedPickableTransform;  // the object held now
  Handle<GameObject> previewTile;                 // the object of the last spawn or drawn block
  bool notShowOptionDrag = false;
  Handle<CanvasGroup> cgPanelDraw;  // the palette and buttons, hidden for the preview
  Handle<Camera> cameraCapture;     // renders the base preview

  // ---- The grid ----
  // The object shown at an anchor cell, or null.
  GameObject* GameObjectAt(int x, int y) const;
  void GetpointOfTileWhenRotate(const Tile& tile, std::vector<GridCell>& list) const {
    BaseGrid::Footprint(tile, list);
  }
  bool ValidPosition(GridCell cell) const { return level.ValidPosition(cell); }
  // Builds the grid, its border and the objects of the edited tiles. A tile that does not fit
  // (unknown kind, off the grid, over the border or another tile) is not shown and stays in the
  // base as it is, with a logged error.
  void CreateEmptyLevel();
  void CreateBrickBound(int x, int y);
  // Makes the object of a tile at its anchor and turn, and enters it in the grid.
  GameObject* CreateBlock(const std::shared_ptr<Tile>& tile);
  // Moves the tile being placed to the cell under a world point; true when it may stand there.
  bool UpdatePreviewTilePosition(Vector2 world);
  // The carry rule: whether a tile may be lifted or erased.
  bool CheckCanDrag(const Tile& tile) const;
  // Lifts a tile out of the grid (nothing in draw or erase mode, nor for a carried block).
  void MoveTile(const std::shared_ptr<Tile>& tile, GameObject& object);
  // Puts a tile into the grid at its anchor and turn.
  void PutTile(const std::shared_ptr<Tile>& tile, GameObject& object);
  // Writes the edited tiles into the record.
  void StoreTiles();

  // ---- Platform drawing ----
  void HandleInput(int x, int y);
  void HandleInputDelete(int x, int y);
  bool IsPointerOverUIObject() const;
  // Settles the held object before another action (it stays if green, goes back if red) and
  // drops the touch camera's selection.
  void DestroyPreviewTile();

  // ---- Placing and moving objects ----
  // Spawns one object of the palette's owned entry under the finger, within the capacity.
  void ButtonClickOverUI(int index);
  // The capacity one placed object of the kind uses (platform blocks none).
  int StonsOf(int kind) const;
  void AddMoreCurrentStons(int kind);
  void SubCurrentStons(int kind);
  void OnPickableTransformSelected(GameObject& object);
  void OnPickableTransformMoveStarted(GameObject& object);
  void OnPickableTransformMoved(GameObject& object);
  void OnPickableTransformMoveEnded(Vector2 start, GameObject& object);
  void OnPickableTransformDeselected(GameObject& object);
  void SetItemColor(GameObject& object, Color color, StateCurrentTile state);
  void RevertToOriginalItemColor(GameObject& object);

  // ---- Saving and leaving ----
  // Stores the base under "MapDataNew", takes its preview and starts the verification run.
  void SaveData();
  // Everything placed goes back to the palette; only the start and end points stay.
  void ClearMap();
  void CLosePanel();
  void ClosePopUpExitBase();
  void ConfirmQuitBase();

  // ---- Owed costs of upgrades ----
  void ShowGolds(int cost);
  void ShowGems(int cost);

  // ---- The option panel of the held object: upgrade, rotate, delete ----
  static constexpr const char* kNotEnoughResource = "You don't have enough resource to upgrade.";
  static constexpr float kOptionHiddenY = 75;
  static constexpr float kOptionShownY = 200;
  Handle<RectTransform> optionTile;  // only its anchored y moves
  Handle<CanvasGroup> optionsCanvasGroup;
  Handle<GameObject> buttonRotate, buttonUpgrade;  // the delete button is always there
  Handle<CanvasGroup> cgUpgradePopup;
  Handle<Text> txtUpgradeInfor, txtUpgradeCost;
  Handle<Image> imgObjectBefore, imgObjectAfter;
  bool iscanClickBtn = true;  // the confirm button may act

  // Shows the panel for the held object, or refreshes it (out and in again) when it is shown.
  void FadeInOptionTile();
  void FadeOutOptionTile();
  // The buttons for the held kind: none for the start and end points.
  void SetUpOption();
  void CheckUpgradeLevel(int kind);
  void ShowPopUpUpgrade();
  // Pays for the next step of the ladder from the editor's balances; the base record owes it.
  void CofirmUpgrade();
  // A quarter turn clockwise, tested as a drag is.
  void RotateTile();
  // The held object goes back to the palette at its kind and level, with its capacity.
  void DeleteTile();
  void Warn(const std::string& text);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  struct Touch {
    int pointerId = 0;
    Vector2 position;
    bool began = false;
    bool moved = false;
  };
  std::vector<Tile>* RecordTiles();
  void ShowBalances();
  void ShowStons(bool atLimit);
  // Ends the hold: a green object stays, a red one goes back to its old place or the palette.
  void SettleHeld();
  Routine Pulse(Handle<GameObject> object);
  static Renderer* LookOf(GameObject& object);
  // Moves the option panel to y and fades it to alpha together; done runs when the fade ends.
  void SlideOption(float y, float alpha, std::function<void()> done);
  void CloseUpgradePopup();
  GridCell CellUnder(Vector2 screen) const;
  GameObject* PickAt(Vector2 world) const;
  void RemoveFromList(const std::shared_ptr<Tile>& tile);
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(x) * static_cast<std::size_t>(HEIGHT) + static_cast<std::size_t>(y);
  }

  std::vector<Handle<GameObject>> gameObjects_;  // [x * HEIGHT + y]
  std::vector<Handle<GameObject>> bricks_;
  // The held object's own look, given back when it is put down.
  Color restColor_ = Color::White();
  int restSortingOrder_ = 0;
  std::vector<Touch> touches_;
  bool campaignMode_ = false;
  Subscription downSub_, moveSub_, upSub_;
  Subscription selectedSub_, moveStartedSub_, movedSub_, moveEndedSub_, deselectedSub_;
};

}  // namespace game
