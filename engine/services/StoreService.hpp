#pragma once
#include <string>
#include <string_view>
#include <vector>

enum class ProductType { Consumable, NonConsumable };

struct ProductDefinition {
  std::string id;
  ProductType type = ProductType::Consumable;
};

struct Product {
  ProductDefinition definition;
  std::string localizedPriceString;  // as the store shows it, currency sign included
  bool availableToPurchase = true;
  bool hasReceipt = false;  // a non-consumable the player owns
  std::string receipt;
};

enum class PurchaseProcessingResult {
  Complete,  // granted and saved: the store may finish the purchase
  Pending,   // the grant is not saved yet: ConfirmPendingPurchase finishes it later
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown
};

// A purchase whose receipt has been verified.
struct PurchaseEvent {
  const Product& product;
  std::string transactionId;  // the same on every redelivery of this purchase
  std::string receipt;
};

// The game's side of the store. Calls come on the logic thread, never inside a store call.
class StoreListener {
 public:
  virtual ~StoreListener() = default;
  virtual void OnInitialized() = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
  // Called only for a receipt that verified. Return Pending until the grant is saved; a pending
  // purchase is delivered again at the next Initialize until it is confirmed.
  virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEvent& purchase) = 0;
  virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

// In-app purchases.
class StoreService {
 public:
  virtual ~StoreService() = default;
  // Registers the products and starts the store; the listener hears the outcome. A listener that
  // is an engine object is no longer called once it is destroyed.
  virtual void Initialize(std::vector<ProductDefinition> products, StoreListener& listener) = 0;
  // A new listener for a store already started (the old one went with its scene).
  virtual void SetListener(StoreListener& listener) = 0;
  virtual bool IsInitialized() const = 0;
  virtual const Product* FindProduct(std::string_view id) const = 0;
  virtual const std::vector<Product>& products() const = 0;
  virtual void InitiatePurchase(std::string_view productId) = 0;
  // The game has saved the grant of the pending purchase of this product.
  virtual void ConfirmPendingPurchase(std::string_view productId) = 0;
};
