/*
 * Keeps one bar alive across scenes and runs the wallet, the player level and the level reward
 * popup through it. The public grant and spend calls narrow down to Increase and Decrease, and
 * both end in the Count routine, which changes the record, saves the field and then animates the
 * number. CheckLevelUp raises the level and opens the reward popup, whose button pays through the
 * same grants. The data hub is looked up afresh on each use, and a level or reward step without
 * it, or without a table row, changes nothing.
 */
#include "game/menu/TopPanelController.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/RichText.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/economy/GachaController.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/ObjTag.hpp"
#include "game/frame/ObjectPooling.hpp"
#include "game/frame/SoundController.hpp"
#include "game/frame/Toast.hpp"
#include "game/menu/MovingParticle.hpp"

namespace game {

namespace {
constexpr int kStageWithoutInput = 0;
// Stages between the two constants leave the group's raycast setting as it is.
constexpr int kStageBlockingInput = 7;

DatabaseManager* Db() {
  return Master::DataBase.Get();
}

// Returns a reference into the record, so Count can write the balance through it as well as read
// it.
int& Field(UserData& user, TopPanelController::Currency currency) {
  switch (currency) {
    case TopPanelController::Currency::Gold: return user.Coins;
    case TopPanelController::Currency::Gem: return user.Gems;
    case TopPanelController::Currency::Chip: return user.NanoChips;
  }
  return user.Coins;
}

const char* PathOf(TopPanelController::Currency currency) {
  switch (currency) {
    case TopPanelController::Currency::Gold: return "user.Coins";
    case TopPanelController::Currency::Gem: return "user.Gems";
    case TopPanelController::Currency::Chip: return "user.NanoChips";
  }
  return "";
}

const std::string& EffectTagOf(TopPanelController::Currency currency) {
  switch (currency) {
    case TopPanelController::Currency::Gold: return ObjTag::effectCollectedGold;
    case TopPanelController::Currency::Gem: return ObjTag::effectCollectedGem;
    case TopPanelController::Currency::Chip: return ObjTag::effectCollectedChip;
  }
  return ObjTag::effectCollectedGold;
}

// Where a UI element or a scene object stands in the world, where the effect flies.
Vector2 WorldPointOf(Transform& transform) {
  const RectTransform* rect = transform.gameObject().GetComponent<RectTransform>();
  if (!rect) return transform.position();
  const Camera* camera = Camera::main();
  return camera ? camera->ScreenToWorld(rect->ScreenCenter()) : rect->ScreenCenter();
}

void SetText(const Handle<Text>& text, std::string value) {
  if (Text* t = text.Get()) t->text = std::move(value);
}

void SetActive(const Handle<GameObject>& object, bool on) {
  if (GameObject* o = object.Get()) o->SetActive(on);
}

// The object stays active when hidden, so raycasts must go off together with alpha, or an
// invisible popup would still catch presses.
void SetShown(const Handle<CanvasGroup>& group, bool shown) {
  if (CanvasGroup* g = group.Get()) {
    g->alpha = shown ? 1.0f : 0.0f;
    g->blocksRaycasts = shown;
  }
}
}  // namespace

// Tells the kept bar from a copy that came with a later scene. Start, OnEnable and OnDestroy ask
// it first, so a copy neither subscribes nor clears the shared handle.
bool TopPanelController::IsTheBar() const {
  return Master::m_TopPanelController.Get() == this;
}

void TopPanelController::Awake() {
  if (TopPanelController* kept = Master::m_TopPanelController.Get(); kept && kept != this) {
    // The bar of an earlier scene stays; this copy goes before it starts.
    kept->gameObject().SetActive(true);
    gameObject().SetActive(false);
    engine().Destroy(gameObject());
    return;
  }
  Master::m_TopPanelController = this;
  engine().DontDestroyOnLoad(gameObject());
  if (Button* back = btnBack.Get()) back->onClick.AddListener(*this, [] { Master::BackClick(true); });
}

void TopPanelController::Start() {
  if (!IsTheBar()) return;
  cgThis = GetComponent<CanvasGroup>();
  if (const DatabaseManager* db = Db(); db && cgThis.Get()) {
    // Stage 0 turns the bar's input off, stage 7 and above turns it on.
    const int stage = db->userData.IndexProgressTutorial;
    if (stage == kStageWithoutInput) cgThis.Get()->blocksRaycasts = false;
    if (stage >= kStageBlockingInput) cgThis.Get()->blocksRaycasts = true;
  }
  // InitInfor fills the name, rank and balances; the level texts come from CheckLevelUp, which
  // ends in ShowLevel.
  InitInfor();
  CheckLevelUp();
}

void TopPanelController::OnEnable() {
  if (!IsTheBar()) return;
  infoSubscription_ = Master::OnTurnOnOffCharacterInfo.Subscribe(
      gameObject(), [this](bool isOn, const std::string& tabName) { TurnOnOffCharacterInfor(isOn ? 1 : 0, tabName); });
  panelSubscription_ = Master::On_OnOffTopPanel.Subscribe(gameObject(), [this](bool isOn) { TurnOnOffTopPanel(isOn ? 1 : 0); });
}

void TopPanelController::OnDisable() {
  // The subscriptions are given up here and taken again in OnEnable, so a bar that is switched off
  // and on does not collect handlers.
  infoSubscription_ = {};
  panelSubscription_ = {};
}

void TopPanelController::OnDestroy() {
  // A discarded copy is destroyed while the kept bar is still registered, so only the registered
  // one may reset the handle.
  if (IsTheBar()) Master::m_TopPanelController.Reset();
}

// ---- The wallet ----

void TopPanelController::IncreaseGold(int numberGolds, bool isHaveEffect, Transform* trnStartPos) {
  Increase(Currency::Gold, numberGolds, isHaveEffect, trnStartPos);
}
void TopPanelController::IncreaseGem(int numberGems, bool isHaveEffect, Transform* trnStartPos) {
  Increase(Currency::Gem, numberGems, isHaveEffect, trnStartPos);
}
void TopPanelController::IncreaseChip(int numberChip, bool isHaveEffect, Transform* trnStartPos) {
  Increase(Currency::Chip, numberChip, isHaveEffect, trnStartPos);
}
bool TopPanelController::DecreaseGold(int numberGolds) {
  return Decrease(Currency::Gold, numberGolds);
}
bool TopPanelController::DecreaseGem(int numberGems) {
  return Decrease(Currency::Gem, numberGems);
}
bool TopPanelController::DecreaseChip(int numberChip) {
  return Decrease(Currency::Chip, numberChip);
}

Text* TopPanelController::TextOf(Currency currency) const {
  switch (currency) {
    case Currency::Gold: return txtCoins.Get();
    case Currency::Gem: return txtGems.Get();
    case Currency::Chip: return txtChips.Get();
  }
  return nullptr;
}

// Checks the sign, then either starts Count at once or sends an effect off and starts Count when
// the flight time is over. Until then the record and the shown number keep the old balance.
void TopPanelController::Increase(Currency currency, int amount, bool isHaveEffect, Transform* trnStartPos) {
  if (amount < 0) {
    Log::Error("wallet: a grant of ", amount, " ", PathOf(currency), " refused");
    return;
  }
  if (!isHaveEffect) {
    StartRoutine(Count(currency, amount, 1));
    return;
  }
  ObjectPooling* pool = Master::ObjectPoolingMaster.Get();
  GameObject* effect = pool ? pool->GetPooledObject(EffectTagOf(currency)) : nullptr;
  if (effect) {
    // The flight ends at the currency's own number in the bar. Both ends of the path are set
    // before the effect is switched on.
    if (MovingParticle* particle = effect->GetComponent<MovingParticle>())
      if (Text* text = TextOf(currency)) {
        const Vector2 end = WorldPointOf(text->transform());
        particle->AssignEndPoint(end.x, end.y, 0);
      }
    if (trnStartPos) effect->transform().SetPosition(WorldPointOf(*trnStartPos));
    effect->SetActive(true);
  } else {
    // A missing effect costs only the picture: the grant below still runs after the same delay.
    Log::Warning("wallet: no collect effect \"", EffectTagOf(currency), "\" in this scene");
  }
  // Real time, so the grant lands while the game is paused too.
  Handle<TopPanelController> self(this);
  Master::WaitAndDo(
      kFlightSeconds,
      [self, currency, amount] {
        if (TopPanelController* bar = self.Get()) bar->StartRoutine(bar->Count(currency, amount, 1));
      },
      this, true);
}

// Checks the balance before anything changes, then leaves the subtraction to Count. Callers must
// act on the result, since a refusal changes nothing.
bool TopPanelController::Decrease(Currency currency, int amount) {
  DatabaseManager* db = Db();
  if (!db) return false;
  const int balance = Field(db->userData, currency);
  // Spending the whole balance is allowed: with 50 held, 50 passes and leaves 0, while 51 is
  // refused. An amount of 0 passes too.
  if (amount < 0 || amount > balance) {
    Log::Error("wallet: spending ", amount, " ", PathOf(currency), " with ", balance, " refused");
    return false;
  }
  StartRoutine(Count(currency, amount, -1));
  return true;
}

// The record and the backend change in the first step; the rest only counts the shown number.
Routine TopPanelController::Count(Currency currency, int amount, int sign) {
  DatabaseManager* db = Db();
  if (!db) co_return;
  // The shown number starts from the balance before the change, so this must be read ahead of the
  // write two lines below.
  int shown = Field(db->userData, currency);
  // Whole division leaves a rest for the last step. For 57 the step is 5: eleven steps bring the
  // remainder down to 2, and a twelfth adds those 2. For 10 or less the step is 1, so the division
  // can never give a step of 0, which would loop forever.
  const int step = amount <= kStepsPerCount ? 1 : amount / kStepsPerCount;
  Field(db->userData, currency) += sign * amount;
  // Saved before the first wait, so the stored balance does not depend on the animation running to
  // its end.
  db->SaveElementUserData(PathOf(currency), std::to_string(Field(db->userData, currency)), "");
  while (true) {
    // Fetched again on every pass, because the text may have gone during the wait.
    Text* text = TextOf(currency);
    // The closing pass writes the balance from the record, not the counted one. Two counts of the
    // same currency may overlap and each shows its own running number, but the last to finish
    // leaves the true total. The scale tween is killed first so it cannot pull the text away from
    // its normal size.
    if (amount <= 0) {
      if (text) {
        Tweens::Kill(text->transform());
        if (DatabaseManager* now = Db()) text->text = std::to_string(Field(now->userData, currency));
        text->transform().SetLocalScale({1, 1});
      }
      co_return;
    }
    if (step < amount) {
      amount -= step;
      shown += sign * step;
    } else {
      // The last step takes whatever is left, so the count lands exactly on the amount.
      shown += sign * amount;
      amount = 0;
    }
    if (text) {
      text->text = std::to_string(shown);
      Tweens::Scale(text->transform(), kCountScale, kCountScaleSeconds);
    }
    co_await Seconds{kWaitTime};
  }
}

// ---- Messages and switches ----

void TopPanelController::ShowMessage(const std::string& text) {
  SetText(txtWarning, text);
  if (CanvasGroup* toast = animatorWarning.Get()) Toast::Play(*toast, kToastSeconds);
}

void TopPanelController::NotEnoughResource() {
  Master::PushStack(cgNotEnoughResources.Get(), ClassStack::kPopup);
}

void TopPanelController::TurnOnOffCharacterInfor(int isOn, const std::string& tabName) {
  // The character info and the back button take turns: showing one hides the other.
  if (isOn == 1) {
    SetActive(objCharacterInfor, true);
    SetActive(objBack, false);
  } else if (isOn == 0) {
    SetActive(objCharacterInfor, false);
    SetText(txtTabName, tabName);
    SetActive(objBack, true);
  }
}

void TopPanelController::TurnOnOffTopPanel(int isOn) {
  if (isOn == 1) SetActive(objTopPanel, true);
  if (isOn == 0) SetActive(objTopPanel, false);
}

// ---- Player level ----

int TopPanelController::GetMaxExp() const {
  const DatabaseManager* db = Db();
  // The largest int stands for no level-up, because no experience value can be above it in
  // CheckLevelUp's comparison.
  if (!db) return kNoLevelUp;
  const int level = db->userData.LevelPlayer;
  if (level < 0 || level >= static_cast<int>(db->listExpPlayer.size())) {
    Log::Error("player level ", level, " has no experience row");
    return kNoLevelUp;
  }
  return db->listExpPlayer[level];
}

void TopPanelController::CheckLevelUp() {
  DatabaseManager* db = Db();
  if (!db) return;
  UserData& user = db->userData;
  // The limit is inclusive: level 50 can still rise to 51, and 51 stays.
  if (user.LevelPlayer > kLastLevelThatRises) return;
  // Experience equal to the need is not enough. With a need of 100, 100 stays and 130 rises,
  // carrying 30 into the next level.
  if (user.CurrentExpPlayer > GetMaxExp()) {
    // Subtract before raising the level, since GetMaxExp reads the level and would otherwise
    // return the next level's need.
    user.CurrentExpPlayer -= GetMaxExp();
    user.LevelPlayer += 1;
    ShowRewardReputation();
  }
  ShowLevel();
}

void TopPanelController::ShowLevel() {
  const DatabaseManager* db = Db();
  if (!db) return;
  const UserData& user = db->userData;
  // A need of 0 or less shows a full bar and avoids the division. The ratio is clamped because one
  // rise per call can leave more experience than the new level needs.
  const int need = GetMaxExp();
  if (Image* fill = imgExp.Get())
    fill->fillAmount = need > 0 ? std::clamp(static_cast<float>(user.CurrentExpPlayer) / need, 0.0f, 1.0f) : 1.0f;
  SetText(txtExp, std::to_string(user.CurrentExpPlayer) + "/" + std::to_string(need));
  SetText(txtLevelPlayer, "Lv:" + std::to_string(user.LevelPlayer));
  SetText(txtPoint, "Vp:" + std::to_string(user.userPoint));
}

// Relies on CheckLevelUp having found the data hub and already raised the level, so the reward row
// is that of the level just reached.
void TopPanelController::ShowRewardReputation() {
  const DatabaseManager* db = Db();
  const int level = db->userData.LevelPlayer;
  if (level < 0 || level >= static_cast<int>(db->listReputation.size())) {
    Log::Error("player level ", level, " has no reward row");
    return;
  }
  // The row is kept in the member because the popup pays from it later, when the button is
  // pressed.
  currentRepu = db->listReputation[level];
  reputationPending = true;
  SetText(txtResourceReputation, "<sprite=0> " + std::to_string(currentRepu.gems) + "\n<sprite=1> " +
                                     std::to_string(currentRepu.gold));
  if (currentRepu.numberGacha != 0) {
    SetActive(objPacks, true);
    SetText(txtNumberPack, "x" + std::to_string(currentRepu.numberGacha));
    if (Image* pack = imgPack.Get(); pack && Master::instance) {
      const auto& gachas = Master::instance->sprGachas;
      // A capsule type without a sprite leaves the picture as it was.
      if (currentRepu.typeGacha >= 0 && currentRepu.typeGacha < static_cast<int>(gachas.size()))
        pack->sprite = std::to_string(gachas[currentRepu.typeGacha]);
    }
    numberPack = currentRepu.numberGacha;
  } else {
    SetActive(objPacks, false);
  }
  // Shown in place, not through the panel stack.
  SetShown(cgPopupRewardReputation, true);
  if (Button* collect = btnCollectGacha.Get()) {
    // The popup can open many times in a run, so old listeners are cleared first; otherwise one
    // press would confirm several times.
    collect->onClick.RemoveAllListeners();
    collect->onClick.AddListener(*this, [this] { ConfirmReputationReward(); });
  }
}

void TopPanelController::ConfirmReputationReward() {
  if (SoundController* sound = SoundController::THIS.Get()) sound->ButtonAudio();
  // A second press before the popup has gone must not pay the level again.
  if (!reputationPending) return;
  // Cleared before anything is paid, so a repeated press finds nothing pending.
  reputationPending = false;
  CanvasGroup* popup = cgPopupRewardReputation.Get();
  // Hiding the popup changes only its group, so its transform can serve as the starting point of
  // both effects.
  Transform* from = popup ? &popup->transform() : nullptr;
  IncreaseGold(currentRepu.gold, true, from);
  IncreaseGem(currentRepu.gems, true, from);
  if (numberPack > 0) {
    // One capsule of three draws per confirmation, whatever the count shown.
    if (GachaController* capsules = GachaController::THIS.Get()) {
      numberPack -= 1;
      for (int slot = 0; slot < kDrawsPerCapsule; ++slot) capsules->Random_Gacha(currentRepu.typeGacha, slot);
    } else {
      Log::Error("level reward: no capsule engine here; the capsule of type ", currentRepu.typeGacha,
                 " stays unopened");
    }
  }
  // The gold and gems are not in the record yet at this point; they land after the flight, and
  // Count then saves each of those fields itself.
  if (DatabaseManager* db = Db()) db->SaveDataUser(true);
  SetShown(cgPopupRewardReputation, false);
}

void TopPanelController::InitInfor() {
  const DatabaseManager* db = Db();
  if (!db) return;
  const UserData& user = db->userData;
  // Escaped so that markup typed into a player name is shown as text, not applied.
  SetText(txtNamePlayer, RichText::Escape(user.userName));
  if (Image* rank = imgRanking.Get(); rank && Master::instance) {
    const int league = db->GetRankPlayer(user.userPoint);
    const auto& ranks = Master::instance->sprRanks;
    // A league outside the sprite list keeps the current rank picture.
    if (league >= 0 && league < static_cast<int>(ranks.size())) rank->sprite = std::to_string(ranks[league]);
  }
  SetText(txtCoins, std::to_string(user.Coins));
  SetText(txtGems, std::to_string(user.Gems));
  SetText(txtChips, std::to_string(user.NanoChips));
}

}  // namespace game
