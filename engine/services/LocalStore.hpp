#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "engine/core/Object.hpp"
#include "engine/services/ReceiptSigner.hpp"
#include "engine/services/ServiceScope.hpp"
#include "engine/services/StoreService.hpp"

class SecureStore;

// The store on this machine. Every purchase gets a receipt signed with the receipt secret, and
// the client half checks it before the game hears of the purchase: a forged, tampered or
// replayed receipt grants nothing. Owned non-consumables and purchases that wait for the game's
// confirmation are kept in a record file (store.json in the user data folder).
class LocalStore : public StoreService {
 public:
  explicit LocalStore(SecretText receiptSecret, std::filesystem::path recordPath = DefaultPath());
  static std::filesystem::path DefaultPath();
  // The setting "store.receiptSecret", or when it is empty a secret made once for this
  // installation and kept in the secure store.
  static SecretText ConfiguredSecret(SecureStore& secure);

  void Initialize(std::vector<ProductDefinition> products, StoreListener& listener) override;
  void SetListener(StoreListener& listener) override;
  bool IsInitialized() const override { return initialized_; }
  const Product* FindProduct(std::string_view id) const override;
  const std::vector<Product>& products() const override { return products_; }
  void InitiatePurchase(std::string_view productId) override;
  void ConfirmPendingPurchase(std::string_view productId) override;

  // Scripts for tests: the next initialisation or purchase fails so.
  void FailNextInitialize(InitializationFailureReason reason) { initFailure_ = reason; }
  void FailNextPurchase(PurchaseFailureReason reason) { purchaseFailure_ = reason; }
  // A receipt arriving on the store's channel, as if for a purchase: it is verified like any other.
  void DeliverReceipt(std::string receipt);
  std::size_t pendingCount() const { return pending_.size(); }

 private:
  struct Transaction {
    std::string id;
    std::string productId;
    std::string receipt;
  };

  void Initialized(const std::vector<ProductDefinition>& definitions);
  void Purchase(const std::string& productId);
  void Process(const std::string& receipt, const Product* expected);
  void Finish(const std::string& transactionId);
  Product* FindMutable(std::string_view id);
  StoreListener* Listener() const;
  void Load();
  void Save() const;

  ServiceScope scope_;
  ReceiptSigner signer_;
  std::filesystem::path recordPath_;
  StoreListener* listener_ = nullptr;
  bool listenerIsObject_ = false;
  std::weak_ptr<LifeToken> listenerLife_;
  bool initialized_ = false;
  std::vector<Product> products_;
  std::vector<Transaction> pending_;
  std::set<std::string> completed_;
  std::set<std::string> delivered_;           // pending purchases handed to the game since the last start
  std::map<std::string, std::string> owned_;  // non-consumable id -> receipt
  std::optional<InitializationFailureReason> initFailure_;
  std::optional<PurchaseFailureReason> purchaseFailure_;
};
