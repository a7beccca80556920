/*
 * Draws one daily quest as a row and turns a press of its button into a claim or a jump to another
 * screen. The panel calls SetUpInfor again on each refresh and may hand the row a different quest,
 * so the button's picture, label and listener are set from the quest's current state. The row pays
 * nothing itself: a claim goes to the panel, which checks the state and credits the reward.
 */
#include "game/economy/DailyItem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/economy/DailyQuest.hpp"
#include "game/frame/Master.hpp"
#include "game/menu/MainMenuCanvas.hpp"

namespace game {

namespace {
constexpr int kQuestOfQuests = 8;

template <class T>
Handle<T> PartAt(Transform& row, int index) {
  // A row with too few children gives an empty handle, as does a child without the component; the
  // users test for both.
  if (index >= row.childCount()) return {};
  return Handle<T>(row.GetChild(index)->gameObject().GetComponent<T>());
}
}  // namespace

void DailyItem::Awake() {
  TakeParts();
}

void DailyItem::TakeParts() {
  Transform& row = transform();
  imgStatus = PartAt<Image>(row, 0);
  txtDetail = PartAt<Text>(row, 1);
  txtReward = PartAt<Text>(row, 2);
  // Child 3 is taken twice, as the button and as its picture, because SetUpInfor changes both.
  btnAction = PartAt<Button>(row, 3);
  imgButton = PartAt<Image>(row, 3);
  if (Button* button = btnAction.Get(); button && button->transform().childCount() > 0)
    txtButton = Handle<Text>(button->transform().GetChild(0)->gameObject().GetComponent<Text>());
}

void DailyItem::SetUpInfor(int quest) {
  DatabaseManager* db = Master::DataBase.Get();
  const DailyQuest* panel = DailyQuest::THIS.Get();
  if (!db || !panel) return;
  const CurrentProgressDaily* entry = db->GetCurrnetProgressDaily(quest);
  const QuestData* row = db->GetQuestData(quest);
  if (!entry || !row) {
    Log::Error("daily quests: no state or definition of quest ", quest);
    // The panel switches the row on before each SetUpInfor, so a row hidden here comes back once
    // its data is found.
    gameObject().SetActive(false);
    return;
  }
  indexQuest = quest;
  Button* button = btnAction.Get();
  // Without this a row given another quest would still fire the listener of the earlier one.
  if (button) button->onClick.RemoveAllListeners();
  // A button picture of -1 leaves the present one, for the state in which the button is hidden
  // anyway.
  auto setPictures = [&](int buttonPicture, int status) {
    if (Image* b = imgButton.Get(); b && buttonPicture >= 0) b->sprite = panel->sprBtn[static_cast<std::size_t>(buttonPicture)];
    if (Image* s = imgStatus.Get()) s->sprite = panel->sprCompleteOrNot[static_cast<std::size_t>(status)];
  };
  auto setButton = [&](const char* label, bool interactable) {
    if (Text* t = txtButton.Get()) t->text = label;
    if (button) {
      button->interactable = interactable;
      button->gameObject().SetActive(true);
    }
  };
  DailyItem* self = this;
  switch (entry->CheckState) {
    case DailyQuest::kStateRunning:
      setPictures(0, 0);
      // ClickGoMission has no destination for quest 8, so while it runs its button shows a
      // disabled CLAIM instead of GO.
      if (quest == kQuestOfQuests) {
        setButton("CLAIM", false);
      } else {
        setButton("GO", true);
        if (button) button->onClick.AddListener(*this, [self, quest] { self->ClickGoMission(quest); });
      }
      break;
    case DailyQuest::kStateClaimable:
      setPictures(1, 1);
      setButton("CLAIM", true);
      if (button) button->onClick.AddListener(*this, [self, quest] { self->ClickClaim(quest); });
      break;
    default:
      setPictures(-1, 1);
      if (button) button->gameObject().SetActive(false);
      break;
  }
  if (Text* t = txtDetail.Get())
    t->text = "<color=yellow>" + row->DailyNameQuest + "</color>\n" + row->DailyQuestDetail + "\nProgress:" +
              std::to_string(entry->CurrentProgress) + "/" + std::to_string(row->CompleteProgress);
  if (Text* t = txtReward.Get())
    t->text = "Reward:<sprite=0>" + std::to_string(row->GemsReward) + "<sprite=1>" + std::to_string(row->GoldReward);
}

void DailyItem::ClickClaim(int quest) {
  if (DailyQuest* panel = DailyQuest::THIS.Get()) panel->GetRewardClaim(quest);
  // Only the button goes; the row keeps its place and its texts until the next InitData sorts the
  // quests again.
  if (Button* button = btnAction.Get()) button->gameObject().SetActive(false);
}

void DailyItem::ClickGoMission(int quest) {
  // Steps back before the new screen is asked for, so that the step does not apply to that screen.
  Master::BackClick(false);
  MainMenuCanvas* hub = MainMenuCanvas::THIS.Get();
  if (!hub) return;
  switch (quest) {
    case 0:
    case 1: hub->LoadCanvasFindMatch(""); break;
    case 2:
    case 3: hub->GoCampaign(); break;
    case 4: hub->LoadGachaScene(); break;
    case 5: hub->GetMiner(); break;
    case 6: hub->GetChipMaker(); break;
    case 7: hub->GetCryptobank(); break;
    default: break;
  }
}

}  // namespace game
