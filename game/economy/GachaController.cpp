/*
 * Draws items at random from tables and grants them to the player through the data hub. A draw
 * rolls first for the class, then for the entry within it, and for creeps and traps once more for
 * the rank. Fusion Core draws are passed to the opening popup through showSlot, shop draws are
 * appended to listObjectReward, and daily deals go into the user record with a price instead of
 * being granted. Awake must have loaded the tables first: with an empty list a draw logs an error
 * and grants nothing.
 */
#include "game/economy/GachaController.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <random>

#include "engine/core/DateTime.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"

namespace game {

namespace {

constexpr int kFirstOwnLevelKind = 34;  // kinds 34 and up (minions and defenders) show no rank
constexpr double kSecondsPerDay = 86400;
constexpr int kDealsPerDay = 3;
constexpr int kBlocksPerPlatformGrant = 3;

// Each star opens a band of ten levels, and the mecha starts at the bottom of its band: 1 star
// gives level 1, 2 stars give 11, 3 stars give 21.
int FusionMechaLevel(int star) {
  return star * 10 - 9;
}

}  // namespace

void GachaController::Awake() {
  THIS = this;
  listObjectReward.clear();
  LoadTables();
}

void GachaController::OnDestroy() {
  // The handle is cleared only while it still points here, so a controller that woke later keeps
  // its registration when the older one goes.
  if (THIS.Get() == this) THIS.Reset();
}

bool GachaController::LoadTables() {
  tableFaults.clear();
  std::optional<std::string> text = Resources::LoadText("tables/capsule_draws");
  if (!text) {
    tableFaults.push_back("capsule_draws.json is missing");
    Log::Error("capsule_draws.json is missing; capsules give nothing");
    return false;
  }
  // The text is read into a local set first, so a failed read returns with the three live lists
  // untouched and the reasons left in tableFaults.
  CapsuleTables tables;
  if (!ReadCapsuleTables(*text, tables, tableFaults)) return false;
  listCapsult = std::move(tables.listCapsult);
  listCapsulesGacha = std::move(tables.listCapsulesGacha);
  listCapsulesDailyDeals = std::move(tables.listCapsulesDailyDeals);
  return tableFaults.empty();
}

float GachaController::Roll() {
  float r;
  if (random) {
    r = random();
  } else {
    static std::mt19937 engine{std::random_device{}()};
    // The distribution excludes its upper bound, so the bound is the next float above 100, which
    // lets 100 itself be drawn. The clamp below also keeps an injected source within 0 to 100.
    r = std::uniform_real_distribution<float>(0.0f, std::nextafter(100.0f, 101.0f))(engine);
  }
  return std::clamp(r, 0.0f, 100.0f);
}

// Scales one roll to the span and cuts off the fraction. For min 10 and maxExclusive 15 the span
// is 5: a roll of 50 gives step 2 and id 12. A roll of 100 would give step 5 and id 15, so the
// step is held at span - 1, which gives 14.
int GachaController::RandomId(int min, int maxExclusive) {
  if (maxExclusive <= min + 1) return min;
  const int span = maxExclusive - min;
  const int step = static_cast<int>(Roll() / 100.0f * static_cast<float>(span));
  return min + std::clamp(step, 0, span - 1);
}

// The hub's call is not asked for a result; growth of the roster by exactly one is taken as proof
// of the grant. The reveal entry is added after that check, so a failed grant is not shown.
bool GachaController::RandomCharacter(int min, int maxExclusive, int star, int level) {
  DatabaseManager* db = Data();
  if (!db) return false;
  const int id = RandomId(min, maxExclusive);
  auto& roster = db->characterManager.listCharacterTeam;
  const std::size_t before = roster.size();
  db->AddMoreCharacter(id, star, level);
  if (roster.size() != before + 1) return false;
  listObjectReward.emplace_back(0, id);
  return true;
}

DatabaseManager* GachaController::Data() {
  DatabaseManager* db = Master::DataBase.Get();
  if (!db) Log::Error("capsules: no data hub; nothing granted");
  return db;
}

// The returned pointer leads into the given list, so it must not be kept across a LoadTables call,
// which replaces the lists. An index outside the list is logged under the name in what and gives
// null, which the callers take as nothing to draw.
const CapsuleInfor* GachaController::Capsule(const std::vector<CapsuleInfor>& list, int index,
                                             const char* what) const {
  if (index < 0 || index >= static_cast<int>(list.size())) {
    Log::Error("capsules: no ", what, " capsule ", index, "; nothing drawn");
    return nullptr;
  }
  return &list[static_cast<std::size_t>(index)];
}

void GachaController::Random_Gacha(int typeGacha, int index) {
  if (const CapsuleInfor* capsule = Capsule(listCapsulesGacha, typeGacha, "Fusion Core"))
    GetTypeCapsuleGacha(*capsule, index);
}

void GachaController::Open_Capsult(int typeGacha, int index) {
  if (const CapsuleInfor* capsule = Capsule(listCapsult, typeGacha, "shop")) GetTypeCapSult(*capsule, index);
}

// The first roll picks the table entry, the second its rank. Ranks of one creep or trap are
// consecutive kinds, so an entry with base 11 and rank 3 gives kind 13. A rank below 1 means that
// nothing was drawn and gives -1.
int GachaController::DrawPlaceableKind(const CapsuleInfor& capsule, TypeCapsule type, int& rank) {
  auto draw = [&](const auto* entry, int base) {
    if (!entry) {
      Log::Error("capsules: the ", type == TypeCapsule::Trap ? "trap" : "creep", " table is empty; nothing granted");
      return -1;
    }
    rank = entry->RandomRank(Roll());
    return rank < 1 ? -1 : base + rank - 1;
  };
  if (type == TypeCapsule::Trap) {
    const TypeTrapInfor* entry = capsule.traps.RandomTraps(Roll());
    // The 0 for a missing entry is never used as a kind, because draw tests the entry before it
    // looks at the base.
    return draw(entry, entry ? entry->typeTrap : 0);
  }
  const TypeEnemiesInfor* entry = capsule.enemies.RandomEnemies(Roll());
  return draw(entry, entry ? entry->typeEnemies : 0);
}

// Health is the rank multiplier times power, plus (level - 1) raised to the row's exponent,
// rounded down. With multiplier 1.5, power 200, level 11 and exponent 2 that is 300 + 100 = 400.
// At level 1 the second term is 0 for a positive exponent.
int GachaController::GetHealtMecha(const ElementCharacter& mecha, int star, int level, int /*typeIncreaseRank*/,
                                   float power) {
  const DatabaseManager* db = Master::DataBase.Get();
  // Definition ids count from 1 and growth rows from 0. An id that is not a number reads as 0 and
  // becomes row -1, which the check below rejects before any table is indexed.
  const int row = std::atoi(mecha.PlayerID.c_str()) - 1;
  if (!db || row < 0 || row >= static_cast<int>(db->increaseCharacter.increaseRank.size()) ||
      row >= static_cast<int>(db->increaseCharacter.increaseLevel.size()) || star < 1 ||
      star > static_cast<int>(db->increaseCharacter.increaseRank[row].numberRank.size()) ||
      db->increaseCharacter.increaseLevel[row].TypeIncreaseLevel.size() < 2) {
    Log::Error("GetHealtMecha: no growth row for mecha ", mecha.PlayerID, " at ", star, " stars");
    return 0;
  }
  const float multiplier = db->increaseCharacter.increaseRank[row].numberRank[star - 1];
  const float exponent = db->increaseCharacter.increaseLevel[row].TypeIncreaseLevel[1];
  return static_cast<int>(std::floor(multiplier * power + std::pow(static_cast<float>(level - 1), exponent)));
}

bool GachaController::GrantMecha(int typeCharacter, int star, int level, bool withExp) {
  DatabaseManager* db = Data();
  if (!db) return false;
  const std::string id = std::to_string(typeCharacter);
  // The definition is looked up before the hub's grant because health and experience are computed
  // from it afterwards; without it the roster stays unchanged.
  const PlayerData* definition = db->GetPlayerDataByID(id);
  if (!definition) {
    Log::Error("capsules: no mecha definition ", id, "; nothing granted");
    return false;
  }
  // The hub's grant gives the unique ObjectId, the roster place and the empty chip slots; a capsule
  // mecha starts from its own health and experience.
  auto& roster = db->characterManager.listCharacterTeam;
  const std::size_t before = roster.size();
  db->AddMoreCharacter(typeCharacter, star, level);
  // The last roster element is the new mecha only if the roster grew by one. Without this check
  // the lines below would overwrite the health and experience of a mecha the player already owns.
  if (roster.size() != before + 1) return false;
  ElementCharacter& mecha = roster.back();
  mecha.CurrentHealth = static_cast<float>(GetHealtMecha(mecha, star, level, 1, definition->Health));
  mecha.CurrentExp =
      withExp ? static_cast<float>(Master::GetDataMecha(*definition, star, level, 4, definition->Exp)) : 0.0f;
  // The hub's save took the roster before these; this one replaces it with the mecha as granted.
  db->SaveListCharacter();
  return true;
}

// Blocks are a counter on the base and come three at a time; other objects go through the hub's
// creep call with 0 as second argument, where creeps and traps pass 1. The new block count is not
// saved here.
void GachaController::GrantObject(int typeObject) {
  DatabaseManager* db = Data();
  if (!db) return;
  if (typeObject == static_cast<int>(TypeObjectsGacha::Block1x1))
    db->mapInformation.numberPlatform += kBlocksPerPlatformGrant;
  else
    db->AddMoreEnemy(typeObject, 0);
}

// In the switch, return means that an entry was drawn and handled, while break means that the
// class had no entry and leads to the error at the end. A missing popup callback only skips the
// display; the grant still goes on.
void GachaController::GetTypeCapsuleGacha(const CapsuleInfor& newCapsuleInfor, int index) {
  auto show = [&](int typeClass, int object, int shownLevel) {
    if (showSlot) showSlot(index, ListCapsult(typeClass, object), shownLevel);
  };
  DatabaseManager* db = Data();
  if (!db) return;
  const TypeCapsule type = newCapsuleInfor.RandomType(Roll());
  switch (type) {
    case TypeCapsule::Character: {
      const TypeCharacterInfor* entry = newCapsuleInfor.characters.RandomCharacter(Roll());
      if (!entry) break;
      const int star = entry->rank;
      show(0, entry->typeCharacter, FusionMechaLevel(star));
      GrantMecha(entry->typeCharacter, star, FusionMechaLevel(star), true);
      return;
    }
    case TypeCapsule::Enemy:
    case TypeCapsule::Trap: {
      int rank = 0;
      const int kind = DrawPlaceableKind(newCapsuleInfor, type, rank);
      if (kind < 0) break;
      // The displayed number differs from the drawn rank for high creep kinds: creep kind 35 drawn
      // at rank 2 shows 1, while kind 12 at rank 2 shows 2. Traps show their rank whatever their
      // kind.
      show(1, kind, type == TypeCapsule::Enemy && kind >= kFirstOwnLevelKind ? 1 : rank);
      db->AddMoreEnemy(kind, 1);
      return;
    }
    case TypeCapsule::Object: {
      const TypeObjectsGachaInfor* entry = newCapsuleInfor.objectsGacha.RandomObjectsGacha(Roll());
      if (!entry) break;
      show(2, entry->typeObjectsGacha, 0);
      GrantObject(entry->typeObjectsGacha);
      // Saved after the grant, so the stored base holds the new blocks too.
      if (entry->typeObjectsGacha == static_cast<int>(TypeObjectsGacha::Block1x1)) db->SaveDataMap();
      return;
    }
    case TypeCapsule::Food: {
      const TypeFoodInfor* entry = newCapsuleInfor.foodGacha.RandomFood(Roll());
      if (!entry) break;
      db->AddMoreFood(entry->typeFood);
      show(4, entry->typeFood, 0);
      return;
    }
  }
  Log::Error("capsules: the drawn class has nothing to give; nothing granted");
}

// Mechas start here at one star, level 1 and zero experience, whatever rank the drawn entry has,
// unlike in the Fusion Core draw. Rewards are appended to listObjectReward and the list is not
// emptied here, so several openings add up.
void GachaController::GetTypeCapSult(const CapsuleInfor& newCapsuleInfor, int /*index*/) {
  DatabaseManager* db = Data();
  if (!db) return;
  const TypeCapsule type = newCapsuleInfor.RandomType(Roll());
  switch (type) {
    case TypeCapsule::Character: {
      const TypeCharacterInfor* entry = newCapsuleInfor.characters.RandomCharacter(Roll());
      if (!entry) break;
      // The reveal shows only what was granted.
      if (GrantMecha(entry->typeCharacter, 1, 1, false)) listObjectReward.emplace_back(0, entry->typeCharacter);
      return;
    }
    case TypeCapsule::Enemy:
    case TypeCapsule::Trap: {
      int rank = 0;
      const int kind =
          DrawPlaceableKind(newCapsuleInfor, type, rank);
      if (kind < 0) break;
      listObjectReward.emplace_back(1, kind);
      db->AddMoreEnemy(kind, 1);
      return;
    }
    case TypeCapsule::Object: {
      const TypeObjectsGachaInfor* entry = newCapsuleInfor.objectsGacha.RandomObjectsGacha(Roll());
      if (!entry) break;
      listObjectReward.emplace_back(2, entry->typeObjectsGacha);
      GrantObject(entry->typeObjectsGacha);
      return;
    }
    case TypeCapsule::Food: {
      const TypeFoodInfor* entry = newCapsuleInfor.foodGacha.RandomFood(Roll());
      if (!entry) break;
      db->AddMoreFood(entry->typeFood);
      listObjectReward.emplace_back(4, entry->typeFood);
      return;
    }
  }
  Log::Error("capsules: the drawn class has nothing to give; nothing granted");
}

void GachaController::Random_DailDeals() {
  DatabaseManager* db = Data();
  if (!db) return;
  // Yesterday's deals go before the new draw, so the list is left empty if no capsule fits the
  // league.
  db->userData.listDailyDeals.clear();
  const int league = db->GetRankPlayer(db->userData.userPoint);
  // Two neighbouring leagues share one capsule: 0 and 1 use the first, 2 and 3 the second. A draw
  // may be dropped without a replacement, so the day can end up with fewer than three deals.
  if (const CapsuleInfor* capsule = Capsule(listCapsulesDailyDeals, league / 2, "daily deal"))
    for (int i = 0; i < kDealsPerDay; ++i) GetTypeCapsuleDailyDeals(*capsule);
  db->SaveDataUser(true);
  db->SaveListCharacter();
  db->SaveDataMap();
}

// Adds one priced offer to the user record and grants nothing. Each early return drops the offer;
// the caller saves the list once all draws are done.
void GachaController::GetTypeCapsuleDailyDeals(const CapsuleInfor& newCapsuleInfor) {
  DatabaseManager* db = Data();
  if (!db) return;
  DailyDeals deal;
  const TypeCapsule type = newCapsuleInfor.RandomType(Roll());
  if (type == TypeCapsule::Character) {
    const TypeCharacterInfor* entry = newCapsuleInfor.characters.RandomCharacter(Roll());
    if (!entry) return;
    deal.type = 0;
    deal.indexObject = entry->typeCharacter;
    // The price rises with the mecha's number: type 2 costs 2 * 10 + 20 = 40 gems.
    deal.numberGemsBuy = entry->typeCharacter * 10 + 20;
  } else if (type == TypeCapsule::Enemy || type == TypeCapsule::Trap) {
    int rank = 0;
    const int kind =
        DrawPlaceableKind(newCapsuleInfor, type, rank);
    if (kind < 0) return;
    // The price comes from the creep table, traps included.
    const EnemyData* priced = nullptr;
    // The kind is an index into upGradeObjects, whose IndexOfList is the id for the price lookup;
    // the bounds check must come before that indexing.
    if (kind < static_cast<int>(db->upGradeObjects.size()))
      priced = db->GetEnemyDataByID(std::to_string(db->upGradeObjects[static_cast<std::size_t>(kind)].IndexOfList));
    if (!priced) {
      Log::Error("daily deals: no price for kind ", kind, "; deal dropped");
      return;
    }
    deal.type = 1;
    deal.indexObject = kind;
    deal.numberGemsBuy = priced->GemsBuy;
  } else {
    return;  // base objects and experience items are not sold as deals
  }
  db->userData.listDailyDeals.push_back(deal);
}

// Without a user name, deals are drawn on each call and the stored time and quests stay as they
// are. Otherwise a reset needs a full day since the last one; an unreadable stored time resets at
// once and is replaced by a readable one.
void GachaController::CheckRestarDaily() {
  DatabaseManager* db = Data();
  if (!db) return;
  UserData& user = db->userData;
  if (user.userName.empty()) {
    Random_DailDeals();
    return;
  }
  if (std::optional<DateTime> last = DateTime::Parse(user.DailyDealTime)) {
    // Rounding down counts whole days only: 86399 seconds give 0 and 86400 give 1. A stored time
    // in the future gives a negative number and also waits.
    if (std::floor((Master::dateTimeNow - *last) / kSecondsPerDay) < 1) return;
  } else {
    Log::Error("daily reset: unreadable DailyDealTime '", user.DailyDealTime, "'; resetting now");
  }
  // The new time is set before the deals are drawn because Random_DailDeals saves the user record,
  // and that save should already carry it.
  user.DailyDealTime = Master::dateTimeNow.ToString();
  Random_DailDeals();
  for (int i = 0; i < kDailyQuestCount && i < static_cast<int>(user.currentQuest.size()); ++i) {
    user.currentQuest[static_cast<std::size_t>(i)].CheckState = 1;
    user.currentQuest[static_cast<std::size_t>(i)].CurrentProgress = 0;
  }
}

}  // namespace game
