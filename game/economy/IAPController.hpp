#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/services/StoreService.hpp"

class BackendReply;

namespace game {

struct PendingSave;

// The store's listener for the whole run: registers the 27 products and starts the store, buys a
// product after the connectivity probe, and grants what a verified purchase bought. A purchase
// grants only once the backend took its receipt id as new (the claim goes on the ordered save path,
// and the store is told the purchase is done once that claim is kept on the device), so a receipt
// delivered again, here or on another device, grants nothing. The object of the first main screen
// stays; later copies remove themselves.
class IAPController : public Behaviour, public StoreListener {
 public:
  static inline Handle<IAPController> THIS;

  static inline const std::string PACK_1 = "rerirarud_1", PACK_2 = "rerirarud_2", PACK_3 = "rerirarud_3",
                                  PACK_4 = "rerirarud_4", PACK_5 = "rerirarud_5";
  static inline const std::string GEM_1 = "viriruri_1", GEM_2 = "viriruri_2", GEM_3 = "viriruri_3",
                                  GEM_4 = "viriruri_4", GEM_5 = "viriruri_5";
  static inline const std::string CHIP_1 = "daziradad_1", CHIP_2 = "daziradad_2", CHIP_3 = "daziradad_3",
                                  CHIP_4 = "daziradad_4";
  static inline const std::string REMOVE_ADS = "rirov_uzorav_ova";
  static constexpr int kMechaPackCount = 6;
  // Settings "store.mechaPack0" to "store.mechaPack5" and "store.mechaPackOldPrice0" to 5.
  static const std::array<std::string, kMechaPackCount>& MECHA_PACK();
  static const std::array<std::string, kMechaPackCount>& DEFAULT_COST_MECHA_PACK();

  static bool IsInitialized();
  // The store holds the remove-ads receipt: no interstitial advert shows.
  static bool AdsRemoved();
  // The 27 products in the store's order.
  static std::vector<ProductDefinition> Products();

  void InitializePurchasing();
  // The purchase routine of a store button: click sound, the probe, then the purchase; nothing at all
  // when the probe fails. The shop hosts it.
  static Routine CheckInterNet(std::string productId);
  static void BuyProductID(const std::string& productId);
  // The grant of mecha pack index (its row in the pack table).
  void RecieveRewardMechaPack(int index);

  // StoreListener.
  void OnInitialized() override;
  void OnInitializeFailed(InitializationFailureReason reason) override;
  PurchaseProcessingResult ProcessPurchase(const PurchaseEvent& purchase) override;
  void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override;

  void Awake() override;
  void OnDestroy() override;

  static constexpr const char* kRemoveAdsToast = "congratulations on using the feature remove ads!";
  static constexpr const char* kPackToast = "congratulations, you successful purchase of the package";

 private:
  void ClaimAnswered(const PendingSave& claim, const BackendReply& reply);
  // What a product buys, once its receipt was granted.
  void Grant(const std::string& productId);
  // Purchases the store still holds as pending: confirmed once their claim was answered.
  std::map<std::string, std::string> unconfirmed_;  // transaction id -> product id
};

}  // namespace game
