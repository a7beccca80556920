/*
 * Fills the roster with mechas a test describes, works the roster screen through simulated clicks
 * and drags, and reads the outcome back from the cards, the figures and the save queue. Roster
 * writes data and redraws nothing, so it belongs before OpenScreen, whose click on the hub brings
 * up the cards that the path and slot helpers look at. The helpers at the end parse the saves
 * still pending, so they find nothing once the queue has been sent.
 */
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/menu/DragHandeler.hpp"
#include "game/menu/TeamSelectManager.hpp"
#include "tests/game/data/RecordFixtures.hpp"
#include "tests/game/menu/MenuWorld.hpp"

// The main screen with a roster of its own, and the roster screen opened the way the hub's team
// button opens it.
struct RosterWorld : MenuWorld {
  static constexpr const char* kPage = "Canvas/Team Selected";
  static constexpr const char* kList = "Canvas/Team Selected/HaveTab/ListCharacter/Viewport/Content";
  static constexpr const char* kUnit = "Canvas/Unit";

  // A roster entry: ObjectIds are 10, 11, ... in the order given; health -1 means full.
  struct Mecha {
    const char* kind = "1";
    int slot = -1;
    float health = -1;
    int star = 1;
    int level = 1;
    float exp = 0;
  };

  int teamChanges = 0;
  Subscription teamWatch;

  void SetUp() override {
    MenuWorld::SetUp();
    EnterMainScreen(9);
    ASSERT_NE(game::TeamSelectManager::THIS.Get(), nullptr);
    // Subscribed after the main screen is up, so changes raised while entering it are not counted.
    // Nothing sets the count back, so a test compares it with an earlier reading.
    teamWatch = game::Master::OnTeamManagerChange.Subscribe([this] { ++teamChanges; });
  }
  void TearDown() override {
    // The callback captures this, so it is dropped before the base class takes the world down.
    teamWatch.Reset();
    MenuWorld::TearDown();
  }

  game::TeamSelectManager& team() { return *game::TeamSelectManager::THIS.Get(); }
  int Lead() { return db().userData.IndexSelectedTeamManager; }
  game::ElementCharacter* Find(int objectId) { return db().GetCharacterWithObjectID(objectId); }
  // Of and Max need an ObjectId that is in the roster; Find is the one to use where null is a
  // possible answer.
  game::ElementCharacter& Of(int objectId) { return *Find(objectId); }
  int Max(int objectId) { return *db().MaxHealthOf(Of(objectId)); }
  std::string Toast() { return bar().txtWarning.Get()->text; }

  void Roster(const std::vector<Mecha>& mechas, int lead, int sortType = 3, int isHigh = -1) {
    auto& roster = db().characterManager.listCharacterTeam;
    roster.clear();
    for (std::size_t i = 0; i < mechas.size(); ++i) {
      const Mecha& m = mechas[i];
      game::ElementCharacter mecha = fixtures::FreshMecha(10 + static_cast<int>(i), m.kind, m.slot, 0);
      mecha.Star = m.star;
      mecha.Level = m.level;
      mecha.CurrentExp = m.exp;
      roster.push_back(mecha);
      // The maximum is asked for once Star and Level are set, so a full mecha is full for those
      // values. A negative health means full, while 0 is stored as 0.
      roster.back().CurrentHealth = m.health < 0 ? static_cast<float>(*db().MaxHealthOf(mecha)) : m.health;
    }
    db().userData.IndexSelectedTeamManager = lead;
    // 3 orders nothing, so ObjectIds keep their places unless a test sorts.
    db().characterManager.SortType = sortType;
    db().characterManager.IsHigh = isHigh;
    // The order is held both in the data and in the manager, and both get the same value so that
    // they agree.
    team().sortType = sortType;
    team().isHighSort = isHigh;
  }

  // The team button of the hub, then a frame for the layout.
  void OpenScreen() {
    ASSERT_TRUE(UiDriver::Click(world, "Canvas/MainMenu/ButtonTeam"));
    world.Step(2);
    ASSERT_EQ(Top(), "Team Selected");
  }

  std::string CardPath(int objectId) {
    GameObject* card = team().CardOf(objectId);
    if (!card) return "<no card " + std::to_string(objectId) + ">";
    std::string path = card->name();
    // Each parent is put in front, so the walk up to the root gives a path such as Canvas/Team
    // Selected/Slots/Slot1/ and the card's name.
    for (Transform* t = card->transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
    return path;
  }
  std::string SlotPath(int slot) { return std::string(kPage) + "/Slots/Slot" + std::to_string(slot); }
  // Where the card of a mecha lies: its slot, or -1 in the list.
  int CardSlot(int objectId) {
    GameObject* card = team().CardOf(objectId);
    if (!card) return -2;
    const std::string parent = card->transform().parent()->gameObject().name();
    // A slot's number is its place among its siblings, not the digit in its name. The -2 above
    // keeps a missing card apart from one in the list.
    return parent == "Content" ? -1 : card->transform().parent()->GetSiblingIndex();
  }
  bool Drag(int objectId, const std::string& to) {
    const bool done = UiDriver::Drag(world, CardPath(objectId), to);
    world.Step();
    return done;
  }
  // The ObjectIds of the cards in the roster list, top first.
  std::vector<int> ListOrder() {
    std::vector<int> ids;
    for (Transform* child : world.Find(kList)->transform().children())
      if (auto* card = child->gameObject().GetComponent<game::DragHandeler>(); card && child->gameObject().activeSelf())
        ids.push_back(card->objId);
    return ids;
  }
  std::string Skin(const char* path) {
    auto* figure = world.Find(path)->GetComponent<SkeletonAnimation>();
    return figure->skeleton().skinName();
  }
  std::string Animation(const char* path) {
    auto* figure = world.Find(path)->GetComponent<SkeletonAnimation>();
    auto current = figure->state().GetCurrent(0);
    return current ? current->animationName() : "";
  }

  // The last stored copies of the documents waiting on the save queue.
  nlohmann::json Saved(const char* shortCode, const char* attribute) {
    nlohmann::json found;
    for (const game::PendingSave& save : db().PendingSaves())
      if (save.shortCode == shortCode) {
        nlohmann::json attributes = nlohmann::json::parse(save.attributes);
        // Later saves overwrite earlier ones, so the newest wins; with no match the result stays
        // null. The attribute may itself be JSON text inside a string, which needs the second
        // parse.
        found = attributes[attribute];
        if (found.is_string()) found = nlohmann::json::parse(found.get<std::string>());
      }
    return found;
  }
  nlohmann::json SavedRoster() { return Saved("SAVE_DATA_PUBLIC_LISTPLAYER", "listPlayer"); }
  nlohmann::json SavedMecha(int objectId) {
    const nlohmann::json roster = SavedRoster();
    // Needs a roster save on the queue; the null result is for an ObjectId that the save does not
    // hold.
    for (const nlohmann::json& mecha : roster["listCharacterTeam"])
      if (mecha["ObjectId"] == objectId) return mecha;
    return {};
  }
  // The single-field saves, as "path=value", oldest first.
  std::vector<std::string> FieldSaves() {
    std::vector<std::string> saves;
    for (const game::PendingSave& save : db().PendingSaves())
      if (save.shortCode == "UPDATE_DATA_USER") {
        nlohmann::json a = nlohmann::json::parse(save.attributes);
        saves.push_back(a["PATH"].get<std::string>() + "=" + a["VAL"].get<std::string>());
      }
    return saves;
  }
  // The pending saves' events in queue order.
  std::vector<std::string> SaveOrder() {
    std::vector<std::string> codes;
    for (const game::PendingSave& save : db().PendingSaves()) codes.push_back(save.shortCode);
    return codes;
  }
  bool Shown(const Handle<GameObject>& object) { return object.Get() && object.Get()->activeSelf(); }
};
