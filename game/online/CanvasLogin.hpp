#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class Text;

namespace game {

// The login screen: signs the player in with the social or the Google provider, connects the
// backend account, then creates a new player's records or loads a known player's, and opens
// "MainScreen".
class CanvasLogin : public Behaviour {
 public:
  static inline Handle<CanvasLogin> THIS;

  Handle<GameObject> objLogin;    // the two sign-in buttons
  Handle<GameObject> objLoading;  // the loading indicator
  Handle<GameObject> objSaveProblem;  // the saved game on this device cannot be opened: why, and two ways on
  Handle<Text> textSaveProblem;
  Handle<GameObject> objLoadProblem;  // the player's stored records could not be loaded: why, and a retry
  Handle<Text> textLoadProblem;
  std::string webClientId;
  bool isFakeUser = false;  // a new player starts with the tutorial finished

  void FacebookConnect_bttn();
  void OnSignIn();
  void GSCheckFirstLogin();
  void Change_New_Name(const std::string& newname);
  // Shows the two sign-in buttons again after a failed or cancelled sign-in.
  void BackToButtons();
  // The saved-game panel's buttons: open the saved game again, or keep it aside and start a new one.
  void TryAgainSavedGame();
  void StartFreshSavedGame();
  // The stored records could not be loaded (they stay as they are stored): the message, and its
  // retry, which runs the records step of the sign-in again.
  void ShowLoadProblem(const std::string& why);
  void RetryLoad();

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
  // The sign-in as the screen starts it: a stored provider's path, or the buttons.
  void BeginSignIn();
  // True (with the panel up) while the saved game cannot be opened.
  bool ShowSaveProblem(const std::string& extra = "");

  std::string pictureUrl_;
  bool busy_ = false;
};

}  // namespace game
