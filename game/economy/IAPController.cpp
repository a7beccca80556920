/*
 * Sells currency, ad removal and mecha packs through the platform store and turns paid purchases
 * into goods. A currency or pack purchase is not granted when the store reports it:
 * ProcessPurchase files a receipt claim, and ClaimAnswered grants the goods once the backend
 * replies that this receipt counts. Ad removal skips the claim, because the store's own receipt
 * proves it. Claims that could not be saved on the device stay in unconfirmed_, and their
 * purchases stay pending in the store until the answer comes. One instance survives scene changes
 * and owns the hooks through which the save queue and the menu reach it.
 */
#include "game/economy/IAPController.hpp"

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"
#include "engine/services/Services.hpp"
#include "engine/services/WebClient.hpp"
#include "engine/services/backend/BackendReply.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/data/Json.hpp"
#include "game/data/SaveQueue.hpp"
#include "game/economy/ShopController.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/MenuHooks.hpp"
#include "game/frame/SoundController.hpp"
#include "game/menu/MainMenuCanvas.hpp"
#include "game/menu/TopPanelController.hpp"
#include "game/online/HandleFireBase.hpp"

namespace game {

namespace {

enum class Currency { Gold, Gem, Chip };

// A currency product: what it adds, the toast, and its analytics event with the parameter's name.
struct CurrencyProduct {
  // A reference to the controller's static id, not a copy, so a row must never be built from a
  // temporary string.
  const std::string& id;
  Currency currency;
  int amount;
  const char* toast;
  const char* event;
  const char* name;
};

// Built on the first call and shared afterwards. ProcessPurchase uses it to decide what is sold
// and Grant to decide what is given, so a new row takes effect in both.
const std::array<CurrencyProduct, 14>& CurrencyProducts() {
  using I = IAPController;
  // The amount is written a second time inside the toast text, so change the two together.
  static const std::array<CurrencyProduct, 14> products = {{
      {I::PACK_1, Currency::Gold, 1000, "You have just added 1000 golds", AnalyticsEvent::kBuyGold, "PACK_1"},
      {I::PACK_2, Currency::Gold, 3000, "You have just added 3000 golds", AnalyticsEvent::kBuyGold, "PACK_2"},
      {I::PACK_3, Currency::Gold, 6500, "You have just added 6500 golds", AnalyticsEvent::kBuyGold, "PACK_3"},
      {I::PACK_4, Currency::Gold, 10000, "You have just added 10000 golds", AnalyticsEvent::kBuyGold, "PACK_4"},
      {I::PACK_5, Currency::Gold, 15000, "You have just added 15000 golds", AnalyticsEvent::kBuyGold, "PACK_5"},
      {I::GEM_1, Currency::Gem, 100, "You have just added 100 gems", AnalyticsEvent::kBuyGems, "GEM_1"},
      {I::GEM_2, Currency::Gem, 300, "You have just added 300 gems", AnalyticsEvent::kBuyGems, "GEM_2"},
      {I::GEM_3, Currency::Gem, 650, "You have just added 650 gems", AnalyticsEvent::kBuyGems, "GEM_3"},
      {I::GEM_4, Currency::Gem, 1000, "You have just added 1000 gems", AnalyticsEvent::kBuyGems, "GEM_4"},
      {I::GEM_5, Currency::Gem, 1500, "You have just added 1500 gems", AnalyticsEvent::kBuyGems, "GEM_5"},
      {I::CHIP_1, Currency::Chip, 100, "You have just added 100 nano chips", AnalyticsEvent::kBuyChips, "CHIP_1"},
      {I::CHIP_2, Currency::Chip, 300, "You have just added 300 nano chips", AnalyticsEvent::kBuyChips, "CHIP_2"},
      {I::CHIP_3, Currency::Chip, 650, "You have just added 650 nano chips", AnalyticsEvent::kBuyChips, "CHIP_3"},
      {I::CHIP_4, Currency::Chip, 1000, "You have just added 1000 nano chips", AnalyticsEvent::kBuyChips, "CHIP_4"},
  }};
  return products;
}

// Ordered by pack index, the position PackIndexOf returns. A pack without a name here would hand a
// null pointer to the analytics call.
constexpr const char* kPackParameters[IAPController::kMechaPackCount] = {"TRYKER", "VUZUR",  "VOD",
                                                                         "GLADIAN", "ZIZUR", "VERTO"};

// Setting keys count from 0 but the fallback ids count from 1: index 0 reads "store.mechaPack0"
// and falls back to "mecha_pack_1".
std::array<std::string, IAPController::kMechaPackCount> IdsFromSettings(const char* prefix, const char* fallback) {
  std::array<std::string, IAPController::kMechaPackCount> ids;
  for (int i = 0; i < IAPController::kMechaPackCount; ++i)
    ids[static_cast<std::size_t>(i)] =
        Settings::GetString(prefix + std::to_string(i), fallback + std::to_string(i + 1));
  return ids;
}

// Returns -1 for anything that is not a pack on sale. The old-price ids are not searched, so they
// count as unsold too.
int PackIndexOf(const std::string& productId) {
  const auto& ids = IAPController::MECHA_PACK();
  auto it = std::find(ids.begin(), ids.end(), productId);
  return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
}

void LogBought(const char* event, const char* name) {
  if (HandleFireBase* analytics = HandleFireBase::THIS.Get())
    analytics->LogEventWithParam(event, {name, AnalyticsEvent::kBought});
}

void Toast(const std::string& text) {
  if (TopPanelController* wallet = Master::m_TopPanelController.Get()) wallet->ShowMessage(text);
}

// Through the wallet with its flight; without a wallet straight into the record, so nothing bought is lost.
void Add(Currency currency, int amount, Transform* from) {
  // The wallet and the record are alternatives, never both, so one grant is added once.
  if (TopPanelController* wallet = Master::m_TopPanelController.Get()) {
    switch (currency) {
      case Currency::Gold: wallet->IncreaseGold(amount, true, from); break;
      case Currency::Gem: wallet->IncreaseGem(amount, true, from); break;
      case Currency::Chip: wallet->IncreaseChip(amount, true, from); break;
    }
    return;
  }
  DatabaseManager* db = Master::DataBase.Get();
  if (!db) {
    Log::Error("store: no wallet and no data hub; a grant of ", amount, " is lost");
    return;
  }
  Log::Warning("store: no wallet; the grant goes straight into the record");
  UserData& user = db->userData;
  (currency == Currency::Gold ? user.Coins : currency == Currency::Gem ? user.Gems : user.NanoChips) += amount;
  // The direct route changes only the record in memory, so it has to ask for the save itself.
  db->SaveDataUser(true);
}

}  // namespace

// Read from the settings once, on first use, so a setting changed later has no effect until the
// next start.
const std::array<std::string, IAPController::kMechaPackCount>& IAPController::MECHA_PACK() {
  static const auto ids = IdsFromSettings("store.mechaPack", "mecha_pack_");
  return ids;
}

// These ids are registered with the store alongside the real packs, but no grant is tied to them:
// a purchase of one would be completed without goods.
const std::array<std::string, IAPController::kMechaPackCount>& IAPController::DEFAULT_COST_MECHA_PACK() {
  static const auto ids = IdsFromSettings("store.mechaPackOldPrice", "mecha_pack_old_");
  return ids;
}

std::vector<ProductDefinition> IAPController::Products() {
  std::vector<ProductDefinition> products;
  // Consumable is the default so that the same currency or mecha pack can be bought repeatedly.
  auto add = [&](const std::string& id, ProductType type = ProductType::Consumable) { products.push_back({id, type}); };
  for (const std::string* id : {&PACK_1, &PACK_2, &PACK_3, &PACK_4, &PACK_5}) add(*id);
  // Non-consumable, so the store remembers the ownership, and AdsRemoved relies on that receipt.
  add(REMOVE_ADS, ProductType::NonConsumable);
  for (const std::string* id : {&GEM_1, &GEM_2, &GEM_3, &GEM_4, &GEM_5, &CHIP_1, &CHIP_2, &CHIP_3, &CHIP_4}) add(*id);
  for (const std::string& id : MECHA_PACK()) add(id);
  for (const std::string& id : DEFAULT_COST_MECHA_PACK()) add(id);
  return products;
}

bool IAPController::IsInitialized() {
  return Services::Store().IsInitialized();
}

// False also means "not known yet": until the store has started, an owner of the product gets the
// same answer as anyone else.
bool IAPController::AdsRemoved() {
  if (!IsInitialized()) return false;
  const Product* product = Services::Store().FindProduct(REMOVE_ADS);
  return product && product->hasReceipt;
}

// The first controller stays for the whole run and later scenes' copies remove themselves. Only
// the kept one installs the hooks and listens to the store.
void IAPController::Awake() {
  if (IAPController* kept = THIS.Get(); kept && kept != this) {
    // The listener of an earlier scene stays; a store that failed to start is tried again.
    if (!IsInitialized()) kept->InitializePurchasing();
    // Switched off at once because Destroy takes effect later, and the copy should not act in the
    // meantime.
    gameObject().SetActive(false);
    engine().Destroy(gameObject());
    return;
  }
  THIS = this;
  engine().DontDestroyOnLoad(gameObject());
  // The callback holds a handle and not this, so an answer that arrives after the controller is
  // gone is ignored.
  Handle<IAPController> self(this);
  SaveQueue::onClaimAnswered = [self](const PendingSave& claim, const BackendReply& reply) {
    if (IAPController* store = self.Get()) store->ClaimAnswered(claim, reply);
  };
  MenuHooks::adsRemoved = [] { return AdsRemoved(); };
  // The store can already be running when a new controller takes over. InitializePurchasing would
  // return early then, so the listener has to be replaced explicitly.
  if (IsInitialized())
    Services::Store().SetListener(*this);
  else
    InitializePurchasing();
}

void IAPController::OnDestroy() {
  // A discarded copy also passes through here and must not clear the hooks of the kept controller.
  if (THIS.Get() != this) return;
  THIS.Reset();
  SaveQueue::onClaimAnswered = nullptr;
  MenuHooks::adsRemoved = nullptr;
}

// Can be called again at will: it does nothing once the store runs, and after a failed start it
// tries again with the full product list.
void IAPController::InitializePurchasing() {
  if (IsInitialized()) return;
  Services::Store().Initialize(Products(), *this);
}

void IAPController::OnInitialized() {
  Log::Info("store: ready");
  // Localized prices are known only from this point, so a shop that is already open is refreshed.
  if (ShopController* shop = ShopController::THIS.Get()) shop->LocalPrice();
}

// Nothing is retried here; the retry comes from Awake, when the next scene's copy finds the store
// still not started.
void IAPController::OnInitializeFailed(InitializationFailureReason) {
  Log::Warning("store: could not start; the next main screen tries again");
}

// The id is taken by value because the routine outlives the call that started it, and a reference
// could dangle after the wait.
Routine IAPController::CheckInterNet(std::string productId) {
  if (SoundController* sound = SoundController::THIS.Get()) sound->ButtonAudio();
  // Shared with the probe's callback, so the result slot stays valid even if the routine ends
  // first. The empty optional means "no answer yet", which a plain bool could not tell from "not
  // reachable".
  auto reachable = std::make_shared<std::optional<bool>>();
  Services::Web().Probe([reachable](const WebResponse& response) { *reachable = response.ok(); });
  const Until answered{[reachable] { return reachable->has_value(); }};
  co_await answered;
  if (**reachable) BuyProductID(productId);
}

// Only starts the purchase. The outcome arrives later in ProcessPurchase or OnPurchaseFailed, and
// a product that can't be bought now is ignored silently.
void IAPController::BuyProductID(const std::string& productId) {
  if (!IsInitialized()) return;
  const Product* product = Services::Store().FindProduct(productId);
  if (!product || !product->availableToPurchase) return;
  Services::Store().InitiatePurchase(productId);
}

// Complete tells the store it may forget the purchase, Pending makes it keep it. Complete is
// therefore returned only when nothing is owed, or when the debt is already saved as a claim.
PurchaseProcessingResult IAPController::ProcessPurchase(const PurchaseEvent& purchase) {
  const std::string& id = purchase.product.definition.id;
  if (id == REMOVE_ADS) {
    // Owned in the store's own record; granting it again changes nothing.
    Grant(id);
    return PurchaseProcessingResult::Complete;
  }
  // Checked before a claim is filed, so no claim is made for a product that Grant could not turn
  // into goods.
  const bool sold = PackIndexOf(id) >= 0 ||
                    std::any_of(CurrencyProducts().begin(), CurrencyProducts().end(),
                                [&](const CurrencyProduct& p) { return p.id == id; });
  if (!sold) {
    Log::Warning("store: ", id, " is not sold; completed without a grant");
    return PurchaseProcessingResult::Complete;
  }
  DatabaseManager* db = Master::DataBase.Get();
  if (!db) {
    Log::Error("store: no data hub for the purchase of ", id, "; it waits for the next start");
    return PurchaseProcessingResult::Pending;
  }
  // The store may deliver the same transaction more than once. Filing it again would create a
  // second claim for one payment.
  if (db->HasReceiptClaim(purchase.transactionId) || unconfirmed_.count(purchase.transactionId)) {
    Log::Warning("store: the purchase of ", id, " came again; its claim already waits");
    // A transaction in unconfirmed_ has no claim saved on the device, so it must stay pending;
    // otherwise the saved claim carries it and the store can let go.
    return unconfirmed_.count(purchase.transactionId) ? PurchaseProcessingResult::Pending
                                                      : PurchaseProcessingResult::Complete;
  }
  // Nothing is granted yet, even on success: the goods wait for ClaimAnswered.
  if (db->SaveReceiptClaim(purchase.transactionId, id)) return PurchaseProcessingResult::Complete;
  // Not on the device: the store keeps the purchase until the claim is answered.
  unconfirmed_[purchase.transactionId] = id;
  return PurchaseProcessingResult::Pending;
}

// No rollback is needed, because goods and claims come only from ProcessPurchase and what follows
// it.
void IAPController::OnPurchaseFailed(const Product& product, PurchaseFailureReason) {
  Log::Info("store: the purchase of ", product.definition.id, " did not go through");
}

// Runs for each answered claim, including ones saved in an earlier session, so receipt and product
// are read from the claim itself and not from memory.
void IAPController::ClaimAnswered(const PendingSave& claim, const BackendReply& reply) {
  json::Json attributes;
  std::string receipt, product;
  if (json::Parse(claim.attributes, attributes) && attributes.is_object()) {
    receipt = attributes.value("RECEIPT", "");
    product = attributes.value("PRODUCT", "");
  }
  // Comes before the error check, so a refusal also ends the pending purchase. The map is keyed by
  // transaction but the store confirms by product id, which must be read before erase invalidates
  // the iterator.
  if (auto it = unconfirmed_.find(receipt); it != unconfirmed_.end()) {
    Services::Store().ConfirmPendingPurchase(it->second);
    unconfirmed_.erase(it);
  }
  if (reply.HasErrors()) {
    Log::Error("store: the backend refused the claim of a purchase of ", product, " (", reply.ErrorText(),
               "); nothing is granted");
    return;
  }
  // A reply without the number counts as 0. Only an exact 1 grants, which keeps a receipt that was
  // already used from paying out twice.
  if (reply.GetNumber("Granted").value_or(0) != 1) {
    Log::Error("store: the receipt of a purchase of ", product, " was granted before; nothing is granted");
    return;
  }
  Grant(product);
}

// Gives the goods without checking for repeats, so callers must ensure a consumable purchase
// reaches it once.
void IAPController::Grant(const std::string& productId) {
  for (const CurrencyProduct& p : CurrencyProducts()) {
    if (p.id != productId) continue;
    Add(p.currency, p.amount, &transform());
    Toast(p.toast);
    LogBought(p.event, p.name);
    return;
  }
  // No ownership is saved here; AdsRemoved asks the store's receipt each time.
  if (productId == REMOVE_ADS) {
    if (ShopController* shop = ShopController::THIS.Get()) shop->BoughtRemoveAds();
    Toast(kRemoveAdsToast);
    if (HandleFireBase* analytics = HandleFireBase::THIS.Get()) analytics->LogEvent(AnalyticsEvent::kRemoveAds);
    return;
  }
  if (const int pack = PackIndexOf(productId); pack >= 0) {
    LogBought(AnalyticsEvent::kBuyMechaPack, kPackParameters[pack]);
    RecieveRewardMechaPack(pack);
    return;
  }
  Log::Warning("store: ", productId, " grants nothing");
}

// Gold and gems are given first, then the mecha. A missing row stops the method before anything is
// handed out.
void IAPController::RecieveRewardMechaPack(int index) {
  // The pack popup closes only when it is what the player is looking at.
  if (const MainMenuCanvas* hub = MainMenuCanvas::THIS.Get(); hub && !Master::stackCanvasGroup.empty() &&
                                                              Master::stackCanvasGroup.back().cg == hub->cgMechaPack)
    Master::BackClick(false);
  DatabaseManager* db = Master::DataBase.Get();
  if (!db) return;
  // Matched by the row's own index and not by its position, so the table may be in any order.
  auto row = std::find_if(db->listMechaPack.begin(), db->listMechaPack.end(),
                          [index](const MechaPack& p) { return p.indexPack == index; });
  if (row == db->listMechaPack.end()) {
    Log::Error("store: no mecha pack ", index, "; nothing granted");
    return;
  }
  const MechaPack pack = *row;
  Add(Currency::Gold, pack.goldsPack, &transform());
  Add(Currency::Gem, pack.gemsPack, &transform());
  Toast(kPackToast);
  // Whole tens of the level give the stars: level 25 yields 2 and level 9 yields 0.
  const int star = pack.lvMecha / 10;
  auto& roster = db->characterManager.listCharacterTeam;
  const std::size_t before = roster.size();
  db->AddMoreCharacter(pack.typeMecha, star, pack.lvMecha);
  // The roster must have grown by exactly one, or back() would be an older character whose
  // experience would be overwritten.
  if (roster.size() != before + 1) return;
  // As the pack was designed: the experience comes from the health kind of the stat formula.
  if (const PlayerData* definition = db->GetPlayerDataByID(std::to_string(pack.typeMecha)))
    roster.back().CurrentExp =
        static_cast<float>(Master::GetDataMecha(*definition, star, pack.lvMecha, 1, definition->Exp));
  // Saved after the experience is set, so the stored roster includes it.
  db->SaveListCharacter();
}

}  // namespace game
