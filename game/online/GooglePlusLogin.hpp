#pragma once
#include <deque>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/services/GoogleSignIn.hpp"

class Button;
class Text;

namespace game {

// A stand-alone Google sign-in panel for trying the provider outside the login flow: it signs in,
// connects the backend account and shows its menu, and signs out again, telling each step in
// its status text.
class GooglePlusLogin : public Behaviour {
 public:
  static constexpr std::size_t kShownMessages = 5;

  Handle<Text> statusText;
  Handle<Button> btnLoginGoogle, btnSignOut;
  Handle<GameObject> sceneMenu, sceneLogin;
  std::string webClientId;
  GoogleSignInConfiguration configuration;
  std::deque<std::string> messages;

  void OnSignIn();
  void OnSignOut();
  void OnDisconnect();
  // Adds a line to the status text, which keeps the last kShownMessages.
  void AddStatusText(const std::string& text);

  void Start() override;

 private:
  void OnAuthenticationFinished(const GoogleSignInResult& result);
};

}  // namespace game
