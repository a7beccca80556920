#pragma once
#include <array>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"

class CanvasGroup;
class Image;
class SkeletonAnimation;
class Text;

namespace game {

// The full-screen reveal of the shop's capsules and the login board: a table on which the items of
// GachaController::listObjectReward come out one by one. It saves the records those items changed,
// and closing it ends the tutorial.
class ManagerUIOpen : public Behaviour {
 public:
  static inline Handle<ManagerUIOpen> THIS;
  static constexpr int kCellCount = 7;
  static constexpr float kFirstCellDelay = 0.2f;

  Handle<SkeletonAnimation> skeletonGachaOpen, skeletonTable, skeletonHeader, skeletonOpenItem;
  // Each cell's children: the item image, the star row, the level object.
  std::array<Handle<CanvasGroup>, kCellCount> cgRewards;
  std::array<Handle<Image>, kCellCount> imgAvatars;
  std::array<Handle<GameObject>, kCellCount> objStars, objLevels;
  // No art: each cell names what its picture would show.
  std::array<Handle<Text>, kCellCount> txtNames;
  Handle<GameObject> objReward;
  Handle<CanvasGroup> cgThis;

  int indexOpen = 0;
  int maxOpen = 0;
  bool isOverOCapsult = false;
  bool isSaveListCharacter = false, isSaveDataUser = false, isSaveMap = false;

  void OpenGacha();
  void Close();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnOpenEvent(const char* name);
  void RevealItem();
  void NextCell();
  void PlaceEffect(int cell);
  void Finish();
  void ChooseAndSave();

  Subscription openEvent_, itemEvent_, itemDone_;
};

}  // namespace game
