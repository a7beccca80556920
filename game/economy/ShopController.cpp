/*
 * Runs the shop screen: its tabs, the capsules and daily deals paid with gems, and the store
 * products paid with money. Awake loads the capsule prices that Start then writes to the captions,
 * and InitShop refreshes the deals and picks a tab on each opening. Gem purchases are settled here
 * against the user record: check, grant, charge, save. Store buttons go through StartPurchase to
 * IAPController, which handles the purchase. Capsule items reach ManagerUIOpen through
 * GachaController::listObjectReward.
 */
#include "game/economy/ShopController.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/services/Services.hpp"
#include "engine/services/StoreService.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/data/Json.hpp"
#include "game/economy/GachaController.hpp"
#include "game/economy/IAPController.hpp"
#include "game/economy/ManagerUIOpen.hpp"
#include "game/economy/ShowRewardedVideoScript.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/SoundController.hpp"
#include "game/menu/ListViews.hpp"
#include "game/menu/MenuCalls.hpp"
#include "game/menu/TopPanelController.hpp"
#include "game/tutorial/TutorialMainScene.hpp"

namespace game {

namespace {

using ListViews::SetText;

constexpr int kStageFinished = 9;
constexpr float kDealFlightSeconds = 1.0f;
const Color kTabOn{0.3f, 0.9f, 0.4f, 1};
// The draws of each capsule, and the bonus mecha's id range and form.
constexpr int kCapsuleDraws[ShopController::kCapsuleCount] = {5, 6, 6};
constexpr int kBonusStar = 2;
constexpr int kBonusLevel = 11;
// The item counts here must agree with kCapsuleDraws: 5 for the first capsule, and 6 draws plus
// the bonus mecha, so 7, for the other two.
constexpr const char* kCapsuleInfo[ShopController::kCapsuleCount] = {
    "Randomly received 5 items.After each purchase, the price is doubled, reset after 1 day!",
    "Randomly received 7 items sure one epic character.After each purchase, the price is doubled, reset after 1 day!",
    "Randomly received 7 items sure one legend character.After each purchase, the price is doubled, reset after 1 day!"};

using menu_calls::Click;

using menu_calls::Stage;

using menu_calls::Tutorial;

void SetInteractable(const Handle<Button>& button, bool on) {
  if (Button* b = button.Get()) b->interactable = on;
}

// Opacity alone would leave a hidden tab catching clicks, so raycasts and interaction are switched
// along with it.
void ShowGroup(const Handle<CanvasGroup>& group, bool on) {
  if (CanvasGroup* g = group.Get()) {
    g->alpha = on ? 1.0f : 0.0f;
    g->blocksRaycasts = on;
    g->interactable = on;
  }
}

// Gives "..." while the store is not initialized or does not know the product. The caption keeps
// that text until LocalPrice runs again.
std::string StorePrice(const std::string& productId) {
  const StoreService& store = Services::Store();
  const Product* product = store.IsInitialized() ? store.FindProduct(productId) : nullptr;
  return product ? product->localizedPriceString : "...";
}

// The counters of a record that lost some get back to 1 rather than selling for nothing.
std::vector<int>& Counters(UserData& user) {
  // Existing counters keep their values: a record holding {4} becomes {4, 1, 1}. CapsulePrice also
  // counts a missing entry as 1, so the price is the same before and after this.
  if (user.listBuyCapsults.size() < ShopController::kCapsuleCount) {
    Log::Error("shop: the record holds ", user.listBuyCapsults.size(), " capsule counters; the missing start at 1");
    user.listBuyCapsults.resize(ShopController::kCapsuleCount, 1);
  }
  return user.listBuyCapsults;
}

}  // namespace

void ShopController::Awake() {
  THIS = this;
  // Tab 0 counts as open without being shown by code: ToggleTabClick(0) returns early, so the
  // scene has to start with that group visible.
  indexTabClick = 0;
  LoadPrices();
  // The listener captures i by value, since it runs long after the loop has ended.
  for (int i = 0; i < kTabCount; ++i)
    if (Toggle* toggle = toggleTabShops[static_cast<std::size_t>(i)].Get())
      toggle->onValueChanged.AddListener(*this, [this, i](bool) { ToggleTabClick(i); });
}

void ShopController::Start() {
  LocalPrice();
  ResetDataBuyCapsult();
  ShowDataDailyDeal();
}

void ShopController::OnDestroy() {
  if (THIS.Get() == this) THIS.Reset();
}

// Fills numberGemsBuy, with -1 for a capsule that must not be sold; BuyCapsult refuses negative
// entries. If the table is missing, unreadable or has fewer than three prices, all of them become
// -1.
void ShopController::LoadPrices() {
  std::optional<std::string> text = Resources::LoadText("tables/shop");
  json::Json table;
  if (!text || !json::Parse(*text, table, json::kMaxTableBytes) || !table.is_object() ||
      !table["numberGemsBuy"].is_array() || table["numberGemsBuy"].size() < kCapsuleCount) {
    Log::Error("shop: tables/shop.json has no three capsule prices; the capsules cannot be sold");
    numberGemsBuy.fill(-1);
    return;
  }
  for (std::size_t i = 0; i < kCapsuleCount; ++i) {
    const json::Json& price = table["numberGemsBuy"][i];
    // A bad entry blocks just its own capsule: {100, "x", 300} loads as 100, -1, 300. Zero is
    // accepted as a price.
    numberGemsBuy[i] = price.is_number_integer() && price.get<int>() >= 0 ? price.get<int>() : -1;
  }
}

void ShopController::InitShop(int typeSphop) {
  // Comes before the cards are drawn, so that they show the deals as this check leaves them.
  if (GachaController* gacha = GachaController::THIS.Get()) gacha->CheckRestarDaily();
  ShowDataDailyDeal();
  // Switches the tab directly, without relying on the toggle. If SetIsOn then raises the listener,
  // the tab is already current and the second call changes nothing on the panels.
  ToggleTabClick(typeSphop);
  if (typeSphop >= 0 && typeSphop < kTabCount)
    if (Toggle* toggle = toggleTabShops[static_cast<std::size_t>(typeSphop)].Get()) toggle->SetIsOn(true);
}

// Opens tab i and closes the one in indexTabClick. That index is updated last because the lines
// before it still need the old tab.
void ShopController::ToggleTabClick(int i) {
  Click();
  // Leaving when the tab is already current also matters for the code below: it shows the new
  // group and then hides the old one, which would hide the tab if both were the same.
  if (i < 0 || i >= kTabCount || i == indexTabClick) return;
  if (i == kCapsuleTab && Stage() == kTutorialShopStage) {
    Tutorial([](TutorialMainScene& t) { t.ClickTabCapsult(); });
    SetText(txtCapsultBuy[1], "FREE!");
  }
  ShowGroup(cgGroupShops[static_cast<std::size_t>(i)], true);
  if (Text* caption = txtTopPanels[static_cast<std::size_t>(i)].Get()) caption->color = kTabOn;
  ShowGroup(cgGroupShops[static_cast<std::size_t>(indexTabClick)], false);
  if (Text* caption = txtTopPanels[static_cast<std::size_t>(indexTabClick)].Get()) caption->color = Color::White();
  indexTabClick = i;
}

// The common path of the store buttons. Up to stage 8 a click is only logged; ManagerUIOpen::Close
// is one place that sets stage 9.
void ShopController::StartPurchase(const std::string& productId) {
  // Store products are offered once saves begin, at the end of the tutorial.
  if (Stage() < kStageFinished) {
    Log::Info("shop: the store opens after the tutorial");
    return;
  }
  StartRoutine(IAPController::CheckInterNet(productId));
}

void ShopController::BuyGolds1() { StartPurchase(IAPController::PACK_1); }
void ShopController::BuyGolds2() { StartPurchase(IAPController::PACK_2); }
void ShopController::BuyGolds3() { StartPurchase(IAPController::PACK_3); }
void ShopController::BuyGolds4() { StartPurchase(IAPController::PACK_4); }
void ShopController::BuyGolds5() { StartPurchase(IAPController::PACK_5); }
void ShopController::BuyGem1() { StartPurchase(IAPController::GEM_1); }
void ShopController::BuyGem2() { StartPurchase(IAPController::GEM_2); }
void ShopController::BuyGem3() { StartPurchase(IAPController::GEM_3); }
void ShopController::BuyGem4() { StartPurchase(IAPController::GEM_4); }
void ShopController::BuyGem5() { StartPurchase(IAPController::GEM_5); }
void ShopController::BuyChip1() { StartPurchase(IAPController::CHIP_1); }
void ShopController::BuyChip2() { StartPurchase(IAPController::CHIP_2); }
void ShopController::BuyChip3() { StartPurchase(IAPController::CHIP_3); }
void ShopController::BuyChip4() { StartPurchase(IAPController::CHIP_4); }
void ShopController::BuyRemoveAds() { StartPurchase(IAPController::REMOVE_ADS); }

void ShopController::BuyPack(int indexPack) {
  // The index comes from the button, so it is checked before it reads the six pack ids; a bad one
  // is ignored.
  if (indexPack < 0 || indexPack >= IAPController::kMechaPackCount) return;
  StartPurchase(IAPController::MECHA_PACK()[static_cast<std::size_t>(indexPack)]);
}

// Captions and product ids are paired by position, so the order in these arrays must match the
// order of the text fields: txtGemsPacks[2] shows the price of GEM_3.
void ShopController::LocalPrice() {
  const std::array<const std::string*, 5> gold = {&IAPController::PACK_1, &IAPController::PACK_2,
                                                  &IAPController::PACK_3, &IAPController::PACK_4,
                                                  &IAPController::PACK_5};
  const std::array<const std::string*, 5> gems = {&IAPController::GEM_1, &IAPController::GEM_2, &IAPController::GEM_3,
                                                  &IAPController::GEM_4, &IAPController::GEM_5};
  const std::array<const std::string*, 4> chips = {&IAPController::CHIP_1, &IAPController::CHIP_2,
                                                   &IAPController::CHIP_3, &IAPController::CHIP_4};
  for (std::size_t i = 0; i < gold.size(); ++i) SetText(txtGoldPacks[i], StorePrice(*gold[i]));
  for (std::size_t i = 0; i < gems.size(); ++i) SetText(txtGemsPacks[i], StorePrice(*gems[i]));
  for (std::size_t i = 0; i < chips.size(); ++i) SetText(txtChipPacks[i], StorePrice(*chips[i]));
  if (IAPController::AdsRemoved())
    BoughtRemoveAds();
  else
    SetText(txtRemoveAds, StorePrice(IAPController::REMOVE_ADS));
}

void ShopController::BoughtRemoveAds() {
  SetText(txtRemoveAds, kBought);
  SetInteractable(btnRemoveAds, false);
}

// The base price times the capsule's counter: base 100 with counter 3 gives 300. It returns 0
// without a database or for an unknown index, so a caller that charges has to rule those out
// first, as BuyCapsult does.
int ShopController::CapsulePrice(int index) const {
  const DatabaseManager* db = Master::DataBase.Get();
  if (!db || index < 0 || index >= kCapsuleCount) return 0;
  const auto& counters = db->userData.listBuyCapsults;
  const int counter = index < static_cast<int>(counters.size()) ? counters[static_cast<std::size_t>(index)] : 1;
  return counter * numberGemsBuy[static_cast<std::size_t>(index)];
}

// Rewrites the three captions from the current counters, which also replaces the "FREE!" that
// ToggleTabClick puts on capsule 1 in the tutorial.
void ShopController::ResetDataBuyCapsult() {
  for (int i = 0; i < kCapsuleCount; ++i)
    SetText(txtCapsultBuy[static_cast<std::size_t>(i)], std::to_string(CapsulePrice(i)) + "<sprite=0>");
}

// Sells one capsule. The checks come before any change, so a refused sale costs no gems and leaves
// the counters alone; its captions are written again.
void ShopController::BuyCapsult(int index) {
  Click();
  if (Stage() == kTutorialShopStage) Tutorial([](TutorialMainScene& t) { t.ClickBuyCapsult(); });
  GachaController* gacha = GachaController::THIS.Get();
  DatabaseManager* db = Master::DataBase.Get();
  TopPanelController* wallet = Master::m_TopPanelController.Get();
  // The base price is tested here, ahead of CapsulePrice: -1 times a counter would be a negative
  // price, which any number of gems covers.
  if (!gacha || !db || !wallet || index < 0 || index >= kCapsuleCount ||
      numberGemsBuy[static_cast<std::size_t>(index)] < 0) {
    Log::Error("shop: capsule ", index, " cannot be sold here");
    ResetDataBuyCapsult();
    return;
  }
  // The reveal shows this list, so items of an earlier purchase must be gone before the draws.
  gacha->listObjectReward.clear();
  // Taken once, before the counter goes up, so the player pays the price that was shown. With base
  // 100 and counter 2 the charge is 200, and the caption then moves to 300.
  const int price = CapsulePrice(index);
  if (db->userData.Gems < price) {
    wallet->ShowMessage(kNotEnoughGems);
    ResetDataBuyCapsult();
    return;
  }
  // What the capsule gives is granted before what pays for it.
  for (int k = 0; k < kCapsuleDraws[index]; ++k) gacha->Open_Capsult(index, k);
  // Capsules 1 and 2 add a bonus mecha after their draws. For capsule 1 a price of 0 raises the
  // lower id bound from 1 to 3.
  if (index == 1)
    gacha->RandomCharacter(price == 0 ? 3 : 1, 4, kBonusStar, kBonusLevel);
  else if (index == 2)
    gacha->RandomCharacter(4, 7, kBonusStar, kBonusLevel);
  Counters(db->userData)[static_cast<std::size_t>(index)] += 1;
  wallet->DecreaseGem(price);
  // Follows both the counter and the charge, so that one save holds the two together.
  db->SaveDataUser(true);
  if (ManagerUIOpen* reveal = ManagerUIOpen::THIS.Get()) reveal->OpenGacha();
  ResetDataBuyCapsult();
}

void ShopController::ShowDataDailyDeal() {
  const DatabaseManager* db = Master::DataBase.Get();
  const std::size_t deals = db ? db->userData.listDailyDeals.size() : 0;
  // Without a database `deals` is 0, so each card is switched off and the loop moves on before db
  // is used.
  for (std::size_t d = 0; d < kDealCount; ++d) {
    // As many cards as there are deals.
    if (Button* button = btnDailys[d].Get()) button->gameObject().SetActive(d < deals);
    if (d >= deals) continue;
    const DailyDeals& deal = db->userData.listDailyDeals[d];
    const bool mecha = deal.type == 0;
    ListViews::SetActive(objStarDaily[d], mecha);
    ListViews::SetSprite(listImgDaily[d], ListViews::Sprites(mecha ? &Master::sprCharacters : &Master::sprEnemys),
                         deal.indexObject);
    if (mecha) {
      const PlayerData* definition = db->GetPlayerDataByID(std::to_string(deal.indexObject));
      SetText(txtDailyNames[d], definition ? definition->PlayerName : "Mecha " + std::to_string(deal.indexObject));
    } else {
      SetText(txtDailyNames[d], "Kind " + std::to_string(deal.indexObject));
    }
    SetText(txtBuyDaily[d], "<sprite=0>" + std::to_string(deal.numberGemsBuy));
    // A deal already bought keeps its card, but the button is disabled and marked as bought.
    SetInteractable(btnDailys[d], !deal.isBuyed);
    SetText(txtBuyed[d], deal.isBuyed ? kBought : "");
  }
}

// Sells one daily deal: the item is granted, the card is marked, then the deal is flagged, paid
// for and saved. A deal already bought or too expensive returns before anything is granted.
void ShopController::BoughtDailyDeals(int index) {
  Click();
  DatabaseManager* db = Master::DataBase.Get();
  TopPanelController* wallet = Master::m_TopPanelController.Get();
  if (!db || !wallet || index < 0 || index >= static_cast<int>(db->userData.listDailyDeals.size())) return;
  const auto d = static_cast<std::size_t>(index);
  DailyDeals& deal = db->userData.listDailyDeals[d];
  if (deal.isBuyed) return;  // one of each deal a day
  if (db->userData.Gems < deal.numberGemsBuy) {
    wallet->NotEnoughResource();
    return;
  }
  if (deal.type == 0) {
    db->AddMoreCharacter(deal.indexObject, 1, 1);
  } else {
    db->AddMoreEnemy(deal.indexObject, 1);
  }
  SetInteractable(btnDailys[d], false);
  SetText(txtBuyDaily[d], kBought);
  // The flight from the card to the gem counter is decoration: if the icon, the button or the
  // counter is missing, the purchase goes on without it.
  if (GameObject* icon = objBuyedDailyDeal.Get(); icon && btnDailys[d].Get() && wallet->txtGems.Get()) {
    icon->transform().SetPosition(btnDailys[d].Get()->transform().position());
    icon->SetActive(true);
    // The tween can outlast the icon, so its end goes through a Handle that is checked before use.
    Handle<GameObject> flying(icon);
    Tweens::Move(icon->transform(), wallet->txtGems.Get()->transform().position(), kDealFlightSeconds)
        .OnComplete([flying] {
          if (GameObject* o = flying.Get()) o->SetActive(false);
        });
  }
  // Set before the save, so the record keeps the flag along with the lower gem count and the deal
  // stays sold after a reload.
  deal.isBuyed = true;
  wallet->DecreaseGem(deal.numberGemsBuy);
  db->SaveDataUser(true);
}

void ShopController::ClickInfor(int index) {
  Click();
  // The clamp keeps the index inside the three texts: -1 shows the first and 7 the last.
  SetText(txtInfor, kCapsuleInfo[std::clamp(index, 0, kCapsuleCount - 1)]);
  Master::PushStack(cgInforCapsult.Get(), ClassStack::kPopup);
}

// Passes the index on unchanged; without a ShowRewardedVideoScript the click does nothing.
void ShopController::ShowRewardAds(int index) {
  if (ShowRewardedVideoScript* video = ShowRewardedVideoScript::THIS.Get())
    video->ShowRewardedVideoButtonClicked(index);
}

void ShopController::Close() {
  Click();
  Master::BackClick(false);
}

}  // namespace game
