/*
 * Builds the content of the profile page and wires it to PlayerInforController. Each tab is a
 * panel with its own CanvasGroup, and each list has a controller component that receives the list
 * it fills. Toggles and panels are stored in separate arrays and matched only by position, so
 * their order must agree. The texts start empty, and no data is loaded here.
 */
#include "game/scenes/PlayerInforPage.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RecyclingList.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/ToggleGroup.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/menu/ControllerLeaguesScroll.hpp"
#include "game/menu/ControllerListPlayerAttack.hpp"
#include "game/menu/ControllerRankScroll.hpp"
#include "game/menu/ControllerReputationScroll.hpp"
#include "game/menu/PlayerInforController.hpp"

namespace game::MainScreenScene {

namespace {
const Color kTabColor{0.12f, 0.14f, 0.2f, 1};
constexpr Vector2 kListAt{0, -60};
constexpr Vector2 kListSize{940, 440};

// Creates a tab panel that starts invisible, lets touches through and is not interactable. Whoever
// shows it must turn all three settings back on, as the league list below does.
CanvasGroup& Tab(Transform& parent, const char* name) {
  GameObject& panel = UiBuilder::Element(parent, name, {0, -40}, {1000, 560});
  CanvasGroup& group = panel.AddComponent<CanvasGroup>();
  group.alpha = 0;
  group.blocksRaycasts = false;
  group.interactable = false;
  return group;
}

// One line of the statistics, which differ only in height. The text stays empty until the
// controller fills it.
Text& Stat(Transform& parent, const char* name, float y) {
  Text& text = UiBuilder::AddText(parent, name, "", {0, y}, {800, 40}, 26);
  text.raycastTarget = false;
  return text;
}

// Toggles of one group side by side; the first starts on.
template <std::size_t N>
void Toggles(Transform& parent, const char* name, const std::array<const char*, N>& labels, float y,
             std::array<Handle<Toggle>, N>& out) {
  GameObject& row = UiBuilder::Element(parent, name, {0, y}, {1000, 50});
  ToggleGroup& group = row.AddComponent<ToggleGroup>();
  for (std::size_t i = 0; i < N; ++i) {
    // Centres the row around x 0 with 220 units between toggles. Four toggles land at -330, -110,
    // 110 and 330, two at -110 and 110.
    const float x = (static_cast<float>(i) - (N - 1) / 2.0f) * 220.0f;
    Toggle& toggle = UiBuilder::AddToggle(row.transform(), std::string("Toggle") + labels[i], labels[i], {x, 0});
    toggle.SetGroup(&group);
    // The first toggle is switched on silently, so no change callback runs while the page is only
    // half built.
    toggle.SetIsOnWithoutNotify(i == 0);
    out[i] = &toggle;
  }
}
}  // namespace

void BuildPlayerInforPage(GameObject& page) {
  Transform& root = page.transform();
  PlayerInforController& profile = page.AddComponent<PlayerInforController>();
  // The size is given explicitly because it can't be deduced from a braced list. The labels must
  // keep the order of cgPlayerInfor at the end of this function.
  Toggles<PlayerInforController::kTabCount>(root, "TabToggles", {"Statistics", "Leagues", "Reputation", "Revenge"},
                                            250, profile.togglePlayerInfor);

  CanvasGroup& stats = Tab(root, "Statistics");
  Transform& s = stats.transform();
  profile.txtName = &Stat(s, "txtName", 200);
  profile.txtCharacterOwned = &Stat(s, "txtCharacterOwned", 150);
  profile.txtSuccessfulRaids = &Stat(s, "txtSuccessfulRaids", 100);
  profile.txtSuccessfulDefenses = &Stat(s, "txtSuccessfulDefenses", 50);
  profile.txtFailRaids = &Stat(s, "txtFailRaids", 0);
  profile.txtFailDefenses = &Stat(s, "txtFailDefenses", -50);
  profile.txtReputation = &Stat(s, "txtReputation", -100);
  profile.imgRanking = &UiBuilder::AddImage(s, "imgRanking", Color::White(), {-200, -190}, {100, 100});
  profile.txtRank = &Stat(s, "txtRank", -190);

  CanvasGroup& leagues = Tab(root, "Leagues");
  Transform& l = leagues.transform();
  // The same rule applies one level down: the labels follow the order of cgRankChilds, the league
  // list first and the leaderboard second.
  Toggles<PlayerInforController::kRankChildCount>(l, "RankToggles", {"League", "Leaderboard"}, 230,
                                                  profile.toggleChildRank);
  CanvasGroup& leagueList = Tab(l, "League List");
  // The league list is switched on at once to match its toggle, which starts on. It still can't be
  // seen while the surrounding Leagues tab is hidden, because a parent group's alpha also applies
  // to its children.
  leagueList.alpha = 1;
  leagueList.blocksRaycasts = leagueList.interactable = true;
  RecyclingList& leagueRows = UiBuilder::AddRecyclingList(leagueList.transform(), "List", kListAt, kListSize);
  ControllerLeaguesScroll& leagueController = leagueList.gameObject().AddComponent<ControllerLeaguesScroll>();
  leagueController.list = &leagueRows;
  CanvasGroup& board = Tab(l, "Leaderboard");
  RecyclingList& boardRows = UiBuilder::AddRecyclingList(board.transform(), "List", kListAt, kListSize);
  ControllerRankScroll& boardController = board.gameObject().AddComponent<ControllerRankScroll>();
  boardController.list = &boardRows;
  boardController.imgRank = &UiBuilder::AddImage(board.transform(), "imgRank", Color::White(), {-300, 210}, {60, 60});
  boardController.txtInfor = &UiBuilder::AddText(board.transform(), "txtInfor", "", {0, 210}, {500, 90}, 22);
  // The controller gets the whole object rather than the image, so it can switch the circle on and
  // off.
  boardController.objLoadingCircle =
      &UiBuilder::AddImage(board.transform(), "objLoadingCircle", kTabColor, {0, 0}, {80, 80}).gameObject();
  profile.cgRankChilds = {&leagueList, &board};
  profile.controllerLeagues = &leagueController;
  profile.controllerRank = &boardController;

  CanvasGroup& reputation = Tab(root, "Reputation");
  RecyclingList& reputationRows = UiBuilder::AddRecyclingList(reputation.transform(), "List", kListAt, kListSize);
  ControllerReputationScroll& reputationController = reputation.gameObject().AddComponent<ControllerReputationScroll>();
  reputationController.list = &reputationRows;
  profile.controllerReputation = &reputationController;

  CanvasGroup& revenge = Tab(root, "Revenge");
  RecyclingList& revengeRows = UiBuilder::AddRecyclingList(revenge.transform(), "List", kListAt, kListSize);
  ControllerListPlayerAttack& revengeController = revenge.gameObject().AddComponent<ControllerListPlayerAttack>();
  revengeController.list = &revengeRows;
  GameObject& none = UiBuilder::AddText(revenge.transform(), "objNoHistory", "No raids on you yet.", {0, 0},
                                        {600, 40}, 26).gameObject();
  // Starts off, so the message doesn't claim an empty history before the list has been filled.
  none.SetActive(false);
  revengeController.objNoHistory = &none;
  profile.controllerListPlayerAttack = &revengeController;

  // Same order as the tab toggles: index 0 is the statistics, 3 the revenge list.
  profile.cgPlayerInfor = {&stats, &leagues, &reputation, &revenge};
}

}  // namespace game::MainScreenScene
