/*
 * Fills one shop cell from a mecha pack row and passes its buy and close clicks on. SetData has to
 * run before a purchase, since it keeps the row whose indexPack the buy click sends to the shop.
 * Prices are looked up during SetData, so a cell filled before the store is ready shows dots until
 * it is filled again.
 */
#include "game/economy/CellViewMechaPack.hpp"

#include "engine/services/Services.hpp"
#include "engine/services/StoreService.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/economy/IAPController.hpp"
#include "game/economy/ShopController.hpp"
#include "game/frame/Master.hpp"
#include "game/menu/ListViews.hpp"

namespace game {

namespace {
// Until the store is ready its prices are unknown.
std::string PriceOf(const std::string& productId) {
  const StoreService& store = Services::Store();
  const Product* product = store.IsInitialized() ? store.FindProduct(productId) : nullptr;
  return product ? product->localizedPriceString : "...";
}

// An index outside the packs gives a static empty id, so the returned reference stays valid.
const std::string& IdAt(const std::array<std::string, IAPController::kMechaPackCount>& ids, int index) {
  static const std::string none;
  return index >= 0 && index < IAPController::kMechaPackCount ? ids[static_cast<std::size_t>(index)] : none;
}
}  // namespace

void CellViewMechaPack::SetData(const MechaPack& row) {
  using namespace ListViews;
  m_mechaPack = row;
  SetSprite(sprPack, Sprites(&Master::sprMechaPacks), row.indexPack);
  SetText(txtName, row.packName);
  SetText(txtGolds, std::to_string(row.goldsPack) + "<sprite=1>");
  SetText(txtGems, std::to_string(row.gemsPack) + "<sprite=0>");
  SetText(txtInfor, "<color=#00FFF6>Lv.<color=white>" + std::to_string(row.lvMecha));
  SetText(txtPrice, PriceOf(IdAt(IAPController::MECHA_PACK(), row.indexPack)));
  SetText(txtOldPrice, PriceOf(IdAt(IAPController::DEFAULT_COST_MECHA_PACK(), row.indexPack)));
  // One star per ten full levels: level 25 shows two. Each star is set either way, so refilling a
  // cell clears the stars of its former row.
  for (std::size_t k = 0; k < objStar.size(); ++k) SetActive(objStar[k], static_cast<int>(k) < row.lvMecha / 10);
}

void CellViewMechaPack::BuyMechaPack_OnClick() {
  // Without a live shop controller the click does nothing.
  if (ShopController* shop = ShopController::THIS.Get()) shop->BuyPack(m_mechaPack.indexPack);
}

void CellViewMechaPack::ClosePack() {
  Master::BackClick(true);
}

}  // namespace game
