/*
 * Runs a shop on this machine: a purchase is signed into a receipt, saved as pending, verified,
 * handed to the listener, and finished when the listener returns Complete or the game confirms it.
 * The pending purchases, the finished transaction ids and the receipts of owned non-consumables
 * are saved in the record; the product list and the set of delivered ids are rebuilt at each
 * successful initialisation, which must come before purchases. New purchases, waiting ones and
 * receipts from outside all pass through Process.
 */
#include "engine/services/LocalStore.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/JsonReading.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Settings.hpp"
#include "engine/services/PrivateFile.hpp"
#include "engine/services/RandomId.hpp"
#include "engine/services/SecureStore.hpp"
#include "engine/services/Services.hpp"

namespace {
constexpr const char* kSecretKey = "store.receiptSecret";
constexpr const char* kDefaultPrice = "$0.99";

// A missing entry and one of another type both give an empty string, so a damaged record does not
// throw here.
std::string Text(const nlohmann::json& object, const char* name) {
  auto it = object.find(name);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

LocalStore::LocalStore(SecretText receiptSecret, std::filesystem::path recordPath)
    : scope_(Services::SharedQueue()), signer_(std::move(receiptSecret)), recordPath_(std::move(recordPath)) {
  Load();
}

std::filesystem::path LocalStore::DefaultPath() {
  return Paths::UserDataDir() / "store.json";
}

// A configured secret wins and is not copied to the secure store. Otherwise the secret is made
// once and kept, because receipts saved in earlier runs are verified again and need the same one.
SecretText LocalStore::ConfiguredSecret(SecureStore& secure) {
  if (std::string configured = Settings::GetString(kSecretKey); !configured.empty())
    return SecretText(configured);
  if (auto kept = secure.Get(kSecretKey); kept && !kept->empty()) return *kept;
  SecretText made(RandomHex(32));
  secure.Set(kSecretKey, made);
  return made;
}

void LocalStore::SetListener(StoreListener& listener) {
  listener_ = &listener;
  // Only a listener that is also an Object can be watched for its end; any other must outlive the
  // store's use of it.
  const Object* object = dynamic_cast<const Object*>(&listener);
  listenerIsObject_ = object != nullptr;
  listenerLife_ = object ? object->Life() : std::weak_ptr<LifeToken>();
}

StoreListener* LocalStore::Listener() const {
  if (!listener_) return nullptr;
  if (listenerIsObject_) {
    auto life = listenerLife_.lock();
    if (!life || !life->alive) return nullptr;
  }
  return listener_;
}

void LocalStore::Initialize(std::vector<ProductDefinition> products, StoreListener& listener) {
  SetListener(listener);
  scope_.Post([this, products = std::move(products)] { Initialized(products); });
}

void LocalStore::Initialized(const std::vector<ProductDefinition>& definitions) {
  StoreListener* listener = Listener();
  if (!listener) return;
  // A failure set in initFailure_ is used up here, so it spoils one initialisation only.
  if (initFailure_ || definitions.empty()) {
    const auto reason = initFailure_.value_or(InitializationFailureReason::NoProductsAvailable);
    initFailure_.reset();
    Log::Warning("store: initialisation failed");
    listener->OnInitializeFailed(reason);
    return;
  }
  // The list is rebuilt, so pointers from earlier FindProduct calls end here.
  products_.clear();
  const std::string defaultPrice = Settings::GetString("store.defaultLocalPrice", kDefaultPrice);
  for (const auto& definition : definitions) {
    if (FindProduct(definition.id)) {
      Log::Error("store: product ", definition.id, " is registered twice; the first counts");
      continue;
    }
    // For the id "coins" the price comes from "store.localPrice.coins", or else from the common
    // default.
    Product product{definition, Settings::GetString("store.localPrice." + definition.id, defaultPrice)};
    // A kept receipt is not applied when the id is now defined as another type.
    if (auto it = owned_.find(definition.id);
        it != owned_.end() && definition.type == ProductType::NonConsumable) {
      product.hasReceipt = true;
      product.receipt = it->second;
    }
    products_.push_back(std::move(product));
  }
  initialized_ = true;
  // Without this, purchases handed out before but never confirmed would be refused below as
  // already delivered.
  delivered_.clear();
  listener->OnInitialized();
  // Purchases the game has not confirmed yet come again, oldest first.
  std::vector<Transaction> waiting = pending_;
  // The loop runs over a copy because Process may finish a purchase and erase it from pending_.
  // For a product no longer defined, the null pointer means none is expected.
  for (const auto& transaction : waiting) Process(transaction.receipt, FindProduct(transaction.productId));
}

const Product* LocalStore::FindProduct(std::string_view id) const {
  auto it = std::find_if(products_.begin(), products_.end(),
                         [&](const Product& p) { return p.definition.id == id; });
  return it == products_.end() ? nullptr : &*it;
}

Product* LocalStore::FindMutable(std::string_view id) {
  return const_cast<Product*>(FindProduct(id));
}

void LocalStore::InitiatePurchase(std::string_view productId) {
  // The id is copied into a string, as the caller's view may be gone when the callback runs.
  scope_.Post([this, id = std::string(productId)] { Purchase(id); });
}

void LocalStore::Purchase(const std::string& productId) {
  const Product* product = FindProduct(productId);
  if (!initialized_ || !product) {
    Log::Warning("store: cannot buy ", productId, initialized_ ? ": no such product" : ": store not started");
    return;
  }
  // The preset failure is taken and cleared, so it hits one purchase. The checks after it run only
  // while no reason is set, so the first one found is reported.
  std::optional<PurchaseFailureReason> failure = std::exchange(purchaseFailure_, std::nullopt);
  if (!failure && !product->availableToPurchase) failure = PurchaseFailureReason::ProductUnavailable;
  if (!failure && std::any_of(pending_.begin(), pending_.end(),
                              [&](const Transaction& t) { return t.productId == productId; }))
    failure = PurchaseFailureReason::ExistingPurchasePending;
  if (!failure && product->hasReceipt) failure = PurchaseFailureReason::DuplicateTransaction;
  if (failure) {
    Log::Info("store: purchase of ", productId, " failed");
    if (StoreListener* listener = Listener()) listener->OnPurchaseFailed(*product, *failure);
    return;
  }
  // The payment does not depend on the game's listener: with none, the purchase waits for the next start.
  Transaction transaction{"local-" + RandomHex(12), productId, {}};
  // The product and transaction ids are signed together, which lets Process recover both from the
  // receipt alone.
  transaction.receipt = signer_.Sign({productId, transaction.id});
  pending_.push_back(transaction);
  Save();  // the store's record of the payment comes before anything is granted
  Process(transaction.receipt, product);
}

void LocalStore::DeliverReceipt(std::string receipt) {
  // With no expected product, a receipt that fails verification is logged but not reported to the
  // listener.
  scope_.Post([this, receipt = std::move(receipt)] { Process(receipt, nullptr); });
}

// The client's half: nothing reaches the game before the receipt verified.
void LocalStore::Process(const std::string& receipt, const Product* expected) {
  StoreListener* listener = Listener();
  auto payload = signer_.Verify(receipt);
  const Product* product = payload ? FindProduct(payload->productId) : nullptr;
  // Both pointers lead into products_, so comparing them tells whether the receipt names the
  // product being bought.
  if (!payload || (expected && product != expected)) {
    Log::Error("store: a receipt failed verification; nothing is granted");
    if (expected && listener) listener->OnPurchaseFailed(*expected, PurchaseFailureReason::SignatureInvalid);
    return;
  }
  if (!product) {
    Log::Error("store: a receipt names the unknown product ", payload->productId, "; nothing is granted");
    return;
  }
  // A finished purchase is known by its transaction id. For a receipt with no expected product,
  // ownership is enough: a second transaction for an owned non-consumable is refused too.
  if (completed_.count(payload->transactionId) || (product->hasReceipt && !expected)) {
    Log::Error("store: a receipt of a finished purchase came again; nothing is granted");
    if (listener) listener->OnPurchaseFailed(*product, PurchaseFailureReason::DuplicateTransaction);
    return;
  }
  const bool known = std::any_of(pending_.begin(), pending_.end(),
                                 [&](const Transaction& t) { return t.id == payload->transactionId; });
  // A receipt from outside may not be on record yet; it is saved as pending before the game hears
  // of it.
  if (!known) {
    pending_.push_back({payload->transactionId, payload->productId, receipt});
    Save();
  }
  if (!initialized_ || !listener) {
    Log::Warning("store: no listener for a purchase of ", product->definition.id,
                 "; it waits for the next start");
    return;
  }
  const std::string transactionId = payload->transactionId;
  // The id is entered before the listener is called, so that ConfirmPendingPurchase finds the
  // purchase even from inside ProcessPurchase.
  if (!delivered_.insert(transactionId).second) {
    Log::Warning("store: purchase of ", product->definition.id,
                 " was already delivered; it waits for confirmation");
    return;
  }
  const auto result = listener->ProcessPurchase({*product, transactionId, receipt});
  if (result == PurchaseProcessingResult::Complete)
    Finish(transactionId);
  else
    Log::Info("store: purchase of ", product->definition.id, " waits for the game to confirm it");
}

void LocalStore::ConfirmPendingPurchase(std::string_view productId) {
  // Only a purchase the game has been handed can be confirmed; another would finish ungranted.
  auto it = std::find_if(pending_.begin(), pending_.end(), [&](const Transaction& t) {
    return t.productId == productId && delivered_.count(t.id);
  });
  if (it == pending_.end()) {
    Log::Warning("store: no delivered purchase of ", productId, " to confirm");
    return;
  }
  Finish(it->id);
}

void LocalStore::Finish(const std::string& transactionId) {
  auto it = std::find_if(pending_.begin(), pending_.end(),
                         [&](const Transaction& t) { return t.id == transactionId; });
  if (it == pending_.end()) return;  // confirmed inside ProcessPurchase already
  // Copied before the erase: transactionId may refer to the very element removed, as it does when
  // called from ConfirmPendingPurchase.
  const Transaction done = *it;
  pending_.erase(it);
  completed_.insert(done.id);
  if (Product* product = FindMutable(done.productId);
      product && product->definition.type == ProductType::NonConsumable) {
    owned_[done.productId] = done.receipt;
    product->hasReceipt = true;
    product->receipt = done.receipt;
  }
  // One write covers the move out of pending and into the completed and owned lists.
  Save();
  Log::Info("store: purchase of ", done.productId, " finished");
}

void LocalStore::Load() {
  auto text = PrivateFile::Read(recordPath_);
  if (!text) return;
  nlohmann::json record = JsonReading::ParseOrDiscard<nlohmann::json>(*text, JsonReading::kMaxAssetBytes);
  if (!record.is_object()) {
    Log::Error("store: ", recordPath_.string(), " is not readable; starting with no purchases");
    Paths::KeepAside(recordPath_);
    return;
  }
  // A pending entry without a transaction id is skipped; a missing product id or receipt is read
  // as an empty string.
  if (auto pending = record.find("pending"); pending != record.end() && pending->is_array())
    for (const auto& t : *pending)
      if (t.is_object() && !Text(t, "transactionId").empty())
        pending_.push_back({Text(t, "transactionId"), Text(t, "productId"), Text(t, "receipt")});
  if (auto completed = record.find("completed"); completed != record.end() && completed->is_array())
    for (const auto& id : *completed)
      if (id.is_string()) completed_.insert(id.get<std::string>());
  if (auto owned = record.find("owned"); owned != record.end() && owned->is_object())
    for (const auto& [id, receipt] : owned->items())
      if (receipt.is_string()) owned_[id] = receipt.get<std::string>();
}

void LocalStore::Save() const {
  // The whole record is written each time. "pending" starts as an array so that an empty list is
  // written as [] and not null.
  nlohmann::json record{{"pending", nlohmann::json::array()}, {"completed", completed_}, {"owned", owned_}};
  for (const auto& t : pending_)
    record["pending"].push_back(
        {{"transactionId", t.id}, {"productId", t.productId}, {"receipt", t.receipt}});
  std::string error;
  // A failed write leaves the state in memory as it is, and the next Save tries the full record
  // again.
  if (!PrivateFile::Write(recordPath_, record.dump(), error))
    Log::Error("store: cannot write ", recordPath_.string(), ": ", error);
}
