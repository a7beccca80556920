#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class CanvasGroup;
class Image;
class SkeletonAnimation;
class Text;

namespace game {

struct ListCapsult;

// The opening popup of a Fusion Core capsule (and of the level and campaign capsule rewards): the
// capsule figure opens and two or three reveal slots show what the draw engine granted.
class PopupGachaOpen : public Behaviour {
 public:
  static inline Handle<PopupGachaOpen> THIS;
  static constexpr int kSlotCount = 3;
  static constexpr int kStarCount = 5;
  static constexpr float kShowSlotsSeconds = 1;

  Handle<SkeletonAnimation> skeletonGraphicsGacha;
  std::vector<std::string> typeGachaSkin;  // by capsule type
  Handle<CanvasGroup> cgCanvas;
  Handle<GameObject> showReward;
  std::array<Handle<Image>, kSlotCount> imgSlotGachaOpen;
  Handle<GameObject> objSlot3;
  std::array<Handle<GameObject>, kStarCount> stars1, stars2, stars3;
  std::array<Handle<GameObject>, kSlotCount> objStars, objLvs;
  std::array<Handle<Text>, kSlotCount> txtLvsGacha;
  // No art: each slot names what its picture would show.
  std::array<Handle<Text>, kSlotCount> txtNames;

  // Opens the popup for a capsule of numberItems (2 or 3) of capsule type typeGacha.
  void InitGacha(int numberItems, int typeGacha);
  void SetUIGachaCharacter(int typeCharacter, int rank, int slot);
  void SetUIGachaEnemy(int typeEnemy, int rank, int slot);
  void SetUpObjectGacha(int typeObject, int slot);
  void SetUIGachaFood(int typeFood, int slot);
  void ClosePopUp();

  // What a reveal shows for an item that has no picture.
  static std::string ItemName(const ListCapsult& item);

  void Awake() override;
  void OnDestroy() override;

 private:
  bool ValidSlot(int slot) const;
  std::array<Handle<GameObject>, kStarCount>& StarsOf(int slot);
  void ShowSlotsLater(int numberItems);
};

}  // namespace game
