/*
 * Follows a purchase from request to grant. The local store issues a signed receipt, verifies it
 * and hands the purchase to the listener, whose answer decides whether it is finished or stays
 * pending in the record file. GameRun models one launch of the game, so building several over the
 * same data directory shows what survives a restart. The listener hears of a purchase only after
 * frames have been stepped.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"
#include "engine/services/LocalStore.hpp"
#include "engine/services/SecureStore.hpp"
#include "tests/engine/services/ServicesWorld.hpp"

namespace {
constexpr const char* kGems = "viriruri_3";
constexpr const char* kRemoveAds = "rirov_uzorav_ova";
const char* const kSecret = "test-receipt-secret";

struct Listener : StoreListener {
  int initialized = 0;
  std::vector<std::string> processed;  // transaction ids handed to the game
  std::vector<PurchaseFailureReason> failures;
  // Complete finishes a purchase as soon as it is processed; Pending keeps it on record, to be
  // delivered again until ConfirmPendingPurchase is called.
  PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;
  std::string lastReceipt;

  void OnInitialized() override { ++initialized; }
  void OnInitializeFailed(InitializationFailureReason) override {}
  PurchaseProcessingResult ProcessPurchase(const PurchaseEvent& purchase) override {
    processed.push_back(purchase.transactionId);
    lastReceipt = purchase.receipt;
    return answer;
  }
  void OnPurchaseFailed(const Product&, PurchaseFailureReason reason) override { failures.push_back(reason); }
};

// One run of the game: a store over the record file, started with the shop's products.
struct GameRun {
  // Declared before the store, which is given a reference to it: members are destroyed in reverse
  // order, so the listener outlives the store.
  Listener listener;
  LocalStore store;
  explicit GameRun(ServicesWorld& w, PurchaseProcessingResult answer = PurchaseProcessingResult::Complete)
      : store(SecretText(kSecret), w.world.dataDir() / "store.json") {
    // Set before Initialize, because purchases left pending by an earlier run reach the listener
    // during the steps that follow.
    listener.answer = answer;
    store.Initialize({{kGems, ProductType::Consumable}, {kRemoveAds, ProductType::NonConsumable}}, listener);
    w.Step(2);
  }
};

// Changes the product inside a receipt and leaves its other outer fields as they were, so the old
// signature no longer fits the payload. The payload is JSON stored as a string within JSON, which
// is why it is parsed and dumped separately.
std::string Retampered(const std::string& receipt, const std::string& productId) {
  auto outer = nlohmann::json::parse(receipt);
  auto inner = nlohmann::json::parse(outer["Payload"].get<std::string>());
  inner["productId"] = productId;
  outer["Payload"] = inner.dump();
  return outer.dump();
}
}  // namespace

TEST(Store, AGenuinePurchaseIsVerifiedBeforeTheGameGrantsIt) {
  ServicesWorld w;
  GameRun run(w);
  ASSERT_TRUE(run.store.IsInitialized());
  EXPECT_EQ(run.listener.initialized, 1);
  EXPECT_EQ(run.store.FindProduct(kGems)->localizedPriceString, "$0.99");

  run.store.InitiatePurchase(kGems);
  // InitiatePurchase only starts the purchase; the game must not be asked to grant anything inside
  // the call.
  EXPECT_TRUE(run.listener.processed.empty());
  w.Step(2);
  ASSERT_EQ(run.listener.processed.size(), 1u);
  // A separate signer with the same secret checks the receipt that reached the game, so the test
  // does not rely on the store's own verdict.
  auto payload = ReceiptSigner(SecretText(kSecret)).Verify(run.listener.lastReceipt);
  ASSERT_TRUE(payload);
  EXPECT_EQ(payload->productId, kGems);
  EXPECT_EQ(run.store.pendingCount(), 0u);
  EXPECT_EQ(Log::Captured().find(kSecret), std::string::npos);
}

TEST(Store, AForgedOrReplayedReceiptIsRefused) {
  ServicesWorld w;
  GameRun run(w);
  run.store.InitiatePurchase(kGems);
  w.Step(2);
  const std::string genuine = run.listener.lastReceipt;
  ASSERT_EQ(run.listener.processed.size(), 1u);

  // A well-formed receipt for a product the shop does sell, wrong only in the secret that signed
  // it.
  const std::string forged = ReceiptSigner(SecretText("guessed-secret")).Sign({kGems, "local-forged"});
  struct Case {
    const char* name;
    std::string receipt;
  };
  // The cases fail at different points: the signature, the text itself, a missing field, and
  // lastly a valid receipt whose transaction has already been completed.
  const Case cases[] = {
      {"signed with another secret", forged},
      {"payload changed after signing", Retampered(genuine, kRemoveAds)},
      {"not a receipt", "{\"Store\":\"local\",\"Payload\":\"{}\""},
      {"no signature", nlohmann::json{{"Store", "local"}, {"Payload", "{}"}}.dump()},
      {"a finished purchase again", genuine},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Log::ClearCaptured();
    run.store.DeliverReceipt(c.receipt);
    w.Step(2);
    // The count stays at the one genuine purchase. The captured log is cleared for each case, so
    // each refusal has to write its own message.
    EXPECT_EQ(run.listener.processed.size(), 1u);
    EXPECT_NE(Log::Captured().find("nothing is granted"), std::string::npos);
  }
  EXPECT_EQ(run.store.pendingCount(), 0u);
  // The altered receipt named this product, which must not become owned through it.
  EXPECT_FALSE(run.store.FindProduct(kRemoveAds)->hasReceipt);
}

TEST(Store, APendingPurchaseIsRedeliveredUntilTheGameConfirmsIt) {
  ServicesWorld w;
  std::string transaction;
  constexpr auto kPending = PurchaseProcessingResult::Pending;
  {
    GameRun run(w, kPending);
    run.store.InitiatePurchase(kGems);
    w.Step(2);
    ASSERT_EQ(run.listener.processed.size(), 1u);
    transaction = run.listener.processed[0];
    run.store.InitiatePurchase(kGems);  // a second one waits for the first
    w.Step(2);
    EXPECT_EQ(run.listener.failures, std::vector{PurchaseFailureReason::ExistingPurchasePending});
  }  // the game stopped before it saved the grant
  // Two launches in a row receive the same transaction id, so being delivered does not settle a
  // purchase; only the game's confirmation does.
  for (int start = 0; start < 2; ++start) {
    GameRun run(w, kPending);
    EXPECT_EQ(run.listener.processed, std::vector{transaction});
  }
  {
    GameRun run(w, kPending);
    ASSERT_EQ(run.listener.processed.size(), 1u);
    run.store.ConfirmPendingPurchase(kGems);
    // Confirming clears the record at once, without a frame, and the next launch then has nothing
    // to deliver.
    EXPECT_EQ(run.store.pendingCount(), 0u);
  }
  GameRun after(w);
  EXPECT_TRUE(after.listener.processed.empty());
}

TEST(Store, ANonConsumableIsRememberedAndNotSoldTwice) {
  ServicesWorld w;
  {
    GameRun run(w);
    EXPECT_FALSE(run.store.FindProduct(kRemoveAds)->hasReceipt);
    run.store.InitiatePurchase(kRemoveAds);
    w.Step(2);
    EXPECT_TRUE(run.store.FindProduct(kRemoveAds)->hasReceipt);
  }
  // After the restart the finished purchase is not delivered again. What persists is the receipt
  // on the product, which still verifies and makes a new attempt fail as a duplicate.
  GameRun next(w);
  const Product* owned = next.store.FindProduct(kRemoveAds);
  ASSERT_TRUE(owned->hasReceipt);
  EXPECT_TRUE(ReceiptSigner(SecretText(kSecret)).Verify(owned->receipt));
  next.store.InitiatePurchase(kRemoveAds);
  w.Step(2);
  EXPECT_TRUE(next.listener.processed.empty());
  EXPECT_EQ(next.listener.failures, std::vector{PurchaseFailureReason::DuplicateTransaction});
}

TEST(Store, AListenerThatWasDestroyedIsNotCalledAndThePurchaseWaits) {
  // As a Behaviour, this listener dies with its game object, although the store was given a
  // reference to it.
  struct ShopListener : Behaviour, Listener {};
  ServicesWorld w;
  LocalStore store(SecretText(kSecret), w.world.dataDir() / "store.json");
  GameObject& shop = w.world.engine().CreateGameObject("Shop");
  auto& listener = shop.AddComponent<ShopListener>();
  store.Initialize({{kGems, ProductType::Consumable}}, listener);
  w.Step(2);
  ASSERT_EQ(listener.initialized, 1);
  store.InitiatePurchase(kGems);
  w.world.engine().Destroy(shop);  // the scene changes before the store answers
  w.Step(3);
  // The purchase was made but had nobody to receive it, so it stays on record instead of being
  // lost.
  EXPECT_EQ(store.pendingCount(), 1u);

  // Initialising the same store with a new listener hands over the waiting purchase, exactly once.
  Listener next;
  store.Initialize({{kGems, ProductType::Consumable}}, next);
  w.Step(2);
  EXPECT_EQ(next.processed.size(), 1u);
}

TEST(Store, TheReceiptSecretComesFromTheSettingElseOneIsMadeForThisInstallation) {
  ServicesWorld w;
  SecureStore secure(w.world.dataDir() / "secure.json");
  Settings::Set("store.receiptSecret", "from-settings");
  EXPECT_EQ(LocalStore::ConfiguredSecret(secure).Reveal(), "from-settings");
  Settings::Set("store.receiptSecret", "");
  // With no secret configured, one is made and saved in the secure store. Asking again must return
  // the same one, or receipts signed earlier would no longer verify.
  const SecretText made = LocalStore::ConfiguredSecret(secure);
  EXPECT_GE(made.Reveal().size(), 32u);
  EXPECT_EQ(LocalStore::ConfiguredSecret(secure), made);
  EXPECT_EQ(secure.Get("store.receiptSecret"), made);
}
