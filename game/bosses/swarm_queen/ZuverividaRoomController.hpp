#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

class Image;
class Text;

namespace game {

class AcidPond_Pool;
class AcidSpray_Pool;
class SpiderBaby_Pool;
class SpiderEgg_Pool;
class ZuverividaController;
struct Zuverivida;

// Zuver Ivida's room, boss 3: it fixes the boss level and data of the battle mode, makes the queen,
// owns the pools of her acid and brood, chooses where the next eggs go and counts the brood of the
// last laying.
class ZuverividaRoomController : public Behaviour {
 public:
  static constexpr int kBossIndex = 3;
  static constexpr const char* kName = "ZUVER IVIDA";
  static constexpr int kEggs = 5;
  static constexpr int kAcidCopies = 8, kBroodCopies = 5;

  static inline Handle<ZuverividaRoomController> instance;
  // The brood of the last laying is all gone.
  static inline Event<> OnBabySpiderDead;

  // Anchors. The wall anchors are where a crawl along that wall begins: pos_Left_Up at the foot of
  // the left wall (she climbs from there), pos_Left_Down at its top, and the same on the right.
  Handle<GameObject> pos_Down_Left, pos_Down_Right, pos_Up_Left, pos_Up_Right, pos_Left_Up, pos_Left_Down,
      pos_Right_Up, pos_Right_Down, pos_Up_Custume_Left, pos_Up_Custume_Right;
  std::string objZuverivida;  // the queen's template
  Vector2 zuverividaPosition;  // where the queen's template stands
  Handle<ZuverividaController> zuverividaController;
  std::string acidSprayTemplate, acidPondTemplate, spiderEggTemplate, spiderBabyTemplate;
  Vector2 acidPondPosition;  // where the pond's template stands: ponds lie at its height
  Handle<AcidSpray_Pool> m_AcidSpray_Pool;
  Handle<AcidPond_Pool> m_AcidPond_Pool;
  Handle<SpiderEgg_Pool> m_SpiderEgg_Pool;
  Handle<SpiderBaby_Pool> m_spiderBaby_Pool;
  Handle<Text> txtBossName;
  Handle<Image> imgSliderHealthBoss;
  Handle<GameObject> panelHealth;

  Vector2 pos_Up_Custume;  // the ceiling spot of the next laying
  std::vector<Vector2> listPos_Eggs;
  bool isRight = false;  // the egg spots run rightward from near the left end of the floor
  int numBabySpiderStillAlive = 0;
  const Zuverivida* zuverividaDatabase = nullptr;
  int level = 0;

  // Chooses the ceiling spot, the side and the five egg spots of the next laying.
  void GetListPosEgg();
  // One egg or baby of the last laying is gone.
  void CheckBabySpideDead();
  void BornBabaySpider() { numBabySpiderStillAlive = kEggs; }
  void SetShowHP(float fill);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace game
