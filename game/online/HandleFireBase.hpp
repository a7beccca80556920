#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/services/AnalyticsService.hpp"
#include "game/online/DependencyStatus.hpp"

namespace game {

// Analytics event names, sent exactly as written.
namespace AnalyticsEvent {
inline constexpr const char* kPlayPvp = "PLAY_PVP";
inline constexpr const char* kPlayGacha = "PLAY_GACHA";
inline constexpr const char* kPlayBuildBase = "PLAY_BUILD_BASE";
inline constexpr const char* kPlayCampaign = "PLAY_CAMPAIGN";
inline constexpr const char* kCampaignOpenLevel = "CAMPAIGN_OPEN_LEVEL";
inline constexpr const char* kCampaignWinLevel = "CAMPAIGN_WIN_LEVEL";
inline constexpr const char* kCampaignLoseLevel = "CAMPAIGN_LOSE_LEVEL";
inline constexpr const char* kCharacterUsed = "CHARACTER_USED";
inline constexpr const char* kUsed = "USED";
inline constexpr const char* kGachaSpin = "GACHA_SPIN";
inline constexpr const char* kGachaLevel = "GACHA_LEVEL";
inline constexpr const char* kLevel = "LEVEL";
inline constexpr const char* kFindMatchPvpSuccess = "FINDMATCH_PVP_SUCCESS";
// The leading blank is part of the name the dashboards know.
inline constexpr const char* kFindMatchPvpErrorReload = " FINDMATCH_PVP_ERROR_RELOAD";
inline constexpr const char* kTutorialStart = "TUTORIAL_START";
inline constexpr const char* kTutorialPlayingCampaign = "TUTORIAL_PLAYING_CAMPAIGN";
inline constexpr const char* kTutorialPvp = "TUTORIAL_PVP";
inline constexpr const char* kTutorialBuildBase = "TUTORIAL_BUILD_BASE";
inline constexpr const char* kTutorialCompleted = "TUTORIAL_COMPLETED";
inline constexpr const char* kRemoveAds = "REMOVE_ADS";
inline constexpr const char* kBuyGold = "BUY_GOLD";
inline constexpr const char* kBuyGems = "BUY_GEMS";
inline constexpr const char* kBuyChips = "BUY_CHIPS";
inline constexpr const char* kBuyMechaPack = "BUY_MECHAPACK";
inline constexpr const char* kBought = "BOUGHT";
}  // namespace AnalyticsEvent

// The analytics facade of a scene, reached through THIS (null when the scene has none).
class HandleFireBase : public Behaviour {
 public:
  using Parameter = AnalyticsParameter;

  static inline Handle<HandleFireBase> THIS;
  DependencyStatus dependencyStatus = DependencyStatus::Unavailable;

  static constexpr const char* kSignUpMethodProperty = "sign_up_method";
  static constexpr const char* kSignUpMethod = "Google";
  // The fixed analytics user id of every installation.
  static constexpr const char* kUserIdSetting = "analytics.userId";

  // Events go to the client as they come, before it reports itself available too.
  void LogEvent(const std::string& eventName);
  void LogEventWithParam(const std::string& eventName, const Parameter& param);
  // "CHARACTER_USED" with the kind's name = "USED"; nothing for a kind outside 1 to 6.
  void LogCharacterUsed(int typeMecha);
  // The analytics name of a mecha kind 1 to 6, or null.
  static const char* CharacterUsedName(int typeMecha);
  // A number as three digits ("LEVEL_007" takes "LEVEL_" + ThreeDigits(7)).
  static std::string ThreeDigits(int number);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnDependencies(bool available);
};

}  // namespace game
