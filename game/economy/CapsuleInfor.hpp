#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <vector>

#include "game/data/ReadResult.hpp"

namespace game {

// A uniform float from 0 to 100, both ends included; one call per draw.
using GachaRandom = std::function<float()>;

// The class of a drawn item.
enum class TypeCapsule : int { Character = 0, Enemy = 1, Trap = 2, Object = 3, Food = 4 };

// The capsule types of the Fusion Core (chip pack kinds).
enum class TypeGacha : int { Copperwire = 0, Fiberoptic = 1, Hollowcore = 2, Hyperwave = 3 };

// The mecha key of the capsule tables, granted as that mecha definition id. Vertia and Gladian are
// swapped against PlayerData::TypeMecha.
enum class TypeCharacter : int { Vuzur = 1, Stryker = 2, Vod = 3, Zizur = 4, Vertia = 5, Gladian = 6 };

// First placeable kind of a creep family; the drawn rank adds to it.
enum class TypeEnemies : int {
  Fancreep = 11,
  Anchorman = 13,
  Araneae = 15,
  Catcher = 16,
  Turret = 22,
  Minewheel = 25,
  Shieldborg = 27,
  Drone = 30,
  Atelerax = 32,
  HappyFeed = 33,
  Attacker = 34,
  Defender = 38,
};

// First placeable kind of a trap family; the drawn rank adds to it.
enum class TypeTrap : int { Laser = 4, SwingBlade = 6, Spike = 17, Mine = 19, Springs = 21 };

enum class TypeFood : int { Small = 0, Large = 1, Big = 2 };

enum class TypeObjectsGacha : int { Block1x1 = 3, BrokenPlatform = 8, HorizontalPlatform = 9, VerticalPlatform = 10 };

struct Rank {
  int rank = 1;
  float rankPercent = 0;
  friend bool operator==(const Rank&, const Rank&) = default;
};

struct TypeCharacterInfor {
  int typeCharacter = 1;  // a TypeCharacter
  float dropPercent = 0;
  int rank = 1;  // stars of the mecha a Fusion Core draw grants
  friend bool operator==(const TypeCharacterInfor&, const TypeCharacterInfor&) = default;
};

struct TypeEnemiesInfor {
  int typeEnemies = 11;  // a TypeEnemies
  float dropPercent = 0;
  std::vector<Rank> listRankEnemies;
  int rank = 1;
  int level = 1;
  // The rank of a fresh draw over listRankEnemies; 0 when the entry has no rank rows.
  int RandomRank(float r) const;
  friend bool operator==(const TypeEnemiesInfor&, const TypeEnemiesInfor&) = default;
};

struct TypeTrapInfor {
  int typeTrap = 4;  // a TypeTrap
  float dropPercent = 0;
  std::vector<Rank> listRankTrap;
  int rank = 1;
  int level = 1;
  int RandomRank(float r) const;
  friend bool operator==(const TypeTrapInfor&, const TypeTrapInfor&) = default;
};

struct TypeObjectsGachaInfor {
  int typeObjectsGacha = 3;  // a TypeObjectsGacha
  float dropPercent = 0;
  friend bool operator==(const TypeObjectsGachaInfor&, const TypeObjectsGachaInfor&) = default;
};

struct TypeFoodInfor {
  int typeFood = 0;  // a TypeFood
  float dropPercent = 0;
  friend bool operator==(const TypeFoodInfor&, const TypeFoodInfor&) = default;
};

// The class tables; each entry draw returns null only when its table is empty.
struct CharatersGacha {
  std::vector<TypeCharacterInfor> listCharaters;
  float typePercent = 0;
  const TypeCharacterInfor* RandomCharacter(float r) const;
  friend bool operator==(const CharatersGacha&, const CharatersGacha&) = default;
};
struct EnemiesGacha {
  std::vector<TypeEnemiesInfor> listEnemies;
  float typePercent = 0;
  const TypeEnemiesInfor* RandomEnemies(float r) const;
  friend bool operator==(const EnemiesGacha&, const EnemiesGacha&) = default;
};
struct TrapsGacha {
  std::vector<TypeTrapInfor> listTraps;
  float typePercent = 0;
  const TypeTrapInfor* RandomTraps(float r) const;
  friend bool operator==(const TrapsGacha&, const TrapsGacha&) = default;
};
struct ObjectsGacha {
  std::vector<TypeObjectsGachaInfor> listObjectsGacha;
  float typePercent = 0;
  const TypeObjectsGachaInfor* RandomObjectsGacha(float r) const;
  friend bool operator==(const ObjectsGacha&, const ObjectsGacha&) = default;
};
struct FoodGacha {
  std::vector<TypeFoodInfor> listFoods;
  float typePercent = 0;  // not read: food takes the share the other classes leave
  const TypeFoodInfor* RandomFood(float r) const;
  friend bool operator==(const FoodGacha&, const FoodGacha&) = default;
};

// One capsule definition.
struct CapsuleInfor {
  int typeCapsule = 0;
  CharatersGacha characters;
  EnemiesGacha enemies;
  TrapsGacha traps;
  ObjectsGacha objectsGacha;
  FoodGacha foodGacha;
  TypeCapsule RandomType(float r) const;
  friend bool operator==(const CapsuleInfor&, const CapsuleInfor&) = default;
};

// The three capsule lists of the draw engine, table "capsule_draws".
struct CapsuleTables {
  std::vector<CapsuleInfor> listCapsult;             // shop capsules and login board
  std::vector<CapsuleInfor> listCapsulesGacha;       // Fusion Core, by TypeGacha
  std::vector<CapsuleInfor> listCapsulesDailyDeals;  // by league / 2
  friend bool operator==(const CapsuleTables&, const CapsuleTables&) = default;
};

inline constexpr int kDailyDealCapsuleCount = 5;

// Reads the table text into tables. A text that does not read leaves tables untouched; entries with an
// unknown kind, a negative share or (creeps and traps) no rank rows are dropped. Every problem is logged
// and listed in faults.
ReadResult ReadCapsuleTables(std::string_view text, CapsuleTables& tables, std::vector<std::string>& faults);

nlohmann::ordered_json ToJsonValue(const CapsuleTables& tables);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, CapsuleTables& tables);

}  // namespace game
