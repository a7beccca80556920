#pragma once
#include <string>
#include <string_view>

#include "backend/handlers/RequestContext.hpp"

namespace backend {

// Players, their credentials and their sessions: device sign-in, the two identity-provider connects, push
// registration and the display name.
class Accounts {
 public:
  // Finds the player of the request's session; refuses a missing, unknown or expired session.
  static void Authenticate(RequestContext& context);

  // {"deviceId","deviceOS"} -> {"authToken","userId","displayName","newPlayer"}
  static Json DeviceAuthentication(RequestContext& context, const Json& request);
  // The identity token sits in tokenMember ("accessToken" for Facebook, "code" for Google); flags
  // "doNotLinkToCurrentPlayer" and "switchIfPossible". Same reply as the device sign-in.
  static Json Connect(RequestContext& context, const Json& request, std::string_view provider,
                      const char* tokenMember);
  // {"deviceOS":"FCM","pushId"} -> {"registrationId"}
  static Json PushRegistration(RequestContext& context, const Json& request);
  // "CHANGE_DISPLAY_NAME" with "NEWNAME".
  static Json ChangeDisplayName(RequestContext& context, const Json& request);

  // The name others see: the account's display name, else the name in the player's user record.
  static std::string NameOf(RequestContext& context, const std::string& playerId);
};

}  // namespace backend
