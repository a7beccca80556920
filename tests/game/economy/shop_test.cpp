/*
 * Checks the shop screen: capsule prices and draws, the daily deals, the tabs and the info popup.
 * The tests write counters, gems or deals into the user data, enter the main screen, open a tab
 * and press its buttons, then read back the texts, the roster, the reveal and the balances. The
 * capsule counters in listBuyCapsults join the parts: they set the price, a purchase raises them,
 * and the login board's daily check puts them back to 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/economy/ManagerUIOpen.hpp"
#include "tests/game/economy/ShopWorld.hpp"

using namespace game;

namespace {

constexpr const char* kShop = "Canvas/Shop";

struct Shop : ShopWorld {
  std::string Price(int capsule) { return TextAt(("Canvas/Shop/Group4/Capsule" + std::to_string(capsule) + "/ButtonBuy/Text").c_str()); }
  // Buys from the capsule's button; the reveal that comes up is taken off the table again.
  void Buy(int capsule) {
    ASSERT_TRUE(UiDriver::Click(world, "Canvas/Shop/Group4/Capsule" + std::to_string(capsule) + "/ButtonBuy"));
    world.Step();
    // The reveal lies over the shop and would take the next click, so it is made invisible and
    // lets clicks through.
    if (CanvasGroup* reveal = ManagerUIOpen::THIS.Get()->cgThis.Get()) {
      reveal->alpha = 0;
      reveal->blocksRaycasts = false;
    }
  }
  void OpenCapsules() {
    hub().LoadShopController(ShopController::kCapsuleTab);
    world.Step();
  }
  // Found anew at each call, so it stays right after the main screen is reloaded; a kept reference
  // would not.
  Button& Deal(int d) {
    return *world.Find("Canvas/Shop/Group3/Deal" + std::to_string(d))->GetComponent<Button>();
  }
  std::string DealText(int d, const char* part) {
    return TextAt(("Canvas/Shop/Group3/Deal" + std::to_string(d) + "/" + part).c_str());
  }
  // The fields are the kind of deal (0 a mecha, 1 a creep), its id, its price in gems and whether
  // it is bought.
  std::vector<DailyDeals> ThreeDeals() { return {{0, 2, 40, false}, {1, 22, 15, false}, {0, 3, 50, false}}; }
};

}  // namespace

TEST_F(Shop, CapsulePricesGrowOnePriceAPurchaseUntilTheBoardsDailyCheck) {
  user().listBuyCapsults = {1, 1, 1};
  user().Gems = 10000;
  Enter(9);
  OpenCapsules();
  const int base = shop().numberGemsBuy[2];
  // With a base of 0 the multiples below would come to 0 as well and prove nothing.
  ASSERT_GT(base, 0);
  EXPECT_EQ(Price(2), std::to_string(base) + "<sprite=0>");
  // The counter is the multiplier: from 1 the purchases cost one, two and three times the base,
  // six in all, and the 10000 gems have to cover them.
  for (int times = 1; times <= 3; ++times) {
    const int before = user().Gems;
    Buy(2);
    EXPECT_EQ(before - user().Gems, times * base) << "purchase " << times << " costs " << times << " times the base";
    EXPECT_EQ(Price(2), std::to_string((times + 1) * base) + "<sprite=0>");
  }
  EXPECT_EQ(Price(0), std::to_string(shop().numberGemsBuy[0]) + "<sprite=0>") << "each capsule counts its own";

  // A whole day later the login board's check puts the counters back.
  user().DailyRewardTime = kNow.AddSeconds(-86400).ToString();
  hub().ShowDailyReward();
  world.Step();
  EXPECT_EQ(user().listBuyCapsults, (std::vector<int>{1, 1, 1}));
  Master::BackClick(false);
  const int before = user().Gems;
  Buy(2);
  EXPECT_EQ(before - user().Gems, base);
}

TEST_F(Shop, EachCapsuleDrawsItsItemsAndItsBonusMechaIntoTheReveal) {
  struct Case {
    int capsule;
    int counter;
    int reveal;      // items on the reveal table
    int mechaFirst;  // the bonus mecha's kinds, -1 none
    int mechaLast;
  };
  // A counter of 0 is a free capsule: capsule 1 then gives the fixed kind 3 instead of one from 1
  // to 3. Capsule 0 gives no mecha.
  for (const Case& c : {Case{0, 1, 5, -1, -1}, Case{1, 1, 7, 1, 3}, Case{1, 0, 7, 3, 3}, Case{2, 1, 7, 4, 6}}) {
    // Keeps the two rounds of capsule 1 apart in the output: 11 for the paid one, 10 for the free
    // one.
    SCOPED_TRACE(c.capsule * 10 + c.counter);
    user().listBuyCapsults = {1, 1, 1};
    user().listBuyCapsults[static_cast<std::size_t>(c.capsule)] = c.counter;
    user().Gems = 10000;
    Enter(9);
    OpenCapsules();
    const int roster = RosterSize();
    Buy(c.capsule);
    const auto& reveal = GachaController::THIS.Get()->listObjectReward;
    // The count includes the bonus mecha, so capsules 1 and 2 show six items and the mecha as the
    // seventh, checked below as the last entry.
    ASSERT_EQ(static_cast<int>(reveal.size()), c.reveal);
    EXPECT_EQ(ManagerUIOpen::THIS.Get()->maxOpen, c.reveal);
    // A free purchase counts too, taking 0 to 1, so the next one costs the base price.
    EXPECT_EQ(user().listBuyCapsults[static_cast<std::size_t>(c.capsule)], c.counter + 1);
    if (c.mechaFirst < 0) {
      EXPECT_EQ(RosterSize(), roster);
      continue;
    }
    ASSERT_EQ(RosterSize(), roster + 1);
    const ElementCharacter& mecha = db().characterManager.listCharacterTeam.back();
    const int kind = std::stoi(mecha.PlayerID);
    EXPECT_GE(kind, c.mechaFirst);
    EXPECT_LE(kind, c.mechaLast);
    EXPECT_EQ(mecha.Level, 11);
    EXPECT_EQ(mecha.Star, 2);
    EXPECT_EQ(mecha.IndexOfChooseManager, -1);
    EXPECT_EQ(reveal.back(), ListCapsult(0, kind));
    EXPECT_TRUE(Active("Canvas/MainMenu/ButtonTeam/objDotTeam"));
  }
}

TEST_F(Shop, AnExactBalanceBuysAndOneGemLessShowsTheToastAndChangesNothing) {
  for (const int shortBy : {0, 1}) {
    SCOPED_TRACE(shortBy);
    user().listBuyCapsults = {1, 1, 1};
    Enter(9);
    OpenCapsules();
    // CapsulePrice depends on the counter, so the balance is worked out after the counters are
    // set: the exact price first, then one gem less.
    user().Gems = shop().CapsulePrice(0) - shortBy;
    const int gems = user().Gems;
    Buy(0);
    if (shortBy == 0) {
      EXPECT_EQ(user().Gems, 0);
      EXPECT_EQ(user().listBuyCapsults[0], 2);
      continue;
    }
    EXPECT_EQ(user().Gems, gems);
    EXPECT_EQ(user().listBuyCapsults[0], 1);
    EXPECT_TRUE(GachaController::THIS.Get()->listObjectReward.empty());
    EXPECT_EQ(TextAt("TopPanel/Warning/txtWarning"), "Not enought gems!");
  }
}

TEST_F(Shop, TheTutorialsFreeCapsuleShowsFreeOnItsTabAndCallsItsHooks) {
  user().listBuyCapsults = {1, 0, 1};
  user().Gems = 0;
  Enter(8);
  // The shop opens on another tab first, so that the press on Tab4 is a real switch and its hook
  // is called.
  hub().LoadShopController(0);
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/Shop/Tabs/Tab4"));
  EXPECT_EQ(Price(1), "FREE!");
  EXPECT_TRUE(world.Find("Canvas/Shop/Group4")->GetComponent<CanvasGroup>()->blocksRaycasts);
  // The player has no gems at all, so this goes through because the counter is 0.
  Buy(1);
  EXPECT_EQ(user().listBuyCapsults[1], 1);
  EXPECT_EQ(db().characterManager.listCharacterTeam.back().PlayerID, "3") << "the fixed bonus of a free capsule";
  EXPECT_EQ(hooks, (std::vector<std::string>{"ClickShop", "ClickTabCapsult", "ClickBuyCapsult"}));
}

TEST_F(Shop, ADealSellsOnceForItsGemsAndABoughtOneStaysBoughtAfterAReload) {
  user().listDailyDeals = ThreeDeals();
  user().Gems = 40;
  Enter(9);
  hub().LoadShopController(3);
  EXPECT_EQ(DealText(0, "txtBuyDaily"), "<sprite=0>40");
  EXPECT_TRUE(Active("Canvas/Shop/Group3/Deal0/objStarDaily")) << "a mecha deal shows its star";
  EXPECT_FALSE(Active("Canvas/Shop/Group3/Deal1/objStarDaily"));

  const int roster = RosterSize();
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/Shop/Group3/Deal0"));
  EXPECT_EQ(user().Gems, 0) << "an exact balance buys";
  ASSERT_EQ(RosterSize(), roster + 1);
  EXPECT_EQ(db().characterManager.listCharacterTeam.back().PlayerID, "2");
  EXPECT_EQ(db().characterManager.listCharacterTeam.back().Level, 1);
  EXPECT_TRUE(user().listDailyDeals[0].isBuyed);
  EXPECT_FALSE(Deal(0).interactable);
  EXPECT_EQ(DealText(0, "txtBuyDaily"), "Bought");

  // Not enough for the creep deal: the popup, nothing else.
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/Shop/Group3/Deal1"));
  EXPECT_EQ(Top(), "NotEnoughResources");
  EXPECT_FALSE(user().listDailyDeals[1].isBuyed);
  Master::BackClick(false);

  // Bought is kept, and sells nothing more even when pressed in code.
  user().Gems = 100;
  // The 100 gems would cover the price of 40, so the unchanged balance comes from the bought flag,
  // not from a lack of gems.
  shop().BoughtDailyDeals(0);
  EXPECT_EQ(user().Gems, 100);
  EnterMainScreen(9);
  hub().LoadShopController(3);
  EXPECT_FALSE(Deal(0).interactable);
  EXPECT_EQ(DealText(0, "txtBuyed"), "Bought");
  EXPECT_EQ(DealText(0, "txtBuyDaily"), "<sprite=0>40") << "the price again after a reload";
  // Counts level 1 creeps of id 22 that wait to be placed; without an entry the count is 0, so a
  // first purchase can be compared too.
  auto waiting = [&] {
    for (const ElementOption& o : db().mapInformation.currentObjectCount)
      if (o.id == 22 && o.level == 1) return o.count;
    return 0;
  };
  const int creeps = waiting();
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/Shop/Group3/Deal1"));
  EXPECT_EQ(user().Gems, 85);
  EXPECT_EQ(waiting(), creeps + 1) << "the creep waits to be placed";
}

TEST_F(Shop, NewDealsEnableTheirCardsAgainAndTheShopShowsAsManyCardsAsDeals) {
  user().listDailyDeals = ThreeDeals();
  user().listDailyDeals[0].isBuyed = true;
  Enter(9);
  hub().LoadShopController(3);
  EXPECT_FALSE(Deal(0).interactable);
  Master::BackClick(false);

  // A day later the shop opens on new deals.
  user().DailyDealTime = kNow.AddSeconds(-86400).ToString();
  hub().LoadShopController(3);
  ASSERT_EQ(user().listDailyDeals.size(), 3u);
  for (int d = 0; d < 3; ++d) {
    EXPECT_TRUE(Deal(d).interactable) << d;
    EXPECT_EQ(DealText(d, "txtBuyed"), "") << d;
  }

  // The shop is already open, so shortening the list shows only after the cards are drawn again.
  user().listDailyDeals.resize(2);
  shop().ShowDataDailyDeal();
  EXPECT_TRUE(Active("Canvas/Shop/Group3/Deal1"));
  EXPECT_FALSE(Active("Canvas/Shop/Group3/Deal2")) << "no card for a deal that is not there";
}

TEST_F(Shop, TabsSwitchTheirGroupsAndTheInfoPopupExplainsEachCapsule) {
  Enter(9);
  hub().LoadShopController(1);
  // A group stays in the scene when its tab is left, so the open one is told by its alpha.
  auto shown = [&](int tab) {
    return world.Find("Canvas/Shop/Group" + std::to_string(tab))->GetComponent<CanvasGroup>()->alpha == 1;
  };
  EXPECT_TRUE(shown(1));
  EXPECT_FALSE(shown(0));
  hub().LoadShopController(1);
  EXPECT_EQ(shop().indexTabClick, 1) << "the same tab again changes nothing";
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/Shop/Tabs/Tab4"));
  EXPECT_TRUE(shown(4));
  EXPECT_FALSE(shown(1));

  ASSERT_TRUE(UiDriver::Click(world, "Canvas/Shop/Group4/Capsule2/ButtonInfo"));
  EXPECT_EQ(Top(), "Capsule Info");
  EXPECT_EQ(TextAt("Canvas/Capsule Info/txtInfor"),
            "Randomly received 7 items sure one legend character.After each purchase, the price is doubled, reset after 1 day!");
}
