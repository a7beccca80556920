/*
 * Runs the Fusion Core screen, where a chip pack dropped on a slot becomes a capsule that counts
 * down and is then opened. A start goes from ShowUiConfirmGacha to Confirm, which stores the
 * record and starts the countdown; a tap goes through GachaClick, which shows the remaining time
 * or calls OpenCapsule. The stored records hold absolute completion times, while gameTimers,
 * totalTimeNeedRunGachas and intListGachaRunnings are the screen's working state, rebuilt from
 * them by CheckTimeGacha. Init must run before CheckTimeGacha, which uses its number of unlocked
 * slots. Whatever is paid for is saved before the payment is taken.
 */
#include "game/economy/GachaManagerUI.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/DateTime.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/economy/DragHandler.hpp"
#include "game/economy/GachaController.hpp"
#include "game/economy/PopupGachaOpen.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/PauseTimers.hpp"
#include "game/frame/SoundController.hpp"
#include "game/frame/Transition.hpp"
#include "game/menu/ListViews.hpp"
#include "game/menu/MainMenuCanvas.hpp"
#include "game/menu/MenuCalls.hpp"
#include "game/menu/TopPanelController.hpp"
#include "game/online/HandleFireBase.hpp"
#include "game/online/NotificationManager.hpp"
#include "game/tutorial/TutorialMainScene.hpp"

namespace game {

using ListViews::SetActive;
using ListViews::SetText;

namespace {
constexpr int kStageGacha = 5;
constexpr int kStageFinished = 9;
constexpr double kSecondsPerHour = 3600;
constexpr float kTickSeconds = 1;
constexpr int kHintLoops = 3;
constexpr float kHintSeconds = 1;
constexpr int kTapHintLoops = 2;
constexpr float kTapHintSeconds = 0.5f;
constexpr float kPunchScale = 1.2f;
constexpr float kPunchSeconds = 0.5f;
constexpr float kPulseScale = 0.8f;
constexpr float kPulseSeconds = 0.5f;
// The fixed capsule of the tutorial: a one-star Stryker and two creeps.
constexpr int kTutorialMecha = 2;
constexpr int kTutorialCreeps[] = {11, 30};

DatabaseManager* Db() {
  return Master::DataBase.Get();
}

using menu_calls::Stage;

using menu_calls::Click;

void Effect(const AudioClip& clip) {
  if (SoundController* sound = SoundController::THIS.Get()) sound->PlayEffect(clip);
}

using menu_calls::Tutorial;

bool ActiveSelf(const Handle<GameObject>& object) {
  const GameObject* o = object.Get();
  return o && o->activeSelf();
}

// CheckTimeGacha starts a slot's endless pulse under this id and OpenCapsule stops it by the same
// id, so both must build it here.
std::string SlotTweenId(int slot) {
  return std::to_string(slot);
}

void Loop(const Handle<SkeletonAnimation>& skeleton, const char* animation) {
  if (SkeletonAnimation* s = skeleton.Get()) s->state().SetAnimation(0, animation, true);
}

// Seconds from now to a stored completion time; an unreadable time counts as done now.
double SecondsLeft(const SlotGacha& slot) {
  std::string error;
  const std::optional<DateTime> done = DateTime::Parse(slot.TimeComplete, &error);
  if (!done) {
    Log::Error("Fusion Core: slot ", slot.NumberSlot, " has an unreadable TimeComplete '", slot.TimeComplete,
               "' (", error, "); it counts as ready");
    return 0;
  }
  // Negative once the time has passed; callers treat zero and below as ready.
  return *done - Master::dateTimeNow;
}
}  // namespace

// A countdown can step below zero, so negative values are shown as zero time.
std::string GachaManagerUI::TimeText(double seconds) {
  return MainMenuCanvas::timeString(std::max(0.0, seconds));
}

// Fractions of a second and incomplete gem steps are cut off in the player's favour. If one gem
// bought 60 seconds, 125.9 seconds would cost 2 gems and 59 seconds nothing. Time already past
// also costs 0.
int GachaManagerUI::SpeedUpPrice(double secondsLeft) {
  return std::max(0, static_cast<int>(secondsLeft)) / kSecondsPerSpeedUpGem;
}

void GachaManagerUI::Awake() {
  THIS = this;
  // PauseTimers gets the address of this object's own array, so the pointer must be withdrawn
  // before the object dies. OnDestroy does so only if the pointer is still this one, which leaves
  // a newer screen's timers registered.
  PauseTimers::gameTimers = &gameTimers;
}

void GachaManagerUI::OnDestroy() {
  if (PauseTimers::gameTimers == &gameTimers) PauseTimers::gameTimers = nullptr;
  if (THIS.Get() == this) THIS.Reset();
}

void GachaManagerUI::Start() {
  THIS = this;
  // The figure's upgrade plays the effect; the effect's end frees the input.
  if (SkeletonAnimation* figure = skeletonGraphics.Get())
    figureDone_ = figure->state().onComplete.Subscribe(*this, [this](TrackEntry& entry) {
      // The figure also plays its idle and running loops on the same track, and their completions
      // must not start the upgrade effect.
      if (entry.animationName() != "Upgrade") return;
      if (SkeletonAnimation* fx = skeletonGraphicsUpgrade.Get()) fx->state().SetAnimation(0, "animation", false);
    });
  if (SkeletonAnimation* fx = skeletonGraphicsUpgrade.Get())
    upgradeDone_ = fx->state().onComplete.Subscribe(*this, [this](TrackEntry&) { SetActive(objLockUpgrade, false); });
  Init();
  CheckTimeGacha();
  CheckNotEnoughChips(false);
  ShowUIUpgrade(CoreLevel());
  CheckNotificationGacha();
}

// ---- Tables ----

int GachaManagerUI::CoreLevel() const {
  const DatabaseManager* db = Db();
  // Without a data hub the level reads as 0, but Level then finds no hub either and returns null,
  // so callers must still test the row.
  return db ? db->userData.LevelTeleport : 0;
}

// The core level is used directly as the row index, so level 0 has a row of its own. The pointer
// leads into the hub's table and is null, with a logged error, when the level has no row.
const TeleportBuilding* GachaManagerUI::Level(int level) const {
  const DatabaseManager* db = Db();
  if (!db || level < 0 || level >= static_cast<int>(db->teleportBuilding.size())) {
    Log::Error("Fusion Core: no row for core level ", level);
    return nullptr;
  }
  return &db->teleportBuilding[static_cast<std::size_t>(level)];
}

const CreateGachaInfor* GachaManagerUI::Pack(int type) const {
  const DatabaseManager* db = Db();
  if (!db || type < 0 || type >= static_cast<int>(db->createGachaInformation.size())) {
    Log::Error("Fusion Core: no chip pack ", type);
    return nullptr;
  }
  return &db->createGachaInformation[static_cast<std::size_t>(type)];
}

double GachaManagerUI::ProductionSeconds(int type, int level) const {
  const CreateGachaInfor* pack = Pack(type);
  const TeleportBuilding* row = Level(level);
  if (!pack || !row) return 0;
  return static_cast<double>(pack->HourTimeCreate) * row->TimeCountDown * kSecondsPerHour;
}

// ---- Slots ----

Transform* GachaManagerUI::SlotChild(int slot) const {
  // The first child of a slot object is taken as the pack image lying in it; null covers a bad
  // index, a missing slot object and an empty slot alike.
  if (slot < 0 || slot >= kSlotCount) return nullptr;
  const GameObject* s = transformSlotGachas[static_cast<std::size_t>(slot)].Get();
  return s && s->transform().childCount() > 0 ? s->transform().GetChild(0) : nullptr;
}

void GachaManagerUI::ClearSlot(int slot) {
  if (Transform* child = SlotChild(slot)) {
    // Detaching first makes the slot count as empty at once, whenever the destruction itself takes
    // effect.
    child->SetParent(nullptr, false);
    engine().Destroy(child->gameObject());
  }
}

// Asks the screen's own list, not the stored records. A finished capsule stays in that list until
// it is opened, so its slot is not free for a new pack.
bool GachaManagerUI::Holds(int slot) const {
  return std::find(intListGachaRunnings.begin(), intListGachaRunnings.end(), slot) != intListGachaRunnings.end();
}

// The pointer leads into the SlotGachaRunning vector, so it must not be used after a record is
// added or removed. Records whose IsRunning is off are passed over, even if they name the same
// slot.
SlotGacha* GachaManagerUI::RecordOf(int slot) {
  DatabaseManager* db = Db();
  if (!db) return nullptr;
  for (SlotGacha& record : db->gachaManager.SlotGachaRunning)
    if (record.NumberSlot == slot && record.IsRunning) return &record;
  return nullptr;
}

void GachaManagerUI::MoveHighlight(int slot) {
  GameObject* marker = objHightLight.Get();
  const GameObject* target = slot >= 0 && slot < kSlotCount ? transformSlotGachas[static_cast<std::size_t>(slot)].Get() : nullptr;
  if (marker && target) marker->transform().SetPosition(target->transform().position());
}

void GachaManagerUI::ShowPanel(bool on) {
  SetActive(objGachaChoosed, on);
}

void GachaManagerUI::HideUnlockText() {
  if (Text* t = txtInforUnlock.Get()) t->gameObject().SetActive(false);
}

void GachaManagerUI::Init() {
  ClickPackage();
  const int level = CoreLevel();
  SetText(txtLevelGacha, "Lv." + std::to_string(level));
  const TeleportBuilding* row = Level(level);
  numberSlotUnlock = row ? row->NumberSlot : 0;
  numberTypeGachaUnlock = row ? row->NumberSlotTech : 0;
  // Pack kind 0 has no lock to remove, so the loop starts at 1; with 3 unlocked kinds the locks of
  // 1 and 2 go. Locks are only taken away here, never put back.
  for (int kind = 1; kind < numberTypeGachaUnlock && kind < kPackCount; ++kind)
    SetActive(objLockTeckGachas[static_cast<std::size_t>(kind)], false);
}

// Rebuilds the slots from the stored records, so a capsule goes on counting down across scene
// changes and restarts. It can be called again: slots already set up are skipped and others are
// added.
void GachaManagerUI::CheckTimeGacha() {
  DatabaseManager* db = Db();
  if (!db) return;
  const int level = CoreLevel();
  for (const SlotGacha& record : db->gachaManager.SlotGachaRunning) {
    if (!record.IsRunning) continue;
    const int s = record.NumberSlot;
    if (s < 0 || s >= kSlotCount) continue;
    // With nothing selected yet, the first running record becomes the selection, so the panel has
    // a slot to describe.
    if (indexGachaChoosed < 0) {
      indexGachaChoosed = s;
      MoveHighlight(s);
    }
    if (!Holds(s)) intListGachaRunnings.push_back(s);
    GameObject* display = objTimeGachaComplete[static_cast<std::size_t>(s)].Get();
    // An active time display marks a slot that is already set up. Going on would add a second
    // pulse or restart its countdown.
    if (display && display->activeSelf()) continue;
    const double left = SecondsLeft(record);
    Image* pack = imgGachaRunnings[static_cast<std::size_t>(s)].Get();
    if (pack && record.TransmissionType < static_cast<int>(sprGachas.size()))
      pack->sprite = sprGachas[static_cast<std::size_t>(record.TransmissionType)];
    if (pack && record.TransmissionType < static_cast<int>(names.size()))
      if (Text* label = pack->gameObject().GetComponentInChildren<Text>(true))
        label->text = names[static_cast<std::size_t>(record.TransmissionType)];
    if (display) display->SetActive(true);
    Image* bar = display && display->transform().childCount() > 0
                     ? display->transform().GetChild(0)->gameObject().GetComponent<Image>()
                     : nullptr;
    // A capsule that finished while the screen was away gets a full bar and an endless pulse
    // instead of a countdown; OpenCapsule ends that pulse.
    if (left <= 0) {
      if (pack)
        Tweens::Scale(pack->transform(), kPunchScale, kPunchSeconds)
            .SetLoops(-1, LoopType::Yoyo)
            .SetId(SlotTweenId(s));
      if (bar) bar->fillAmount = 1;
      continue;
    }
    // The timer must be set before ShowSpeedUpLabel runs, because that label computes its gem
    // price from it.
    gameTimers[static_cast<std::size_t>(s)] = left;
    // The total is computed with the present core level, which may differ from the level at the
    // start. It can then be shorter than the time left, and ShowTime clamps the bar to empty in
    // that case.
    totalTimeNeedRunGachas[static_cast<std::size_t>(s)] = ProductionSeconds(record.TransmissionType, level);
    if (s == indexGachaChoosed) {
      if (record.TransmissionType < static_cast<int>(names.size()))
        SetText(txtNameGachaType, names[static_cast<std::size_t>(record.TransmissionType)]);
      ShowPanel(true);
      ShowSpeedUpLabel();
    }
    StartCountdown(s);
  }
  // This runs after the loop above has filled the list of held slots; earlier, the images of
  // running capsules would be cleared too.
  for (int s = 0; s < numberSlotUnlock && s < kSlotCount; ++s)
    if (!Holds(s)) ClearSlot(s);
  if (!intListGachaRunnings.empty()) Loop(skeletonGraphics, "running");
}

// ---- Packs and the drag hint ----

void GachaManagerUI::CheckNotEnoughChips(bool isHaveTut) {
  // Dims and disables the packs that the chips cannot pay for. With isHaveTut it then points the
  // hand at the first free unlocked slot, provided that at least one pack is affordable.
  const DatabaseManager* db = Db();
  if (!db) return;
  bool anyAffordable = false;
  for (int i = 0; i < kPackCount && i < static_cast<int>(db->createGachaInformation.size()); ++i) {
    const bool affordable = db->userData.NanoChips >= db->createGachaInformation[static_cast<std::size_t>(i)].NanoChipNeeded;
    anyAffordable = anyAffordable || affordable;
    if (CanvasGroup* row = cgSlotGachaScrolls[static_cast<std::size_t>(i)].Get()) {
      row->alpha = affordable ? 1.0f : 0.5f;
      row->interactable = affordable;
      // With raycasts off, the pointer passes through the row, so a pack that cannot be paid for
      // cannot be picked up for a drag.
      row->blocksRaycasts = affordable;
    }
  }
  if (!isHaveTut || !anyAffordable) return;
  const TeleportBuilding* row = Level(CoreLevel());
  for (int s = 0; row && s < row->NumberSlot && s < kSlotCount; ++s)
    if (!Holds(s)) {
      ShowDragGacha(s);
      return;
    }
}

// Moves the hand from the start point to the slot, restarting from the start point for each loop,
// and hides it at the end. The slot indexes an array without a check here, so callers must pass
// one in range.
void GachaManagerUI::PointHand(int slot, float seconds, int loops) {
  GameObject* hand = handTutorial.Get();
  const GameObject* start = startPointTutorial.Get();
  const GameObject* target = transformSlotGachas[static_cast<std::size_t>(slot)].Get();
  if (!hand || !start || !target) return;
  // A hint that is still running would pull the same hand towards its old target, so it is stopped
  // before the hand is placed.
  Tweens::Kill(kTutorialTweenId);
  hand->SetActive(true);
  hand->transform().SetPosition(start->transform().position());
  // The callback holds a handle, not the raw pointer, because the hand may be destroyed before the
  // last loop ends.
  Handle<GameObject> handObject(hand);
  Tweens::Move(hand->transform(), target->transform().position(), seconds)
      .SetLoops(loops, LoopType::Restart)
      .SetId(kTutorialTweenId)
      .OnComplete([handObject] {
        if (GameObject* h = handObject.Get()) h->SetActive(false);
      });
}

void GachaManagerUI::ShowDragGacha(int slot) {
  const DatabaseManager* db = Db();
  if (!db || db->userData.NanoChips <= kChipsForHint || slot < 0 || slot >= kSlotCount) return;
  PointHand(slot, kHintSeconds, kHintLoops);
}

// ---- Start ----

void GachaManagerUI::ShowUiConfirmGacha(int slot) {
  if (Stage() == kStageGacha) Tutorial([](TutorialMainScene& t) { t.HighLightConfirmRunGacha(); });
  // Confirm has no argument and reads the target slot from here, along with the pack kind in
  // typeGacha. Nothing is paid or stored until then.
  indexGachaRuning = slot;
  const CreateGachaInfor* pack = Pack(typeGacha);
  if (typeGacha >= 0 && typeGacha < static_cast<int>(names.size()))
    SetText(txtName, names[static_cast<std::size_t>(typeGacha)]);
  SetText(txtNumberChips, "<sprite=2>" + std::to_string(pack ? pack->NanoChipNeeded : 0));
  if (Image* icon = imgIconConfirm.Get(); icon && typeGacha >= 0 && typeGacha < static_cast<int>(sprGachas.size()))
    icon->sprite = sprGachas[static_cast<std::size_t>(typeGacha)];
  SetText(txtETA, TimeText(ProductionSeconds(typeGacha, CoreLevel())));
  Master::PushStack(cgPopupConfirm.Get(), ClassStack::kPopup);
}

void GachaManagerUI::NotConfirm() {
  Click();
  Master::BackClick(false);
  DragHandler::DestroyDragged();
}

void GachaManagerUI::Confirm() {
  Click();
  DatabaseManager* db = Db();
  const int s = indexGachaRuning;
  const CreateGachaInfor* pack = Pack(typeGacha);
  TopPanelController* wallet = Master::m_TopPanelController.Get();
  // Everything the start depends on is tested before any state changes, so this exit only has to
  // close the popup and drop the dragged copy.
  if (!db || !pack || !wallet || s < 0 || s >= kSlotCount) {
    Log::Error("Fusion Core: the start of slot ", s, " cannot go on; nothing paid");
    Master::BackClick(false);
    DragHandler::DestroyDragged();
    return;
  }
  // The chips may have gone since the pack was picked up.
  if (db->userData.NanoChips < pack->NanoChipNeeded) {
    Log::Error("Fusion Core: ", db->userData.NanoChips, " chips no longer pay pack ", typeGacha, " (",
               pack->NanoChipNeeded, "); not started");
    Master::BackClick(false);
    DragHandler::DestroyDragged();
    CheckNotEnoughChips(false);
    wallet->NotEnoughResource();
    return;
  }
  HideUnlockText();
  if (Stage() == kStageGacha) Tutorial([](TutorialMainScene& t) { t.ShowSpeedUp(); });

  // From here on the start goes through: the copy stays in the slot as its image, so the refusals
  // that destroy it have to come earlier.
  DragHandler::Release();
  indexGachaChoosed = s;
  MoveHighlight(s);
  Effect(gachaSetAudio);
  if (SkeletonAnimation* fx = skeletonGraphicsDropGachaFx.Get()) {
    if (const GameObject* slot = transformSlotGachas[static_cast<std::size_t>(s)].Get())
      fx->transform().SetPosition(slot->transform().position());
    fx->gameObject().SetActive(true);
    fx->state().SetAnimation(0, "animation", false);
  }
  Master::BackClick(false);

  // One duration feeds the countdown, the stored completion time, the notification and the bar,
  // which keeps the four in step.
  const double seconds = ProductionSeconds(typeGacha, CoreLevel());
  gameTimers[static_cast<std::size_t>(s)] = seconds;
  SetActive(objTimeGachaComplete[static_cast<std::size_t>(s)], true);
  SlotGacha record;
  record.NumberSlot = s;
  record.IsLost = false;
  record.IsRunning = true;
  // The record stores the moment of completion, not the seconds left, so time spent outside the
  // game counts. A 3600 second pack started at 12:00 is ready at 13:00 even if the game was closed
  // meanwhile.
  record.TimeComplete = Master::dateTimeNow.AddSeconds(seconds).ToString();
  record.TransmissionType = typeGacha;
  // The id is kept in the record so that ConfirmSpeedUp can cancel the scheduled notification when
  // the capsule is finished early.
  record.IdFirebaseMessages = NotificationManager::NewMessageId();
  if (NotificationManager* notifications = NotificationManager::THIS.Get())
    notifications->Button_SendNotification_Alarm(record.IdFirebaseMessages, static_cast<float>(seconds),
                                                 "Gacha Complete", "Your capsule is ready, open it now!", true,
                                                 true, true, "clock");
  if (!Holds(s)) intListGachaRunnings.push_back(s);
  if (typeGacha < static_cast<int>(names.size())) SetText(txtNameGachaType, names[static_cast<std::size_t>(typeGacha)]);
  if (!ActiveSelf(objGachaChoosed)) {
    ShowPanel(true);
    ShowSpeedUpLabel();
  }
  // StartCountdown runs its first step at once and divides by this total, so the total has to be
  // in place before it.
  totalTimeNeedRunGachas[static_cast<std::size_t>(s)] = seconds;
  StartCountdown(s);
  Loop(skeletonGraphics, "running");

  // The capsule is saved before the chips that pay for it, in this frame.
  db->gachaManager.SlotGachaRunning.push_back(record);
  // The records are also written as text under the prefs key, besides the hub's own save;
  // Prefs::Save at the end of the method follows the chip payment.
  const std::string document = ToJson(db->gachaManager);
  Prefs::SetString(kPrefsKey, document);
  db->SaveDataGacha();
  wallet->DecreaseChip(pack->NanoChipNeeded);
  // The packs are checked again after the payment, because the lower balance may no longer pay for
  // some of them.
  CheckNotEnoughChips(false);
  CheckNotificationGacha();
  Prefs::Save();
}

// ---- Countdown ----

void GachaManagerUI::StartCountdown(int slot) {
  // Each start takes a new run number, which retires the chain before it: if a step of run 3 is
  // still waiting when run 4 starts, it finds the number changed and stops without touching the
  // timer.
  ShowTime(slot, ++countdownRuns_[static_cast<std::size_t>(slot)]);
}

// One step of a slot's countdown: takes off a second, redraws the bar and time, and schedules the
// next step while time is left. The chain ends by itself at zero; the slot stays held until the
// player opens it.
void GachaManagerUI::ShowTime(int slot, int run) {
  // A slot started again runs its new chain only.
  if (run != countdownRuns_[static_cast<std::size_t>(slot)]) return;
  double& left = gameTimers[static_cast<std::size_t>(slot)];
  const double total = totalTimeNeedRunGachas[static_cast<std::size_t>(slot)];
  // The first step runs straight from StartCountdown, so a second goes at once: of 3600 seconds,
  // 3599 are left and the bar stands at 1/3600.
  left -= 1;
  if (GameObject* display = objTimeGachaComplete[static_cast<std::size_t>(slot)].Get())
    if (display->transform().childCount() > 0)
      if (Image* bar = display->transform().GetChild(0)->gameObject().GetComponent<Image>())
        bar->fillAmount = total > 0 ? static_cast<float>(std::clamp((total - left) / total, 0.0, 1.0)) : 1.0f;
  if (slot == indexGachaChoosed) SetText(txtTimeRunning, TimeText(left));
  if (left > 0) {
    Master::WaitAndDo(
        kTickSeconds,
        [self = Handle<GachaManagerUI>(this), slot, run] {
          if (GachaManagerUI* ui = self.Get()) ui->ShowTime(slot, run);
        },
        this, true);
    return;
  }
  // The panel describes the selected slot only, so a capsule finishing in another slot leaves it
  // open.
  if (slot == indexGachaChoosed) ShowPanel(false);
}

// ---- Tap, opening ----

void GachaManagerUI::ShowSpeedUpLabel() {
  const DatabaseManager* db = Db();
  if (!db) return;
  const int tokens = db->userData.NumberGachaSpeedupFree;
  // Without free tokens the label shows the gem price at this moment. It is not refreshed by the
  // countdown; the price charged is the one that ShowSpeedUpPanel computes.
  if (tokens < 1) {
    const double left = indexGachaChoosed >= 0 ? gameTimers[static_cast<std::size_t>(indexGachaChoosed)] : 0;
    SetText(txtFreeSpeedUpOrPrice, std::to_string(SpeedUpPrice(left)) + " <sprite=0>");
    return;
  }
  SetText(txtFreeSpeedUpOrPrice, "FREE x" + std::to_string(tokens));
  if (GameObject* button = objBtnSpeedUp.Get()) {
    // The running pulse is stopped and the size reset first, so that repeated calls neither stack
    // pulses nor start a new one from a shrunken button.
    Tweens::Kill(button->transform());
    button->transform().SetLocalScale({1, 1});
    Tweens::Scale(button->transform(), kPulseScale, kPulseSeconds).SetLoops(-1, LoopType::Yoyo);
  }
}

// A tap selects the slot and then takes one of three ways: an empty slot shows its unlock text or
// the drag hint, a running one shows its time, and a finished one is opened. ConfirmSpeedUp relies
// on the last way.
void GachaManagerUI::GachaClick(int slot) {
  Click();
  if (slot < 0 || slot >= kSlotCount) return;
  indexGachaChoosed = slot;
  if (!Holds(slot)) {
    const TeleportBuilding* row = Level(CoreLevel());
    // Slots count from 0, so with NumberSlot 2 the slots 0 and 1 are open and slot 2 is the first
    // locked one.
    if (!row || slot >= row->NumberSlot) {
      if (Text* t = txtInforUnlock.Get()) {
        t->gameObject().SetActive(true);
        if (slot < static_cast<int>(stringInforUnlock.size())) t->text = stringInforUnlock[static_cast<std::size_t>(slot)];
      }
    } else {
      ClickPackage();
      PointHand(slot, kTapHintSeconds, kTapHintLoops);
      HideUnlockText();
    }
    MoveHighlight(slot);
    ShowPanel(false);
    return;
  }
  const double left = gameTimers[static_cast<std::size_t>(slot)];
  if (left > 0) {
    MoveHighlight(slot);
    SetText(txtTimeRunning, TimeText(left));
    // With the panel already open, the name and speed-up label are left as they are; only the time
    // and marker follow the tap.
    if (!ActiveSelf(objGachaChoosed)) {
      ShowPanel(true);
      HideUnlockText();
      ShowSpeedUpLabel();
    }
    return;
  }
  OpenCapsule(slot);
}

// Empties the slot on screen, reveals and grants the items, then removes the stored record. All
// checks come first, so a refused opening leaves both the slot and the record as they were.
void GachaManagerUI::OpenCapsule(int slot) {
  DatabaseManager* db = Db();
  GachaController* gacha = GachaController::THIS.Get();
  PopupGachaOpen* popup = PopupGachaOpen::THIS.Get();
  SlotGacha* record = RecordOf(slot);
  // Taken once, before OpenGacha is called below, so the reveal follows the same branch even if
  // that call moves the tutorial on.
  const bool tutorial = Stage() == kStageGacha;
  // Without the draw engine or the popup the capsule stays, to be opened later.
  if (!db || !record || !popup || (!tutorial && !gacha)) {
    Log::Error("Fusion Core: the capsule of slot ", slot, " cannot be opened now", record ? "" : " (no record)");
    return;
  }
  Effect(oepnGachaAudio);
  if (HandleFireBase* analytics = HandleFireBase::THIS.Get()) analytics->LogEvent(AnalyticsEvent::kGachaSpin);
  if (db->userData.NanoChips >= kChipsForHint) SetActive(dotObjectGacha, true);
  if (tutorial) Tutorial([](TutorialMainScene& t) { t.OpenGacha(); });

  Tweens::Kill(SlotTweenId(slot));
  SetActive(objTimeGachaComplete[static_cast<std::size_t>(slot)], false);
  if (ActiveSelf(objGachaChoosed)) ShowPanel(false);
  intListGachaRunnings.erase(std::remove(intListGachaRunnings.begin(), intListGachaRunnings.end(), slot),
                             intListGachaRunnings.end());
  if (intListGachaRunnings.empty()) Loop(skeletonGraphics, "idle");
  ClearSlot(slot);

  // The flag is cleared before the copy is taken, so copy and stored record agree on it; the
  // removal at the end finds the record by comparing it with that copy.
  record->IsRunning = false;
  // A capsule marked as lost gives one item less.
  const int items = record->IsLost ? kItemsPerCapsule - 1 : kItemsPerCapsule;
  const int type = record->TransmissionType;
  const SlotGacha opened = *record;

  if (Stage() != kStageFinished)
    if (Button* collect = btnCollectGacha.Get())
      collectBack_ = collect->onClick.Subscribe(*this, [] { Master::BackClick(false); });
  popup->InitGacha(items, type);

  // The items are granted and saved before the capsule that paid for them leaves the record.
  if (tutorial) {
    popup->SetUIGachaCharacter(kTutorialMecha, 0, 0);
    popup->SetUIGachaEnemy(kTutorialCreeps[0], 0, 1);
    popup->SetUIGachaEnemy(kTutorialCreeps[1], 0, 2);
    db->AddMoreCharacter(kTutorialMecha, 1, 1);
    for (int creep : kTutorialCreeps) db->AddMoreEnemy(creep, 1);
  } else {
    // The loop counter is the reveal slot for the drawn item. Random_Gacha grants each item as it
    // goes, and the saves after the branches cover both ways.
    for (int i = 0; i < items; ++i) gacha->Random_Gacha(type, i);
  }
  db->SaveListCharacter();
  db->SaveDataMap();
  db->SaveDataUser(true);
  auto& running = db->gachaManager.SlotGachaRunning;
  // This shifts or removes the element that record points to, so record must not be used from here
  // on.
  running.erase(std::remove(running.begin(), running.end(), opened), running.end());
  db->SaveDataGacha();
}

// ---- Speed-up ----

void GachaManagerUI::ShowSpeedUpPanel() {
  Click();
  const DatabaseManager* db = Db();
  if (!db || indexGachaChoosed < 0) return;
  const int tokens = db->userData.NumberGachaSpeedupFree;
  if (tokens <= 0) {
    // The price is fixed when the panel opens, and ConfirmSpeedUp charges exactly this amount
    // although the countdown goes on behind the panel.
    gemSpeedUp = SpeedUpPrice(gameTimers[static_cast<std::size_t>(indexGachaChoosed)]);
    SetText(txtGemsSpeedUp, "<sprite=0>" + std::to_string(gemSpeedUp));
  } else {
    // A free token is used instead of gems, so no price from an earlier opening of the panel may
    // remain.
    gemSpeedUp = 0;
    SetText(txtGemsSpeedUp, "FREE x" + std::to_string(tokens));
  }
  Master::PushStack(cgSpeedUpConfirm.Get(), ClassStack::kPopup);
  if (Stage() == kStageGacha) Tutorial([](TutorialMainScene& t) { t.ClickedSpeedUp(); });
}

// Finishes the selected capsule early and opens it. Tokens go before gems, and the balance is
// checked before anything changes, so a refusal leaves the countdown, its notification and the
// record intact.
void GachaManagerUI::ConfirmSpeedUp() {
  Click();
  DatabaseManager* db = Db();
  TopPanelController* wallet = Master::m_TopPanelController.Get();
  const int s = indexGachaChoosed;
  SlotGacha* record = RecordOf(s);
  if (!db || !wallet || !record) {
    Log::Error("Fusion Core: no capsule in slot ", s, " to speed up");
    return;
  }
  UserData& user = db->userData;
  const bool token = user.NumberGachaSpeedupFree > 0;
  if (!token && user.Gems < gemSpeedUp) {
    wallet->NotEnoughResource();
    return;
  }
  // The finished capsule is saved before the token or the gems that pay for it, in this frame.
  if (NotificationManager* notifications = NotificationManager::THIS.Get())
    notifications->CancerMessage(record->IdFirebaseMessages);
  // Setting the completion time to now makes the capsule ready in the record as well; if the game
  // closed here, the next CheckTimeGacha would show it as finished.
  record->TimeComplete = Master::dateTimeNow.ToString();
  db->SaveDataGacha();
  if (token) {
    user.NumberGachaSpeedupFree -= 1;
    SetText(txtFreeSpeedUpOrPrice, "FREE x" + std::to_string(user.NumberGachaSpeedupFree));
    db->SaveElementUserData("user.NumberGachaSpeedupFree", std::to_string(user.NumberGachaSpeedupFree), "");
  } else {
    wallet->DecreaseGem(gemSpeedUp);
  }
  // GachaClick opens a slot only when its timer is at zero or below, so this has to come before
  // the call. A countdown step that is still waiting then finds no time left and ends its chain.
  gameTimers[static_cast<std::size_t>(s)] = 0;
  GachaClick(s);
}

void GachaManagerUI::NotConfirmSpeedUp() {
  Click();
  Master::BackClick(false);
}

// ---- Red dot, leaving ----

void GachaManagerUI::CheckNotificationGacha() {
  // While a slot is free, enough chips light the dot and too few leave it as it was. With as many
  // records as unlocked slots, the dot shows exactly whether a running capsule is ready.
  const DatabaseManager* db = Db();
  const TeleportBuilding* row = Level(CoreLevel());
  if (!db || !row) return;
  const auto& running = db->gachaManager.SlotGachaRunning;
  if (static_cast<int>(running.size()) < row->NumberSlot) {
    if (db->userData.NanoChips >= kChipsForHint) SetActive(dotObjectGacha, true);
    return;
  }
  const bool ready = std::any_of(running.begin(), running.end(),
                                 [](const SlotGacha& slot) { return slot.IsRunning && SecondsLeft(slot) <= 0; });
  SetActive(dotObjectGacha, ready);
}

void GachaManagerUI::BackMainMenu() {
  Click();
  Transition::LoadNewScene("MainScreen", -1, -1);
}

}  // namespace game
