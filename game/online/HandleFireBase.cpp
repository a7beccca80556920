/*
 * Forwards analytics events to the shared analytics service and sets that service up once its
 * dependencies are resolved. Awake publishes the object in THIS, Start requests the check, and the
 * reply reaches OnDependencies, which records the outcome and, on success, switches collection on
 * before setting the user property and id.
 */
#include "game/online/HandleFireBase.hpp"

#include <iomanip>
#include <sstream>

#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"
#include "engine/services/Services.hpp"

namespace game {

void HandleFireBase::Awake() {
  THIS = this;
}

void HandleFireBase::OnDestroy() {
  // Another instance may have taken THIS over in its own Awake, so only the object's own entry is
  // cleared.
  if (THIS.Get() == this) THIS.Reset();
}

void HandleFireBase::Start() {
  Handle<HandleFireBase> self(this);
  Services::Analytics().CheckAndFixDependencies([self](bool available) {
    if (HandleFireBase* facade = self.Get()) facade->OnDependencies(available);
  });
}

void HandleFireBase::OnDependencies(bool available) {
  if (!available) {
    dependencyStatus = DependencyStatus::Unavailable;
    Log::Error("analytics: could not resolve the client's dependencies; no analytics set-up");
    return;
  }
  dependencyStatus = DependencyStatus::Available;
  AnalyticsService& analytics = Services::Analytics();
  analytics.SetCollectionEnabled(true);
  analytics.SetUserProperty(kSignUpMethodProperty, kSignUpMethod);
  analytics.SetUserId(Settings::GetString(kUserIdSetting));
}

void HandleFireBase::LogEvent(const std::string& eventName) {
  Services::Analytics().LogEvent(eventName);
}

void HandleFireBase::LogEventWithParam(const std::string& eventName, const Parameter& param) {
  Services::Analytics().LogEvent(eventName, param);
}

const char* HandleFireBase::CharacterUsedName(int typeMecha) {
  static constexpr const char* kNames[] = {"VUZUR", "TRYKER", "VOD", "ZIZUR", "GLADIAN", "VERTO"};
  constexpr int kKinds = static_cast<int>(sizeof(kNames) / sizeof(kNames[0]));
  // Kinds count from 1: 1 gives "VUZUR", 6 gives "VERTO", and 0 or 7 gives null.
  return typeMecha >= 1 && typeMecha <= kKinds ? kNames[typeMecha - 1] : nullptr;
}

void HandleFireBase::LogCharacterUsed(int typeMecha) {
  if (const char* name = CharacterUsedName(typeMecha))
    LogEventWithParam(AnalyticsEvent::kCharacterUsed, {name, AnalyticsEvent::kUsed});
}

std::string HandleFireBase::ThreeDigits(int number) {
  // Widened first, because negating the lowest int would overflow an int.
  long long n = number;
  std::ostringstream out;
  if (n < 0) {
    out << '-';
    n = -n;
  }
  // The width is a minimum: 7 gives "007", 1234 stays "1234", and -7 gives "-007" because the sign
  // is already written.
  out << std::setw(3) << std::setfill('0') << n;
  return out.str();
}

}  // namespace game
