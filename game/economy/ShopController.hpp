#pragma once
#include <array>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class Button;
class CanvasGroup;
class Image;
class Text;
class Toggle;

namespace game {

// The shop page of the main screen: five tabs, the three gem capsules whose price grows with each
// purchase of the day, the three daily deals, the store products with the store's prices, remove
// ads, the rewarded videos and the capsules' info popup. THIS is the shop of the running scene.
class ShopController : public Behaviour {
 public:
  static inline Handle<ShopController> THIS;
  static constexpr int kTabCount = 5;
  static constexpr int kCapsuleTab = 4;
  static constexpr int kCapsuleCount = 3;
  static constexpr int kDealCount = 3;
  static constexpr int kTutorialShopStage = 8;

  std::array<Handle<Toggle>, kTabCount> toggleTabShops;
  std::array<Handle<CanvasGroup>, kTabCount> cgGroupShops;
  std::array<Handle<Text>, kTabCount> txtTopPanels;
  int indexTabClick = 0;

  std::array<Handle<Text>, 5> txtGoldPacks, txtGemsPacks;
  std::array<Handle<Text>, 4> txtChipPacks;
  Handle<Text> txtRemoveAds;
  Handle<Button> btnRemoveAds;

  std::array<Handle<Text>, kCapsuleCount> txtCapsultBuy;
  // The base gem price of each capsule (assets/tables/shop.json).
  std::array<int, kCapsuleCount> numberGemsBuy{};
  Handle<CanvasGroup> cgInforCapsult;
  Handle<Text> txtInfor;

  std::array<Handle<Image>, kDealCount> listImgDaily;
  std::array<Handle<GameObject>, kDealCount> objStarDaily;
  std::array<Handle<Text>, kDealCount> txtBuyDaily;
  std::array<Handle<Button>, kDealCount> btnDailys;
  std::array<Handle<Text>, kDealCount> txtBuyed;
  // No art: each deal card names what its picture shows.
  std::array<Handle<Text>, kDealCount> txtDailyNames;
  Handle<GameObject> objBuyedDailyDeal;

  void InitShop(int typeSphop);
  void ToggleTabClick(int i);
  void BuyGolds1();
  void BuyGolds2();
  void BuyGolds3();
  void BuyGolds4();
  void BuyGolds5();
  void BuyGem1();
  void BuyGem2();
  void BuyGem3();
  void BuyGem4();
  void BuyGem5();
  void BuyChip1();
  void BuyChip2();
  void BuyChip3();
  void BuyChip4();
  void BuyRemoveAds();
  void BuyPack(int indexPack);
  void BuyCapsult(int index);
  void BoughtDailyDeals(int index);
  void ClickInfor(int index);
  void ShowRewardAds(int index);
  void BoughtRemoveAds();
  void Close();
  // Store prices: each product row shows the store's price; the remove-ads row reads "Bought" when the
  // store holds its receipt. Runs at creation and again once the store is ready.
  void LocalPrice();
  void ResetDataBuyCapsult();
  // The deal cards: as many as deals exist, each bought one disabled, the others enabled.
  void ShowDataDailyDeal();

  // The price of capsule index now (counter times base price), 0 for an index off the list.
  int CapsulePrice(int index) const;

  static constexpr const char* kBought = "Bought";
  static constexpr const char* kNotEnoughGems = "Not enought gems!";

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void StartPurchase(const std::string& productId);
  void LoadPrices();
};

}  // namespace game
