/*
 * Coordinates the two forms and owns the health bar they share. Enabling it reads the level and
 * the boss data and fills the bar; AppearBoss then activates the body with the ground form in
 * charge. The ground form finds this object through THIS and reads its level and data in its own
 * OnEnable, so the coordinator has to be enabled before the body. The death flash runs apart from
 * that, as one routine at a time.
 */
#include "game/bosses/steel_storm/TransformBossController.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/bosses/BossRules.hpp"
#include "game/bosses/steel_storm/TransformBoss_DuviController.hpp"
#include "game/bosses/steel_storm/TransformBoss_ViveveController.hpp"

namespace game {

namespace {
constexpr float kDebugHurt = 1;
}

void TransformBossController::Awake() {
  THIS = this;
}

void TransformBossController::OnDestroy() {
  // Clears THIS only while it still points here, so destroying an old coordinator does not wipe
  // out a newer one that has registered since.
  if (THIS.Get() == this) THIS = nullptr;
}

void TransformBossController::OnEnable() {
  transformBossInfor.level = BossRules::LevelOf(kBossIndex);
  transformBossData = BossRules::DataOf<TransformBoss>(kBossIndex);
  if (Text* name = txtBossName.Get()) name->text = kName;
  if (GameObject* panel = panelHealth.Get()) panel->SetActive(true);
  const int level = transformBossInfor.level;
  // The bar spans both forms. In the first tutorial fight the total is 200 and the ground form has
  // 100, so the bar stands at half when the flying form takes over.
  if (BossRules::TutorialStage() == BossRules::kTutorialFirstFight)
    maxHealth_ = kTutorialHealth;
  else if (transformBossData)
    maxHealth_ = BossRules::AtLevel(transformBossData->hpBossDuvi, level, "ground form health") +
                 BossRules::AtLevel(transformBossData->hpBossViveve, level, "flying form health");
  else
    maxHealth_ = 0;
  health_ = maxHealth_;
  if (Image* bar = imgSliderHealthBoss.Get()) bar->fillAmount = 1;
  if (Image* flash = ImageEffectBossDie.Get()) flash->gameObject().SetActive(false);
}

void TransformBossController::AppearBoss() {
  TransformBoss_DuviController* duvi = bossDuvi.Get();
  if (!duvi) return;
  // Activating the body runs the ground form's OnEnable, which sets its health, its blow damage
  // and its start position.
  duvi->gameObject().SetActive(true);
  duvi->SetEnabled(true);
  if (TransformBoss_ViveveController* viveve = bossViveve.Get()) viveve->SetEnabled(false);
  BossRules::FollowBody(duvi->gameObject());
}

void TransformBossController::ShowHP_Boss(float damage) {
  health_ -= damage;
  // With a maximum of 200, a loss of 50 leaves the bar at 0.75. Health is not clamped here, so
  // callers have to report only health really lost; a zero maximum shows an empty bar instead of
  // dividing by zero.
  if (Image* bar = imgSliderHealthBoss.Get()) bar->fillAmount = maxHealth_ > 0 ? health_ / maxHealth_ : 0;
}

void TransformBossController::EventEffectBossDie_Start(float timeDelay) {
  // Start and stop share one handle, so a fade and a new flash never write the colour at the same
  // time.
  if (flash_) StopRoutine(flash_);
  flash_ = StartRoutine(Delay_EffectBossDie_Start(timeDelay));
}

void TransformBossController::EventEffectBossDie_Stop(float timeDelay) {
  if (flash_) StopRoutine(flash_);
  flash_ = StartRoutine(Delay_EffectBossDie_Stop(timeDelay));
}

Routine TransformBossController::Delay_EffectBossDie_Start(float /*timeDelay*/) {
  // The flash shows at once, so that its fade-out has something to fade.
  if (Image* flash = ImageEffectBossDie.Get()) {
    flash->color = Color::White();
    flash->gameObject().SetActive(true);
  }
  co_await NextFixedStep();
}

Routine TransformBossController::Delay_EffectBossDie_Stop(float timeBack) {
  // Each round takes 0.04 off the count, so a timeBack of 1 means about 25 rounds, whatever time
  // they really take.
  float t = timeBack;
  while (t > 0) {
    t -= kFadeStep;
    co_await NextFixedStep();
    if (Image* flash = ImageEffectBossDie.Get())
      flash->color = Color::Lerp(flash->color, colorNotTransference, Time::deltaTime() * kFadeRate);
    t -= kFadeStep;
    co_await NextFrame();
  }
  if (Image* flash = ImageEffectBossDie.Get()) {
    // The blend only ever covers part of the remaining distance, so the exact transparent colour
    // is set at the end.
    flash->color = colorNotTransference;
    flash->gameObject().SetActive(false);
  }
}

void TransformBossController::Button_HurtBoss() {
  TransformBoss_DuviController* duvi = bossDuvi.Get();
  if (duvi && duvi->isActiveAndEnabled())
    duvi->Hurt(kDebugHurt);
  else if (TransformBoss_ViveveController* viveve = bossViveve.Get())
    viveve->Hurt(kDebugHurt);
}

void TransformBossController::Button_ResetBoss() {
  if (TransformBoss_ViveveController* viveve = bossViveve.Get()) {
    viveve->SetEnabled(false);
  }
  if (TransformBoss_DuviController* duvi = bossDuvi.Get()) {
    duvi->gameObject().SetActive(true);
    duvi->SetEnabled(true);
  }
  if (Image* flash = ImageEffectBossDie.Get()) flash->gameObject().SetActive(false);
}

}  // namespace game
