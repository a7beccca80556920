/*
 * Drives sign-in from a tap or a remembered provider through a chain of callbacks: provider login,
 * backend connect, server time, first-login check, then creating or loading the player's records
 * and opening the main screen. Both providers meet in GSCheckFirstLogin. Steps that need the
 * screen hold a Handle to it and stop if it is gone, while the record-loading and avatar steps
 * carry only the picture address and can outlive it. busy_ admits one sign-in at a time and is
 * cleared when the buttons come back.
 */
#include "game/online/CanvasLogin.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/core/Settings.hpp"
#include "engine/render/Base64.hpp"
#include "engine/render/PngCodec.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/services/FacebookSignIn.hpp"
#include "engine/services/GoogleSignIn.hpp"
#include "engine/services/Services.hpp"
#include "engine/services/WebClient.hpp"
#include "engine/services/backend/BackendClient.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/data/StringPlayerPrebs.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/SoundController.hpp"
#include "game/frame/Transition.hpp"
#include "game/online/FirebaseCloudMessenger.hpp"

namespace game {

namespace {
constexpr const char* kAvatarKey = "Avatar";
constexpr const char* kMarker = "1";  // only the presence of the key is read
constexpr double kSecondsPerHour = 3600;
// The IndexProgressTutorial value of a finished tutorial: written for a fake user, and the value a
// returning player needs for his own documents to be loaded.
constexpr int kTutorialFinished = 9;

// Without a SoundController the click is silent, so sign-in does not depend on one being present.
void ClickSound() {
  if (SoundController* sound = SoundController::THIS.Get()) sound->ButtonAudio();
}

// Can be null, so each caller tests the result. Callbacks ask again instead of keeping a pointer
// across an asynchronous wait.
DatabaseManager* Db() {
  return Master::DataBase.Get();
}

// The next harvest of a building: now plus its level's waiting hours (none for a level outside the table).
std::string HarvestTime(const DateTime& now, const std::vector<BuildCreate>& levels, int level) {
  // Stays 0 for a level outside the table, which makes the harvest due at once. A level with a
  // wait of 2 hours gives 2 * 3600 = 7200 seconds after now.
  double hours = 0;
  if (level >= 0 && level < static_cast<int>(levels.size()))
    hours = levels[static_cast<std::size_t>(level)].TimeHourWaitComplete;
  else
    Log::Error("login: no building row for level ", level);
  return now.AddSeconds(hours * kSecondsPerHour).ToString();
}

// Downloads the player's picture, keeps it as Base64 PNG under "Avatar" and submits the score with
// it. Not tied to the login screen, which is gone by the time the picture arrives.
void AvatarStep(const std::string& url) {
  // Without a picture address this step neither stores an avatar nor submits the score.
  if (url.empty()) return;
  Services::Web().GetImage(url, [](const WebImage& picture) {
    // Tested before ok() because a lost connection is shown to the player, while a picture that
    // cannot be read is only logged.
    if (picture.networkError) {
      Master::ShowLostConnection();
      return;
    }
    if (!picture.ok()) {
      Log::Warning("login: the picture could not be read: ", picture.error);
      return;
    }
    // The texture is created with the picture's own width and height so that they agree with the
    // pixels assigned next.
    Texture2D texture(picture.image.width, picture.image.height);
    texture.pixels() = picture.image.pixels;
    const std::string avatar = Base64::Encode(PngCodec::Encode(texture));
    Prefs::SetString(kAvatarKey, avatar);
    // userPoint is read when the picture arrives, so the score sent is the one the player has by
    // then, not the one at sign-in.
    if (DatabaseManager* db = Db()) db->PostScoreBttn(db->userData.userPoint, avatar);
  });
}
// Runs next once the backend account is connected; a refused connect returns to the buttons.
BackendClient::AuthCallback AfterConnect(Handle<CanvasLogin> self, std::function<void(CanvasLogin&)> next) {
  return [self, next = std::move(next)](const BackendClient::AuthResult& auth) {
    CanvasLogin* login = self.Get();
    // If the screen went away during the connect, neither the next step nor the return to the
    // buttons runs.
    if (!login) return;
    if (!auth.ok) {
      Log::Warning("login: the backend refused the connect: ", auth.error);
      login->BackToButtons();
      return;
    }
    next(*login);
  };
}
}  // namespace

void CanvasLogin::Awake() {
  THIS = this;
}

void CanvasLogin::OnDestroy() {
  // Clears THIS only while it still points here; a newer login screen may have taken it over in
  // its Awake.
  if (THIS.Get() == this) THIS.Reset();
}

void CanvasLogin::Start() {
  Log::SetEnabled(false);
  // A stored key stands for an earlier sign-in and skips the buttons. Facebook is tested first, so
  // it wins when both keys exist; the automatic provider setting is read only when neither does.
  if (Prefs::HasKey(StringPlayerPrebs::IdTokenFacebook)) {
    ShowLoading();
    FacebookConnect_bttn();
  } else if (Prefs::HasKey(StringPlayerPrebs::IdTokenGoogle)) {
    ShowLoading();
    OnSignIn();
  } else {
    // Unattended runs (headless checks, CI) choose a path by setting instead of a tap.
    const std::string provider = Settings::GetString("signin.autoProvider");
    if (provider == "facebook") FacebookConnect_bttn();
    if (provider == "google") OnSignIn();
  }
}

void CanvasLogin::ShowLoading() {
  if (GameObject* login = objLogin.Get()) login->SetActive(false);
  if (GameObject* loading = objLoading.Get()) loading->SetActive(true);
}

void CanvasLogin::BackToButtons() {
  // Must be cleared along with showing the buttons, or both sign-in methods would return at their
  // first line and the taps would do nothing.
  busy_ = false;
  if (GameObject* login = objLogin.Get()) login->SetActive(true);
  if (GameObject* loading = objLoading.Get()) loading->SetActive(false);
}

// ---- Facebook ----

void CanvasLogin::FacebookConnect_bttn() {
  // Ignores a second tap, on this button or the other, while a sign-in is under way.
  if (busy_) return;
  busy_ = true;
  ClickSound();
  ShowLoading();
  FacebookSignIn& facebook = Services::Facebook();
  if (facebook.IsInitialized()) {
    facebook.ActivateApp();
    FacebookAfterInit();
    return;
  }
  // Initialisation answers later, so the callback holds a Handle instead of this and does nothing
  // once the screen is destroyed.
  Handle<CanvasLogin> self(this);
  facebook.Init([self] {
    if (CanvasLogin* login = self.Get()) login->FacebookAfterInit();
  });
}

void CanvasLogin::FacebookAfterInit() {
  DatabaseManager* db = Db();
  if (!db) return;
  Handle<CanvasLogin> self(this);
  db->CheckInterNet([self] {
    CanvasLogin* login = self.Get();
    if (!login) return;
    FacebookSignIn& facebook = Services::Facebook();
    if (!facebook.IsInitialized()) {
      // Still set from the first pass; without clearing it FacebookConnect_bttn would return at
      // once and initialisation would not be started again.
      login->busy_ = false;
      login->FacebookConnect_bttn();
      return;
    }
    facebook.ActivateApp();
    facebook.LogInWithReadPermissions({"public_profile", "email"}, [self](const FacebookLoginResult& result) {
      CanvasLogin* login = self.Get();
      if (!login) return;
      if (!result.loggedIn()) {
        Log::Warning("login: the social sign-in did not complete");
        login->BackToButtons();
        return;
      }
      Services::Backend().ConnectFacebook(result.accessToken.tokenString, false, true,
                                          AfterConnect(self, [](CanvasLogin& l) { l.FacebookConnected(); }));
    });
  });
}

void CanvasLogin::FacebookConnected() {
  FacebookSignIn& facebook = Services::Facebook();
  // Built now, while the access token's user is at hand, and used only after the main screen has
  // been requested. For user id 42 the address ends in "42/picture?type=large".
  pictureUrl_ = facebook.GraphAddress() + facebook.CurrentAccessToken().userId + kPicturePath;
  Handle<CanvasLogin> self(this);
  facebook.Api("/me?fields=name", [](const FacebookApiResult& result) {
    if (!result.error.empty()) return;
    // The false argument turns parse exceptions off: malformed text gives a discarded value, which
    // fails is_object() below, and userName stays as it was.
    nlohmann::json profile = nlohmann::json::parse(result.rawResult, nullptr, false);
    if (DatabaseManager* db = Db();
        db && profile.is_object() && profile.contains("name") && profile["name"].is_string())
      db->userData.userName = profile["name"].get<std::string>();
  });
  Master::GetTimeServer([self] {
    if (CanvasLogin* login = self.Get()) login->GSCheckFirstLogin();
  });
  // Reached only after the backend accepted the connect, so a refused one does not make the next
  // start sign in by itself.
  Prefs::SetString(StringPlayerPrebs::IdTokenFacebook, kMarker);
  Prefs::Save();
}

// ---- Google ----

void CanvasLogin::OnSignIn() {
  if (busy_) return;
  busy_ = true;
  ClickSound();
  ShowLoading();
  // The client options have to be set before GoogleSignIn asks for the account.
  Services::Google().Configure({webClientId, false, true, false});
  if (DatabaseManager* db = Db()) {
    Handle<CanvasLogin> self(this);
    db->CheckInterNet([self] {
      if (CanvasLogin* login = self.Get()) login->GoogleSignIn();
    });
  }
}

void CanvasLogin::GoogleSignIn() {
  Handle<CanvasLogin> self(this);
  Services::Google().SignIn([self](const GoogleSignInResult& result) {
    CanvasLogin* login = self.Get();
    if (!login) return;
    if (result.status != SignInStatus::Success) {
      if (result.status == SignInStatus::Canceled)
        Log::Info("Canceled GG plus");
      else
        Log::Warning("Google sign-in failed: ", result.errorCode, " ", result.errorMessage);
      login->BackToButtons();  // the player chooses again
      return;
    }
    // Kept in the member because the record steps read it after this result is gone.
    login->pictureUrl_ = result.user.imageUrl;
    if (DatabaseManager* db = Db()) db->userData.userName = result.user.displayName;
    // Unlike the Facebook path, the key is stored as soon as the provider succeeds, before the
    // backend connect.
    Prefs::SetString(StringPlayerPrebs::IdTokenGoogle, kMarker);
    Prefs::Save();
    // A copy, since the inner callback may run after result has ended.
    SecretText code = result.user.authCode;
    if (DatabaseManager* db = Db())
      db->CheckInterNet([self, code] {
        Services::Backend().ConnectGoogle(code, false, true, AfterConnect(self, [](CanvasLogin& l) {
                                            // The callback receives only a reference, so it takes
                                            // a new Handle for the wait on the server time.
                                            Handle<CanvasLogin> again(&l);
                                            Master::GetTimeServer([again] {
                                              if (CanvasLogin* login = again.Get())
                                                login->GSCheckFirstLogin();
                                            });
                                          }));
      });
  });
}

// ---- Records ----

void CanvasLogin::GSCheckFirstLogin() {
  DatabaseManager* db = Db();
  if (!db) return;
  ShowLoading();
  Handle<CanvasLogin> self(this);
  // knownPlayer decides between loading and creating records. Push set-up follows in both cases
  // and does not wait for either to finish.
  db->CheckFirstLogin([self](const std::string& id, bool knownPlayer) {
    CanvasLogin* login = self.Get();
    if (!login) return;
    if (knownPlayer)
      login->GSLoadDataUser();
    else
      login->GSFirstLogin(id);
    if (FirebaseCloudMessenger* push = FirebaseCloudMessenger::instance.Get()) push->DangKy();
  });
}

void CanvasLogin::GSFirstLogin(const std::string& id) {
  DatabaseManager* db = Db();
  if (!db) return;
  // Both sign-in paths come here from the GetTimeServer callback. One value serves all the stamps
  // below, so the timers of a new player share the same starting moment.
  const DateTime now = Master::dateTimeNow;
  UserData& user = db->userData;
  user.userId = id;
  user.TimeCheckRegen = now.ToString();
  // Each building's first harvest lies its own waiting time ahead, taken from its current level;
  // the deal, reward and repair times start at now.
  user.TimeGetMinerShop = HarvestTime(now, db->netMinerBuilding, user.LevelNetMinerShop);
  user.TimeGetMakerShop = HarvestTime(now, db->nanoChipBuilding, user.LevelChipMakerShop);
  user.TimeGetCryptoBankShop = HarvestTime(now, db->cryptoBuilding, user.LevelCryptoBankShop);
  user.DailyDealTime = now.ToString();
  user.DailyRewardTime = now.ToString();
  db->characterManager.TimeRepairShop = now.ToString();
  db->SortListTeamCharacter();
  // Comes after the fields are filled and the team is sorted, so that the records are created from
  // the finished state. The argument is the tutorial progress: 9 for a fake user, otherwise 0.
  db->SaveNewPlayerRecords(isFakeUser ? kTutorialFinished : 0);
  Transition::LoadNewScene("MainScreen", -1, -1);
  AvatarStep(pictureUrl_);
}

void CanvasLogin::GSLoadDataUser() {
  DatabaseManager* db = Db();
  if (!db) return;
  // Copied so that the callbacks below need no CanvasLogin; they work on the database and static
  // methods alone.
  const std::string picture = pictureUrl_;
  db->LoadOwnRecord([picture](bool loaded) {
    DatabaseManager* db = Db();
    if (!db) return;
    if (!loaded) {
      DocumentsNotLoaded();
      return;
    }
    // Any value but 9 counts as unfinished: a player who stopped at 5 goes back to 0, and his
    // other documents are not loaded.
    if (db->userData.IndexProgressTutorial != kTutorialFinished) {
      // The tutorial starts again; base, capsules, campaign and roster stay the new player's.
      db->userData.IndexProgressTutorial = 0;
      db->characterManager.TimeRepairShop = Master::dateTimeNow.ToString();
      db->KeepNewPlayerDocuments();
      OpenMainScreen(picture);
      return;
    }
    // The main screen opens on his own records only: it saves them as they change.
    db->LoadOwnDocuments([picture](bool loaded) {
      DatabaseManager* db = Db();
      if (!db) return;
      if (!loaded) {
        DocumentsNotLoaded();
        return;
      }
      // The order is rebuilt from the loaded roster, before the main screen opens.
      db->SortListTeamCharacter();
      OpenMainScreen(picture);
    });
  });
}

void CanvasLogin::OpenMainScreen(const std::string& picture) {
  // Static and reached from callbacks that hold no screen, so it looks the screen up through THIS
  // and goes on without one.
  if (CanvasLogin* login = THIS.Get()) login->ShowLoading();
  Transition::LoadNewScene("MainScreen", -1, -1);
  AvatarStep(picture);
}

void CanvasLogin::DocumentsNotLoaded() {
  // Never a fresh start over his progress: he stays here, and nothing of his is saved.
  Log::Error("login: the player's records could not be loaded; the main screen stays closed");
  Master::ShowLostConnection();
}

void CanvasLogin::Change_New_Name(const std::string& newname) {
  if (DatabaseManager* db = Db()) db->ChangeDisplayName(newname);
}

}  // namespace game
