/*
 * Runs store purchases from the shop button to the credited wallet, against a local store and an
 * embedded backend. A press starts a purchase, the store delivers a signed receipt, the receipt is
 * claimed, and the grant shows up as a balance, a toast and an analytics event, after which the
 * store no longer holds the purchase as pending. The tests share the signed-in world built in
 * SetUp; some deliver receipts by hand or swap in another store, to show that a receipt has to be
 * genuine and grants once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Settings.hpp"
#include "engine/services/LocalAnalytics.hpp"
#include "engine/services/LocalStore.hpp"
#include "engine/services/LocalWebClient.hpp"
#include "engine/services/PrivateFile.hpp"
#include "engine/services/ReceiptSigner.hpp"
#include "engine/services/SecureStore.hpp"
#include "engine/services/Services.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/economy/IAPController.hpp"
#include "game/economy/ShopController.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/MenuHooks.hpp"
#include "game/menu/MainMenuCanvas.hpp"
#include "game/scenes/SceneRegistry.hpp"
#include "tests/game/menu/MenuWorld.hpp"
#include "tests/support/TestWorld.hpp"
#include "tests/support/UiDriver.hpp"

using namespace game;

namespace {

// A signed-in player past the tutorial on the main screen, the store started, the embedded backend
// keeping the granted receipts.
class Purchases : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes GoogleTest skip the test body, so the tests can count on a
    // signed-in player and a started store. The store takes some time to start, hence the wait of
    // up to 5 seconds before the shop is opened.
    ASSERT_TRUE(SignInNewPlayer(world));
    world.StepSeconds(2);
    user().IndexProgressTutorial = 9;
    LeaveTheLessonsOut(world);  // past the tutorial: the shop is the player's
    ASSERT_TRUE(world.StepUntil([] { return IAPController::IsInitialized(); }, 5));
    MainMenuCanvas::THIS.Get()->LoadShopController(0);
    world.Step();
  }

  UserData& user() { return Master::DataBase.Get()->userData; }
  // Looked up on each call, so after UseStore it gives the new store; the cast throws if the
  // service is not a LocalStore.
  LocalStore& store() { return dynamic_cast<LocalStore&>(Services::Store()); }
  const auto& events() { return dynamic_cast<LocalAnalytics&>(Services::Analytics()).events(); }
  bool Settled() { return Master::DataBase.Get()->PendingSaves().empty(); }
  // Long enough for the probe, the store, the claim and the wallet's flight.
  void Settle() {
    // A timeout is not reported here; it shows in the checks that follow. The fixed wait comes
    // after it because an empty save queue does not mean that the wallet has finished its flight.
    world.StepUntil([&] { return Settled(); }, 5);
    world.StepSeconds(2.5f);
  }
  std::string Toast() { return world.Find("TopPanel/Warning/txtWarning")->GetComponent<Text>()->text; }
  SecretText Secret() { return LocalStore::ConfiguredSecret(Services::Secure()); }
  // A store of another device (or of this one after a restart) that starts from a record file.
  LocalStore& UseStore(const std::string& file, const nlohmann::json& record = nullptr) {
    const auto path = world.dataDir() / file;
    std::string error;
    // Without a record no file is written, so a new file name gives a store that knows of no
    // purchase.
    if (!record.is_null()) PrivateFile::Write(path, record.dump(), error);
    // Built with the same configured secret, so a receipt signed with Secret() counts as genuine
    // under each store opened here.
    auto next = std::make_shared<LocalStore>(Secret(), path);
    Services::SetStore(next);
    // The controller is started again so that it takes up the new store and whatever that has
    // pending.
    IAPController::THIS.Get()->InitializePurchasing();
    world.StepUntil([] { return IAPController::IsInitialized(); }, 5);
    // The local pointer ends here, so the reference holds only while Services keeps this store; do
    // not use it after the next UseStore.
    return *next;
  }

  TestWorld world;
};

}  // namespace

TEST_F(Purchases, EachCurrencyProductGrantsItsAmountWithItsToastAndEvent) {
  struct Case {
    const char* button;  // tab group and card
    const std::string& product;
    // A pointer to member lets one loop read and compare three different balances.
    int UserData::*balance;
    int amount;
    const char* toast;
    const char* event;
    const char* parameter;
  };
  const Case cases[] = {
      {"Group0/Product1", IAPController::PACK_1, &UserData::Coins, 1000, "You have just added 1000 golds", "BUY_GOLD", "PACK_1"},
      {"Group0/Product2", IAPController::PACK_2, &UserData::Coins, 3000, "You have just added 3000 golds", "BUY_GOLD", "PACK_2"},
      {"Group0/Product3", IAPController::PACK_3, &UserData::Coins, 6500, "You have just added 6500 golds", "BUY_GOLD", "PACK_3"},
      {"Group0/Product4", IAPController::PACK_4, &UserData::Coins, 10000, "You have just added 10000 golds", "BUY_GOLD", "PACK_4"},
      {"Group0/Product5", IAPController::PACK_5, &UserData::Coins, 15000, "You have just added 15000 golds", "BUY_GOLD", "PACK_5"},
      {"Group1/Product1", IAPController::GEM_1, &UserData::Gems, 100, "You have just added 100 gems", "BUY_GEMS", "GEM_1"},
      {"Group1/Product2", IAPController::GEM_2, &UserData::Gems, 300, "You have just added 300 gems", "BUY_GEMS", "GEM_2"},
      {"Group1/Product3", IAPController::GEM_3, &UserData::Gems, 650, "You have just added 650 gems", "BUY_GEMS", "GEM_3"},
      {"Group1/Product4", IAPController::GEM_4, &UserData::Gems, 1000, "You have just added 1000 gems", "BUY_GEMS", "GEM_4"},
      {"Group1/Product5", IAPController::GEM_5, &UserData::Gems, 1500, "You have just added 1500 gems", "BUY_GEMS", "GEM_5"},
      {"Group2/Product1", IAPController::CHIP_1, &UserData::NanoChips, 100, "You have just added 100 nano chips", "BUY_CHIPS", "CHIP_1"},
      {"Group2/Product2", IAPController::CHIP_2, &UserData::NanoChips, 300, "You have just added 300 nano chips", "BUY_CHIPS", "CHIP_2"},
      {"Group2/Product3", IAPController::CHIP_3, &UserData::NanoChips, 650, "You have just added 650 nano chips", "BUY_CHIPS", "CHIP_3"},
      {"Group2/Product4", IAPController::CHIP_4, &UserData::NanoChips, 1000, "You have just added 1000 nano chips", "BUY_CHIPS", "CHIP_4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.product);
    const int before = user().*c.balance;
    // For "Group2/Product1" this gives Canvas/Shop/Group2/Product1/ButtonBuy, and the character at
    // position 5 is the tab number, 2; a group number of two digits would break that.
    const std::string path = std::string("Canvas/Shop/") + c.button + "/ButtonBuy";
    EXPECT_EQ(world.Find(path + "/Text")->GetComponent<Text>()->text, "$0.99") << "the store's price";
    // The button of the product's own tab.
    MainMenuCanvas::THIS.Get()->LoadShopController(c.button[5] - '0');
    world.Step();
    ASSERT_TRUE(UiDriver::Click(world, path));
    Settle();
    EXPECT_EQ(user().*c.balance, before + c.amount);
    EXPECT_EQ(Toast(), c.toast);
    ASSERT_FALSE(events().empty());
    EXPECT_EQ(events().back().name, c.event);
    ASSERT_TRUE(events().back().parameter.has_value());
    EXPECT_EQ(events().back().parameter->name, c.parameter);
    EXPECT_EQ(events().back().parameter->value, "BOUGHT");
    Master::BackClick(false);
  }
  EXPECT_EQ(store().pendingCount(), 0u) << "every purchase was confirmed to the store";
}

TEST_F(Purchases, WithoutANetworkAStoreButtonDoesNothing) {
  dynamic_cast<LocalWebClient&>(Services::Web()).SetOffline(true);
  const int gold = user().Coins;
  ShopController::THIS.Get()->BuyGolds1();
  world.StepSeconds(3);
  EXPECT_EQ(user().Coins, gold);
  EXPECT_EQ(store().pendingCount(), 0u) << "no purchase was even started";
}

TEST_F(Purchases, AForgedReceiptGrantsNothing) {
  const int gems = user().Gems;
  // The first receipt is well formed but signed with another secret; the second is written by hand
  // with a signature of just 00. Both have to be refused before a claim is made.
  ReceiptSigner forger(SecretText("not the store's secret"));
  store().DeliverReceipt(forger.Sign({IAPController::GEM_5, "local-forged"}));
  store().DeliverReceipt(R"({"Store":"local","Payload":"{\"productId\":\"viriruri_5\",\"transactionId\":\"x\"}","Signature":"00"})");
  Settle();
  EXPECT_EQ(user().Gems, gems);
  EXPECT_TRUE(Settled()) << "no claim was made";
}

// One genuine receipt, delivered as pending at a start-up, then again at a later start-up and from
// another device: it grants once.
TEST_F(Purchases, AReceiptDeliveredAgainAtStartUpOrFromAnotherDeviceGrantsOnce) {
  const std::string receipt = ReceiptSigner(Secret()).Sign({IAPController::GEM_3, "local-0123456789ab"});
  // The extra braces make "pending" an array with one object in it; with one pair fewer it would
  // be the object itself.
  const nlohmann::json pending = {
      {"pending", {{{"transactionId", "local-0123456789ab"}, {"productId", IAPController::GEM_3}, {"receipt", receipt}}}},
      {"completed", nlohmann::json::array()},
      {"owned", nlohmann::json::object()}};
  const int gems = user().Gems;
  UseStore("first_start.json", pending);
  Settle();
  EXPECT_EQ(user().Gems, gems + 650) << "the purchase waiting at start-up is granted";

  // A new file with the same pending record, so this store does not know that the purchase was
  // completed; the refusal has to come from the receipts the backend kept.
  UseStore("second_start.json", pending);
  Settle();
  EXPECT_EQ(user().Gems, gems + 650) << "the same purchase delivered again grants nothing";

  LocalStore& otherDevice = UseStore("other_device.json");
  otherDevice.DeliverReceipt(receipt);
  Settle();
  EXPECT_EQ(user().Gems, gems + 650) << "a replay from another device grants nothing";
  // A receipt left pending would be delivered again at the next start-up.
  EXPECT_EQ(otherDevice.pendingCount(), 0u) << "the store is told it is done either way";
}

TEST_F(Purchases, RemoveAdsMarksTheShopRowAndStopsTheInterstitials) {
  // The row starts with other text, so "Bought" further down is the effect of this purchase.
  ASSERT_NE(world.Find("Canvas/Shop/Group3/ButtonRemoveAds/Text")->GetComponent<Text>()->text, "Bought");
  EXPECT_FALSE(IAPController::AdsRemoved());
  ShopController::THIS.Get()->BuyRemoveAds();
  Settle();
  EXPECT_EQ(world.Find("Canvas/Shop/Group3/ButtonRemoveAds/Text")->GetComponent<Text>()->text, "Bought");
  EXPECT_FALSE(world.Find("Canvas/Shop/Group3/ButtonRemoveAds")->GetComponent<Button>()->interactable);
  EXPECT_EQ(Toast(), "congratulations on using the feature remove ads!");
  EXPECT_EQ(events().back().name, "REMOVE_ADS");
  EXPECT_TRUE(IAPController::AdsRemoved());

  // A new main screen reads the row from the store's receipt.
  world.LoadScene(SceneRegistry::kMainScreen);
  world.Step(2);
  EXPECT_EQ(world.Find("Canvas/Shop/Group3/ButtonRemoveAds/Text")->GetComponent<Text>()->text, "Bought");
  // The hook can be unset, so it is tested before it is called.
  EXPECT_TRUE(MenuHooks::adsRemoved && MenuHooks::adsRemoved()) << "the battle exit shows no interstitial";
}
