#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class Image;
class Text;

namespace game {

class DuriduduVaredoController;
class IceLineController;
class IceShard_Pool;
class SnowballController;

// The room of Duridudu Varedo's fight: it makes the walrus, its snowball and its ice line from
// their templates, owns the pool of falling ice shards and drops their waves, and shows the
// boss's name and health bar.
class DuriduduVaredoRoomController : public Behaviour {
 public:
  static constexpr const char* kName = "DURIDUDU VAREDO";
  static constexpr int kIceShardPoolCount = 8;
  static constexpr int kShardsLow = 5, kShardsHigh = 7;  // shards in one wave
  static constexpr float kDropLow = 0.5f, kDropHigh = 1;

  static inline Handle<DuriduduVaredoRoomController> THIS;

  std::string iceShardTemplate;
  IceShard_Pool* m_IceShard_Pool = nullptr;
  std::vector<Handle<GameObject>> listTransformIceShards;  // where shards fall from
  std::string objDuriduduVaredo, objSnowBall, objIceLine;  // templates
  Handle<DuriduduVaredoController> duriduduVaredoController;
  Handle<SnowballController> snowBall;
  Handle<IceLineController> iceLine;
  Handle<Image> imgSliderHealthBoss;
  Handle<Text> txtBossName;
  Handle<GameObject> panelHealth;

  // The walrus of the room, or null.
  static DuriduduVaredoController* Walrus();
  // The mecha on the field takes `damage`, once; nothing without one.
  static void HurtMecha(float damage);

  // Makes the walrus (shown) and its snowball and ice line (hidden until used).
  void Play();
  void DropIceShard();
  void TakeDame(float currentHp, float maxHp);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Routine Delay_Drop(float delay);
  GameObject* Copy(const std::string& templateName);
};

}  // namespace game
