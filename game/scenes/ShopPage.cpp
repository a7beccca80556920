/*
 * Builds four menu panels in code: the shop, the login reward board, the daily quests and the
 * mecha packs. Each builder makes a panel, adds its controller component, creates the widgets,
 * stores handles to them in the controller's fields and binds button clicks to the controller's
 * methods. The builders lay out and connect; prices, counts and states that start as "..." or
 * empty text are left to the controllers. In the shop the order matters: BuildTabs stores the five
 * tab groups that the later steps fill. Each builder returns the panel's CanvasGroup through
 * Hidden, so the caller decides when to show it.
 */
#include "game/scenes/ShopPage.hpp"

#include <functional>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RecyclingList.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/ToggleGroup.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/economy/ControllerMechaPackScroll.hpp"
#include "game/economy/DailyItem.hpp"
#include "game/economy/DailyQuest.hpp"
#include "game/economy/DailyRewardController.hpp"
#include "game/economy/ShopController.hpp"
#include "game/frame/Master.hpp"
#include "game/menu/MainMenuCanvas.hpp"
#include "game/scenes/PageParts.hpp"

namespace game::MainScreenScene {

namespace {
// PageParts has colours under some of these names too. Inside this unnamed namespace the ones
// declared here win over those the using directive brings in, so a change in PageParts does not
// reach this page.
const Color kPageColor{0.1f, 0.12f, 0.16f, 1};
const Color kPopupColor{0, 0, 0, 0.75f};
const Color kCardColor{0.2f, 0.24f, 0.3f, 1};
const Color kMarkColor{1, 0.85f, 0.2f, 1};
const Color kDotColor{0.9f, 0.15f, 0.15f, 1};

using namespace PageParts;

// The result of the search is dereferenced at once, so the button must already have a Text below
// it. An empty caption is enough, as with the capsule buttons.
Text& ButtonText(Button& button) {
  return *button.gameObject().GetComponentInChildren<Text>();
}

using Purchase = void (ShopController::*)();

// A column of store products: what each gives above the button that shows its price.
template <std::size_t N>
void ProductRows(Transform& tab, ShopController& shop, const char* const (&names)[N], const Purchase (&buy)[N],
                 std::array<Handle<Text>, N>& prices) {
  // N comes from the array types, so names, purchases and price handles must have equal lengths or
  // the call does not compile. Cards are 220 apart: five sit at -440, -220, 0, 220 and 440, while
  // four stop at 220 and leave the last column free.
  for (std::size_t i = 0; i < N; ++i) {
    const float x = -440.0f + 220.0f * static_cast<float>(i);
    GameObject& card = UiBuilder::Element(tab, "Product" + std::to_string(i + 1), {x, 0}, {200, 260});
    Picture(card.transform(), "Back", kCardColor, {}, {200, 260});
    Label(card.transform(), "txtAmount", names[i], {0, 70}, {190, 60}, 22);
    // The click handler outlives this call, so it keeps a copy of the pointer and of this row's
    // member function instead of references to locals.
    ShopController* s = &shop;
    const Purchase action = buy[i];
    // "..." stands in the button until a price is written through the handle kept in prices[i].
    prices[i] = &ButtonText(AddButton(card.transform(), "ButtonBuy", "...", {0, -80}, shop, [s, action] { (s->*action)(); },
                                      {170, 56}));
  }
}

// Toggle, caption and content group of a tab share one index in the controller's arrays. Tab 0 is
// both the toggle that starts on and the group that starts visible; change the two together.
void BuildTabs(Transform& page, ShopController& shop) {
  // The order here fixes the indexes used further down: 0 to 2 are store products and 3 is the
  // offers tab. Moving a caption without moving its content puts goods under the wrong heading.
  static const char* const kTabs[ShopController::kTabCount] = {"Gold", "Gems", "Nano Chips", "Offers", "Capsules"};
  GameObject& tabs = UiBuilder::Element(page, "Tabs", {0, 200}, {1100, 50});
  ToggleGroup& group = tabs.AddComponent<ToggleGroup>();
  for (int i = 0; i < ShopController::kTabCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    Toggle& toggle = UiBuilder::AddToggle(tabs.transform(), "Tab" + std::to_string(i), kTabs[k],
                                          {-440.0f + 220.0f * static_cast<float>(i), 0}, {200, 44});
    toggle.SetGroup(&group);
    toggle.SetIsOnWithoutNotify(i == 0);
    shop.toggleTabShops[k] = &toggle;
    // The caption may be absent here, so it is checked before it is coloured; the handle is stored
    // either way and can then be null.
    Text* caption = toggle.gameObject().GetComponentInChildren<Text>();
    if (caption) caption->color = i == 0 ? Color{0.3f, 0.9f, 0.4f, 1} : Color::White();
    shop.txtTopPanels[k] = caption;
    // The groups hang on the page, not on the tab bar, and all lie at the same spot, one over
    // another.
    GameObject& content = UiBuilder::Element(page, std::string("Group") + std::to_string(i), {0, -40}, {1200, 420});
    CanvasGroup& cg = content.AddComponent<CanvasGroup>();
    // Alpha alone would leave the invisible groups in front of the first one, still taking its
    // clicks, so raycasts and interaction are switched off as well.
    if (i != 0) {
      cg.alpha = 0;
      cg.blocksRaycasts = false;
      cg.interactable = false;
    }
    shop.cgGroupShops[k] = &cg;
  }
}

// Needs the groups from BuildTabs, whose handles are dereferenced without a check. Captions and
// purchase methods are paired by position: the third gold card says "6500 gold" and calls
// BuyGolds3, so both lists must be edited together.
void BuildStoreTabs(ShopController& shop) {
  static const char* const kGold[5] = {"1000 gold", "3000 gold", "6500 gold", "10000 gold", "15000 gold"};
  static const Purchase kBuyGold[5] = {&ShopController::BuyGolds1, &ShopController::BuyGolds2, &ShopController::BuyGolds3,
                                       &ShopController::BuyGolds4, &ShopController::BuyGolds5};
  static const char* const kGems[5] = {"100 gems", "300 gems", "650 gems", "1000 gems", "1500 gems"};
  static const Purchase kBuyGems[5] = {&ShopController::BuyGem1, &ShopController::BuyGem2, &ShopController::BuyGem3,
                                       &ShopController::BuyGem4, &ShopController::BuyGem5};
  static const char* const kChips[4] = {"100 nano chips", "300 nano chips", "650 nano chips", "1000 nano chips"};
  static const Purchase kBuyChips[4] = {&ShopController::BuyChip1, &ShopController::BuyChip2, &ShopController::BuyChip3,
                                        &ShopController::BuyChip4};
  ProductRows(shop.cgGroupShops[0].Get()->transform(), shop, kGold, kBuyGold, shop.txtGoldPacks);
  ProductRows(shop.cgGroupShops[1].Get()->transform(), shop, kGems, kBuyGems, shop.txtGemsPacks);
  ProductRows(shop.cgGroupShops[2].Get()->transform(), shop, kChips, kBuyChips, shop.txtChipPacks);
}

// The offers tab: the daily deals, remove ads and the rewarded videos.
void BuildOffersTab(ShopController& shop, Transform& gemCounter) {
  // Index 3 is "Offers" in the caption table of BuildTabs.
  Transform& tab = shop.cgGroupShops[3].Get()->transform();
  ShopController* s = &shop;
  Label(tab, "DealsTitle", "Daily deals", {-220, 190}, {400, 36}, 26);
  for (int d = 0; d < ShopController::kDealCount; ++d) {
    const auto k = static_cast<std::size_t>(d);
    // Cards stand at -440, -220 and 0. One more at 220 would reach x = 320 and run into the video
    // buttons, which start at 230 (centre 380, width 300).
    const float x = -440.0f + 220.0f * static_cast<float>(d);
    // The whole card is the button, and the picture, texts and star are its children. The handler
    // copies d, so each card buys the deal of its own index.
    Button& card = AddButton(tab, "Deal" + std::to_string(d), "", {x, 40}, shop, [s, d] { s->BoughtDailyDeals(d); },
                             {200, 240});
    ButtonText(card).text = "";
    shop.btnDailys[k] = &card;
    shop.listImgDaily[k] = &Picture(card.transform(), "imgDaily", Color::White(), {0, 40}, {110, 110});
    shop.txtDailyNames[k] = &Label(card.transform(), "txtName", "", {0, -30}, {190, 30}, 18);
    Image& star = Picture(card.transform(), "objStarDaily", kMarkColor, {70, 100}, {28, 28});
    shop.objStarDaily[k] = &star.gameObject();
    shop.txtBuyDaily[k] = &Label(card.transform(), "txtBuyDaily", "", {0, -70}, {190, 30}, 22);
    shop.txtBuyed[k] = &Label(card.transform(), "txtBuyed", "", {0, -100}, {190, 30}, 20);
  }
  // This picture hangs on gemCounter instead of a deal card. BuildShopPage passes the page itself,
  // so it starts at the page's centre and does not belong to the tab's group.
  Image& flying = Picture(gemCounter, "objBuyedDailyDeal", kMarkColor, {}, {40, 40});
  flying.gameObject().SetActive(false);
  shop.objBuyedDailyDeal = &flying.gameObject();

  Label(tab, "AdsTitle", "Free rewards", {380, 190}, {360, 36}, 26);
  static const char* const kVideos[3] = {"Video: 100 gold", "Video: 5 gems", "Video: 20 chips"};
  // Captions are matched to ShowRewardAds by number alone: 0 is gold, 1 gems, 2 chips, at heights
  // 120, 50 and -20.
  for (int v = 0; v < 3; ++v)
    AddButton(tab, "ButtonVideo" + std::to_string(v), kVideos[v], {380, 120.0f - 70.0f * static_cast<float>(v)}, shop,
              [s, v] { s->ShowRewardAds(v); }, {300, 56});
  Label(tab, "RemoveAdsTitle", "Remove ads", {380, -110}, {300, 30}, 22);
  Button& removeAds = AddButton(tab, "ButtonRemoveAds", "...", {380, -160}, shop, [s] { s->BuyRemoveAds(); }, {300, 56});
  shop.btnRemoveAds = &removeAds;
  shop.txtRemoveAds = &ButtonText(removeAds);
}

// The index i ties a capsule together: its name, its sprite key ("shopCapsule0" for the first),
// its price text and the argument of both BuyCapsult and ClickInfor. Cards 300 wide stand 330
// apart, which leaves gaps of 30.
void BuildCapsuleTab(ShopController& shop) {
  Transform& tab = shop.cgGroupShops[ShopController::kCapsuleTab].Get()->transform();
  static const char* const kNames[ShopController::kCapsuleCount] = {"Basic capsule", "Epic capsule", "Legend capsule"};
  ShopController* s = &shop;
  for (int i = 0; i < ShopController::kCapsuleCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const float x = -330.0f + 330.0f * static_cast<float>(i);
    GameObject& card = UiBuilder::Element(tab, "Capsule" + std::to_string(i), {x, 0}, {300, 360});
    Picture(card.transform(), "Back", kCardColor, {}, {300, 360});
    Image& icon = Picture(card.transform(), "imgCapsule", {0.35f, 0.6f, 0.9f, 1}, {0, 70}, {150, 150});
    icon.sprite = "shopCapsule" + std::to_string(i);
    Label(card.transform(), "txtName", kNames[k], {0, 160}, {280, 36}, 24);
    shop.txtCapsultBuy[k] = &ButtonText(AddButton(card.transform(), "ButtonBuy", "", {0, -80}, shop,
                                                  [s, i] { s->BuyCapsult(i); }, {220, 60}));
    AddButton(card.transform(), "ButtonInfo", "?", {110, 150}, shop, [s, i] { s->ClickInfor(i); }, {48, 48});
  }
}
}  // namespace

// The controller is added before any tab is built because the helpers write into its fields. The
// capsule info is a panel of its own under the canvas, so it is shown and hidden apart from the
// page.
CanvasGroup& BuildShopPage(Transform& canvas, MainMenuCanvas& hub) {
  GameObject& page = UiBuilder::Panel(canvas, "Shop", kPageColor);
  Label(page.transform(), "Title", "SHOP", {0, 280}, {600, 56}, 40);
  ShopController& shop = page.AddComponent<ShopController>();
  BuildTabs(page.transform(), shop);
  BuildStoreTabs(shop);
  BuildOffersTab(shop, page.transform());
  BuildCapsuleTab(shop);
  ShopController* s = &shop;
  AddButton(page.transform(), "ButtonBack", "Back", {0, -300}, shop, [s] { s->Close(); });

  GameObject& info = UiBuilder::Panel(canvas, "Capsule Info", kPopupColor);
  shop.txtInfor = &Label(info.transform(), "txtInfor", "", {0, 40}, {900, 120}, 26);
  // Closing goes back through Master, while the page's own Back button calls the shop's Close.
  AddButton(info.transform(), "ButtonClose", "Close", {0, -120}, hub, [] { Master::BackClick(true); });
  shop.cgInforCapsult = &Hidden(info);
  return Hidden(page);
}

CanvasGroup& BuildDailyRewardPopup(Transform& canvas, MainMenuCanvas& hub) {
  GameObject& popup = UiBuilder::Panel(canvas, "Daily Reward", kPopupColor);
  Transform& p = popup.transform();
  Label(p, "Title", "Login reward", {0, 300}, {600, 50}, 36);
  DailyRewardController& board = popup.AddComponent<DailyRewardController>();
  // Relies on UiBuilder::Panel having put a CanvasGroup on the popup.
  board.cgDailyReward = popup.GetComponent<CanvasGroup>();
  board.sprDailyRewards = {"rewardGold", "rewardChips", "rewardGems", "rewardExpSmall",
                           "rewardExpLarge", "rewardExpBig", "rewardCreepTrap", "rewardMecha"};
  GameObject& cells = UiBuilder::Element(p, "Cells", {0, 20}, {1100, 520});
  for (int i = 0; i < DailyRewardController::kDays; ++i) {
    // Seven days to a row. Day 10 has i = 9, so column 2 and row 1, at x = -160 and y = 65. The
    // integer division must happen before the cast, or the rows would slope.
    const float x = -480.0f + 160.0f * static_cast<float>(i % 7);
    const float y = 195.0f - 130.0f * static_cast<float>(i / 7);
    GameObject& cell = UiBuilder::Element(cells.transform(), "Day" + std::to_string(i + 1), {x, y}, {150, 120});
    Picture(cell.transform(), "imgReward", kCardColor, {0, 5}, {140, 110});
    Label(cell.transform(), "txtDay", "", {0, 40}, {140, 28}, 18);
    Label(cell.transform(), "txtAmount", "", {0, -35}, {140, 28}, 20);
    Image& mark = Picture(cell.transform(), "objCollected", {0.3f, 0.85f, 0.4f, 0.7f}, {0, 0}, {60, 60});
    mark.gameObject().SetActive(false);
    // The board receives just the cell, so it has to reach the picture, the texts and the mark
    // through it. Treat the names and order of these children as fixed.
    board.trnsItemDaily.emplace_back(&cell);
  }
  // One frame serves the whole board. It is a child of Cells like the days are, so a day's
  // position can be used for it unchanged.
  Image& frame = Picture(cells.transform(), "trnHightLight", {1, 0.85f, 0.2f, 0.35f}, {}, {150, 120});
  board.trnHightLight = &frame.gameObject();
  Image& particle = Picture(p, "objParticleCollect", kMarkColor, {}, {30, 30});
  particle.gameObject().SetActive(false);
  board.objParticleCollect = &particle.gameObject();
  // An element without a picture; it serves as a position on the popup.
  board.trnsCharacter = &UiBuilder::Element(p, "trnsCharacter", {-560, -300}, {10, 10});
  DailyRewardController* b = &board;
  AddButton(p, "ButtonClaim", "Claim", {-120, -300}, board, [b] { b->ConfirmRewardDaily(); });
  AddButton(p, "ButtonClose", "Close", {120, -300}, hub, [] { Master::BackClick(true); });
  return Hidden(popup);
}

// The page and its red dot live in different places: the dot is a child of the hub button, so
// hiding this page does not hide it.
CanvasGroup& BuildDailyQuestPage(Transform& canvas, Transform& hubButton) {
  GameObject& page = UiBuilder::Panel(canvas, "Daily Quest", kPageColor);
  Transform& p = page.transform();
  Label(p, "Title", "DAILY QUESTS", {0, 300}, {600, 50}, 36);
  DailyQuest& quests = page.AddComponent<DailyQuest>();
  quests.txtQuestDone = &Label(p, "txtQuestDone", "", {-380, 250}, {360, 36}, 24);
  DailyQuest* q = &quests;
  Button& all = AddButton(p, "ButtonClaimAll", "Claim all", {400, 250}, quests, [q] { q->ClickClaimAll(); });
  quests.btnClaimAll = &all;
  GameObject& rows = UiBuilder::Element(p, "Rows", {0, -20}, {1100, 500});
  for (int i = 0; i < DailyQuest::kQuestCount; ++i) {
    // Rows are 52 high with gaps of 4. Row 0 reaches the top of the 500 high holder at 250, and a
    // row 8 would end at -250, so nine are the most that fit.
    GameObject& row = UiBuilder::Element(rows.transform(), "Row" + std::to_string(i),
                                         {0, 224.0f - 56.0f * static_cast<float>(i)}, {1100, 52});
    // The row's parts by position: status, detail, reward, button.
    Picture(row.transform(), "imgStatus", kCardColor, {-520, 0}, {40, 40});
    Text& detail = UiBuilder::AddText(row.transform(), "txtDetail", "", {-170, 0}, {620, 52}, 16);
    detail.color = Color::White();
    detail.raycastTarget = false;
    Label(row.transform(), "txtReward", "", {290, 0}, {260, 40}, 18);
    UiBuilder::AddButton(row.transform(), "ButtonAction", "GO", {480, 0}, {140, 44});
    // Added once the row's four children exist in the order status 0, detail 1, reward 2, button
    // 3. A child inserted between them would shift what the item finds by position.
    quests.listObjItemDaily[static_cast<std::size_t>(i)] = &row.AddComponent<DailyItem>();
  }
  GameObject& notice = UiBuilder::Element(p, "animatorCollect", {0, 0}, {700, 200});
  Picture(notice.transform(), "Back", kPopupColor, {}, {700, 200});
  quests.txtNotification = &Label(notice.transform(), "txtNotification", "", {}, {680, 180}, 28);
  // The notice lies over the rows and stays active, so it must not take clicks while invisible.
  // Despite its name, animatorCollect holds this group.
  CanvasGroup& noticeGroup = notice.AddComponent<CanvasGroup>();
  noticeGroup.alpha = 0;
  noticeGroup.blocksRaycasts = false;
  quests.animatorCollect = &noticeGroup;
  AddButton(p, "ButtonBack", "Back", {0, -300}, quests, [] { Master::BackClick(true); });

  Image& dot = UiBuilder::AddImage(hubButton, "dotObj", kDotColor, {70, 20}, {16, 16});
  // The dot sits on the hub button and lets taps pass to it.
  dot.raycastTarget = false;
  dot.gameObject().SetActive(false);
  quests.dotObj = &dot.gameObject();
  return Hidden(page);
}

CanvasGroup& BuildMechaPackPopup(Transform& canvas, MainMenuCanvas& hub) {
  GameObject& popup = UiBuilder::Panel(canvas, "Mecha Pack", kPopupColor);
  Transform& p = popup.transform();
  Label(p, "Title", "Mecha packs", {0, 290}, {600, 50}, 36);
  // The viewport is as wide as kPageSize, so the list's width and the controller's page step come
  // from one constant.
  RecyclingList& list = UiBuilder::AddRecyclingList(p, "Scroller", {0, 10}, {ControllerMechaPackScroll::kPageSize, 420},
                                                    false);
  ControllerMechaPackScroll& packs = popup.AddComponent<ControllerMechaPackScroll>();
  packs.list = &list;
  ControllerMechaPackScroll* c = &packs;
  packs.btnPrevPack = &AddButton(p, "ButtonPrev", "<", {-560, 10}, packs, [c] { c->PrevPack(); }, {80, 80});
  packs.btnNextPack = &AddButton(p, "ButtonNext", ">", {560, 10}, packs, [c] { c->NextPack(); }, {80, 80});
  // The hub gets the controller as well as the returned group, so it can reach the packs directly.
  hub.controllerMechaPack = &packs;
  return Hidden(popup);
}

}  // namespace game::MainScreenScene
