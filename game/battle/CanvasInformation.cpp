/*
 * Opens and closes the team panel and passes a chosen slot on to the battle. Start wires each slot
 * button and collects its images. Opening refills the buttons from the database and the battle's
 * own arrays, then slides the panel in; closing slides it out and lets time run again.
 * SelectedNewMecha closes the panel before it asks the battle for the switch, so the switch effect
 * does not begin in frozen time.
 */
#include "game/battle/CanvasInformation.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/tutorial/TutCampaign.hpp"

namespace game {

namespace {

constexpr int kTutorialOver = 9;  // the stage of a player who has no tutorial left

// The image of a child's first child, or of the child itself when it has none.
Image* ImageOf(Transform& button, int child) {
  if (child >= button.childCount()) return nullptr;
  Transform* part = button.GetChild(child);
  // Child 0 is taken as it is even when it has children of its own; only the later children, the
  // two bars, are searched one level down for their fill.
  if (part->childCount() > 0 && child > 0) part = part->GetChild(0);
  return part->gameObject().GetComponent<Image>();
}

int TutorialStage() {
  const DatabaseManager* db = Master::DataBase.Get();
  // Without a database the player counts as past the tutorial: the lesson hooks stay silent and
  // the open panel stops time.
  return db ? db->userData.IndexProgressTutorial : kTutorialOver;
}

TutCampaign* Tutorial() {
  TutCampaign* tutorial = TutCampaign::THIS.Get();
  return tutorial && tutorial->isActiveAndEnabled() ? tutorial : nullptr;
}

}  // namespace

void CanvasInformation::Start() {
  GameObject* hidden =
      Master::typeMap == GameManagers::kModeBaseTest ? btnSurrenderer.Get() : btnEditMap.Get();
  if (hidden) hidden->SetActive(false);
  for (int slot = 0; slot < kSlots; ++slot) {
    Button* button = btnsChangeMecha[slot].Get();
    if (!button) continue;
    // The slot is captured by value, so each button keeps its own number after the loop has moved
    // on.
    button->onClick.AddListener(*this, [this, slot] { SelectedNewMecha(slot); });
    Transform& parts = button->transform();
    imgAvatars[slot] = ImageOf(parts, 0);
    imgSliderHealths[slot] = ImageOf(parts, 1);
    imgSliderSTAs[slot] = ImageOf(parts, 2);
  }
}

// Moves the panel in real time, because opening may set the time scale to 0 and a slide in game
// time would then never arrive.
void CanvasInformation::Slide(Vector2 to) {
  RectTransform* panel = bgChangeMecha.Get();
  if (!panel) return;
  // The tween can outlive the panel, so its callbacks go through a handle and do nothing once the
  // panel is gone.
  Handle<RectTransform> rect(panel);
  // A quick second tap would otherwise leave two slides pulling the panel towards different
  // places.
  Tweens::Kill(*panel);
  Tweens::To([rect] { return rect ? rect->anchoredPosition() : Vector2{}; },
             [rect](Vector2 p) {
               if (RectTransform* r = rect.Get()) r->SetAnchoredPosition(p);
             },
             to, kSlideSeconds)
      .SetRealTime()
      .SetTarget(*panel);
}

void CanvasInformation::ChangeMechaAnim() {
  const GameManagers* battle = GameManagers::THIS;
  // A switch in progress also takes the closing branch, so the panel cannot be opened until the
  // new mecha is in.
  if (isShow || (battle && battle->isChanginHero)) {
    if (GameObject* catcher = panelUnPause.Get()) catcher->SetActive(false);
    isShow = false;
    Slide(kClosedPosition);
    Time::SetTimeScale(1);
    return;
  }
  if (battle && battle->isEndBattle()) return;  // nothing to switch to once the battle is over
  const int stage = TutorialStage();
  if (stage == kTutorialStage)
    if (TutCampaign* tutorial = Tutorial()) tutorial->ClickChangeCharacter();
  if (GameObject* catcher = panelUnPause.Get()) catcher->SetActive(true);
  isShow = true;
  FillButtons();
  Slide(kOpenPosition);
  // At stage 3 the panel opens with the game running; from stage 4 on it stops.
  if (stage >= kStopsTimeFromStage) Time::SetTimeScale(0);
}

void CanvasInformation::UnPause() {
  ChangeMechaAnim();
}

void CanvasInformation::FillButtons() {
  // Everything starts hidden, so a slot with no member, no definition or no health left simply
  // stays that way.
  for (const Handle<Button>& button : btnsChangeMecha)
    if (Button* b = button.Get()) b->gameObject().SetActive(false);
  DatabaseManager* db = Master::DataBase.Get();
  const GameManagers* battle = GameManagers::THIS;
  if (!db || !battle) return;
  for (const ElementCharacter* member : db->GetListCharacterUsing()) {
    const int slot = member->IndexOfChooseManager;
    const PlayerData* definition = db->GetPlayerDataByID(member->PlayerID);
    if (!GameManagers::IsTeamSlot(slot) || !definition) continue;
    if (!isFirstShowSelectMecha) {
      if (Image* portrait = imgAvatars[slot].Get(); portrait && Master::instance) {
        const std::vector<int>& sprites = Master::instance->sprCharacters;
        const int kind = definition->TypeMecha;
        if (kind >= 0 && static_cast<std::size_t>(kind) < sprites.size())
          portrait->sprite = std::to_string(sprites[static_cast<std::size_t>(kind)]);
      }
      if (Text* level = txtLevels[slot].Get()) level->text = "LV:" + std::to_string(member->Level);
    }
    // The switch itself passes over a raid mecha with 1 health; the panel offers it.
    const bool testMode =
        Master::typeMap != GameManagers::kModeRaid && Master::typeMap != GameManagers::kModeCampaign;
    // Test battles keep health in the battle's own array; raid and campaign read the member's
    // record.
    const float health = testMode ? battle->healtInTestGame[slot] : member->CurrentHealth;
    if (health <= 0) continue;
    Button* button = btnsChangeMecha[slot].Get();
    if (!button) continue;
    button->gameObject().SetActive(true);
    const float maxHealth = static_cast<float>(
        Master::GetDataMecha(*definition, member->Star, member->Level, 1, definition->Health));
    if (Image* bar = imgSliderHealths[slot].Get()) bar->fillAmount = maxHealth > 0 ? health / maxHealth : 0;
    if (Image* bar = imgSliderSTAs[slot].Get())
      bar->fillAmount =
          battle->sTaMaxInGame[slot] > 0 ? battle->sTaInGame[slot] / battle->sTaMaxInGame[slot] : 0;
  }
  // Set only after a full pass: the early return above leaves it false, so the next opening still
  // fills portraits and levels.
  isFirstShowSelectMecha = true;
  // Comes after the loop, which has just shown the fielded mecha's button along with the others.
  if (GameManagers::IsTeamSlot(battle->indexMecha))
    if (Button* onField = btnsChangeMecha[battle->indexMecha].Get()) onField->gameObject().SetActive(false);
}

void CanvasInformation::SelectedNewMecha(int slot) {
  if (TutorialStage() == kTutorialStage)
    if (TutCampaign* tutorial = Tutorial()) tutorial->SelectedCharacter();
  ChangeMechaAnim();
  if (GameManagers* battle = GameManagers::THIS; battle && !battle->isEndBattle()) battle->ChangeNewMecha(slot);
}

}  // namespace game
