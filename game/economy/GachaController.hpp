#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/economy/CapsuleInfor.hpp"

namespace game {

struct ElementCharacter;
class DatabaseManager;

// One item of the full-screen reveal list.
struct ListCapsult {
  int typeClassObject = 0;  // 0 mecha, 1 creep or trap, 2 base object, 4 experience item
  int typeObject = 0;       // TypeCharacter, placeable kind, TypeObjectsGacha or TypeFood
  ListCapsult() = default;
  ListCapsult(int typeClass, int object) : typeClassObject(typeClass), typeObject(object) {}
  friend bool operator==(const ListCapsult&, const ListCapsult&) = default;
};

// The capsule draw engine of the main screen: draws an item by class, entry and rank and grants it, and
// keeps the daily deals and the daily quest reset.
class GachaController : public Behaviour {
 public:
  static inline Handle<GachaController> THIS;

  // Read from tables/capsule_draws when the engine wakes.
  std::vector<CapsuleInfor> listCapsult;
  std::vector<CapsuleInfor> listCapsulesGacha;
  std::vector<CapsuleInfor> listCapsulesDailyDeals;
  std::vector<std::string> tableFaults;

  std::vector<ListCapsult> listObjectReward;

  // Uniform 0 to 100; a fixed source in tests.
  GachaRandom random;

  // The opening popup: shows item in reveal slot index with the level text "Lv." followed by shownLevel.
  static inline std::function<void(int index, const ListCapsult& item, int shownLevel)> showSlot;

  // Fusion Core flavour: draws from listCapsulesGacha[typeGacha], shows the item in slot index, grants it.
  void Random_Gacha(int typeGacha, int index);
  // Shop flavour: draws from listCapsult[typeGacha], grants the item and appends it to listObjectReward.
  void Open_Capsult(int typeGacha, int index);
  void GetTypeCapsuleGacha(const CapsuleInfor& newCapsuleInfor, int index);
  void GetTypeCapSult(const CapsuleInfor& newCapsuleInfor, int index);
  // Draws the three deals of the day into the user record and saves.
  void Random_DailDeals();
  void GetTypeCapsuleDailyDeals(const CapsuleInfor& newCapsuleInfor);
  // Once a whole day after the last reset: new deals and fresh daily quests.
  void CheckRestarDaily();
  // Starting health of a granted mecha (growth rows by definition id, level entering as level - 1); 0
  // and a logged error without a growth row.
  static int GetHealtMecha(const ElementCharacter& mecha, int star, int level, int typeIncreaseRank, float power);

  // A whole number drawn uniformly in min to maxExclusive - 1 (min when the range is empty), from the
  // same rolls as the draws.
  int RandomId(int min, int maxExclusive);
  // A bonus mecha drawn in min to maxExclusive - 1, granted at stars and level (health by the stat
  // formula) and appended to the reveal list; false when nothing was granted.
  bool RandomCharacter(int min, int maxExclusive, int star, int level);

  // Reads the three capsule lists; false (lists kept, faults listed) when the table is missing or bad.
  bool LoadTables();

  void Awake() override;
  void OnDestroy() override;

 private:
  float Roll();
  static DatabaseManager* Data();
  // A creep or trap draw: its granted kind (base + rank - 1) and rank k, or -1 when nothing can be drawn.
  int DrawPlaceableKind(const CapsuleInfor& capsule, TypeCapsule type, int& rank);
  // Appends a new mecha to the roster; false when its definition is missing.
  bool GrantMecha(int typeCharacter, int star, int level, bool withExp);
  void GrantObject(int typeObject);
  const CapsuleInfor* Capsule(const std::vector<CapsuleInfor>& list, int index, const char* what) const;
};

}  // namespace game
