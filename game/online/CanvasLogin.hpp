#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace game {

// The login screen: signs the player in with the social or the Google provider, connects the
// backend account, then creates a new player's records or loads a known player's, and opens
// "MainScreen".
class CanvasLogin : public Behaviour {
 public:
  static inline Handle<CanvasLogin> THIS;

  Handle<GameObject> objLogin;    // the two sign-in buttons
  Handle<GameObject> objLoading;  // the loading indicator
  std::string webClientId;
  bool isFakeUser = false;  // a new player starts with the tutorial finished

  void FacebookConnect_bttn();
  void OnSignIn();
  void GSCheckFirstLogin();
  void Change_New_Name(const std::string& newname);
  // Shows the two sign-in buttons again after a failed or cancelled sign-in.
  void BackToButtons();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static constexpr const char* kPicturePath = "/picture?type=large";

 private:
  void FacebookAfterInit();
  void FacebookConnected();
  void GoogleSignIn();
  void GSFirstLogin(const std::string& id);
  void GSLoadDataUser();
  static void OpenMainScreen(const std::string& picture);
  // A known player whose records could not be loaded.
  static void DocumentsNotLoaded();
  void ShowLoading();

  std::string pictureUrl_;
  bool busy_ = false;
};

}  // namespace game
