/*
 * Runs Google sign-in and sign-out from two buttons and reports each step as text. Start stores
 * the request settings and hooks up the buttons. A sign-in then waits for two replies in turn,
 * Google's and the backend's, and the menu replaces the login scene only when both succeed.
 * Sign-out swaps the scenes back at once, without waiting for a reply.
 */
#include "game/online/GooglePlusLogin.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/services/Services.hpp"
#include "engine/services/backend/BackendClient.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RichText.hpp"
#include "engine/ui/Text.hpp"

namespace game {

namespace {
void SetActive(const Handle<GameObject>& object, bool on) {
  if (GameObject* o = object.Get()) o->SetActive(on);
}
}  // namespace

void GooglePlusLogin::Start() {
  // OnSignIn later sets three flags but not the client id, so webClientId must be filled in before
  // Start runs.
  configuration = {webClientId, true, false, false};
  if (Button* login = btnLoginGoogle.Get()) login->onClick.AddListener(*this, [this] { OnSignIn(); });
  if (Button* out = btnSignOut.Get()) out->onClick.AddListener(*this, [this] { OnSignOut(); });
}

// Each message is written after a newline, and a sixth one pushes out the oldest. Nothing is
// escaped here, so callers pass names and error texts from outside through RichText::Escape first.
void GooglePlusLogin::AddStatusText(const std::string& text) {
  messages.push_back(text);
  while (messages.size() > kShownMessages) messages.pop_front();
  std::string shown;
  for (const std::string& message : messages) shown += "\n" + message;
  if (Text* status = statusText.Get()) status->text = shown;
}

void GooglePlusLogin::OnSignIn() {
  configuration.useGameSignIn = false;
  configuration.requestIdToken = true;
  configuration.requestAuthCode = true;
  Services::Google().Configure(configuration);
  AddStatusText("Calling SignIn");
  // The reply may come after the panel is gone, so the callback holds a Handle and does nothing
  // when it yields null.
  Handle<GooglePlusLogin> self(this);
  Services::Google().SignIn([self](const GoogleSignInResult& result) {
    if (GooglePlusLogin* panel = self.Get()) panel->OnAuthenticationFinished(result);
  });
}

void GooglePlusLogin::OnAuthenticationFinished(const GoogleSignInResult& result) {
  switch (result.status) {
    case SignInStatus::Faulted:
      // Code 0 counts as a failure without a code, and only its message is shown.
      if (result.errorCode != 0)
        AddStatusText("Got Error: " + std::to_string(result.errorCode) + " " + RichText::Escape(result.errorMessage));
      else
        AddStatusText("Got Unexpected Exception?!?" + RichText::Escape(result.errorMessage));
      return;
    case SignInStatus::Canceled:
      AddStatusText("Canceled");
      return;
    case SignInStatus::Success:
      break;
  }
  AddStatusText("Welcome: " + RichText::Escape(result.user.displayName) + "!");
  Handle<GooglePlusLogin> self(this);
  Services::Backend().ConnectGoogle(result.user.authCode, false, true, [self](const BackendClient::AuthResult& auth) {
    GooglePlusLogin* panel = self.Get();
    if (!panel) return;
    // A backend failure goes to the log alone; the status text keeps the welcome line and the
    // login scene stays.
    if (!auth.ok) {
      Log::Error("Google test panel: the backend connect failed: ", auth.error);
      return;
    }
    SetActive(panel->sceneMenu, true);
    SetActive(panel->sceneLogin, false);
  });
}

void GooglePlusLogin::OnSignOut() {
  AddStatusText("Calling SignOut");
  Services::Google().SignOut();
  SetActive(sceneLogin, true);
  SetActive(sceneMenu, false);
}

// Unlike OnSignOut, this leaves both scenes as they are.
void GooglePlusLogin::OnDisconnect() {
  AddStatusText("Calling Disconnect");
  Services::Google().Disconnect();
}

}  // namespace game
