/*
 * Moves base previews between the game and the cloud file store with coroutines that wait on a
 * shared Transfer record until the backend replies. Upload and DownloadBytes both build a full
 * address in storageLocation and have StoredName check it and cut it down to the object name,
 * before any wait. An upload without a usable name ends there, while a download still shows the
 * fallback picture and fades its panel. One instance survives scene changes.
 */
#include "game/online/FirebaseStorageController.hpp"

#include <fstream>
#include <memory>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Settings.hpp"
#include "engine/render/PngCodec.hpp"
#include "engine/services/AnalyticsService.hpp"
#include "engine/services/Services.hpp"
#include "engine/services/backend/BackendClient.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/tutorial/TutorialMainScene.hpp"

namespace game {

namespace {
// The outcome of one transfer, filled by the backend's reply in a later frame.
struct Transfer {
  // Ends the coroutine's wait, so it is set after the other fields. done with ok still false means
  // a failed transfer.
  bool done = false;
  bool ok = false;
  std::vector<std::uint8_t> bytes;
};

// Replaces any earlier copy of that name. Returns false for a name that yields no path inside the
// data folder, or when the stream reports an error.
bool WriteCopy(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  const std::filesystem::path path = Paths::SafeJoin(Paths::UserDataDir(), name);
  if (path.empty()) return false;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}
}  // namespace

void FirebaseStorageController::Awake() {
  // A second instance, such as one from a reloaded scene, removes itself before it starts a
  // dependency check. THIS keeps naming the first, because OnDestroy clears it only for its owner.
  if (THIS && THIS.Get() != this) {
    engine().Destroy(gameObject());
    return;
  }
  THIS = this;
  engine().DontDestroyOnLoad(gameObject());
  downloadTexture = Texture2D(kPreviewSide, kPreviewSide);
  Handle<FirebaseStorageController> self(this);
  Services::Analytics().CheckAndFixDependencies([self](bool available) {
    if (FirebaseStorageController* storage = self.Get()) storage->OnDependencies(available);
  });
}

void FirebaseStorageController::OnDependencies(bool available) {
  if (!available) {
    dependencyStatus = DependencyStatus::Unavailable;
    Log::Error("storage: could not resolve the cloud client's dependencies; previews are neither sent nor shown");
    return;
  }
  dependencyStatus = DependencyStatus::Available;
  const std::string bucket = Settings::GetString(kBucketSetting);
  if (!bucket.empty()) MyStorageBucket = "gs://" + bucket + "/";
}

FirebaseStorageController::Address FirebaseStorageController::Resolve(const std::string& location) {
  for (const char* scheme : {"gs://", "http://", "https://"}) {
    const std::string prefix = scheme;
    if (location.compare(0, prefix.size(), prefix) != 0) continue;
    const std::size_t slash = location.find('/', prefix.size());
    // An address with no slash after the host names a service but no object, so its path is empty.
    if (slash == std::string::npos) return {location, ""};
    return {location.substr(0, slash), location.substr(slash + 1)};
  }
  return {"", location};
}

std::string FirebaseStorageController::StoredName() const {
  // Also the state before the dependency check has answered, so transfers asked for too early end
  // here.
  if (dependencyStatus != DependencyStatus::Available) {
    Log::Error("storage: the cloud client is unavailable; ", storageLocation, " is not transferred");
    return "";
  }
  const Address address = Resolve(storageLocation);
  // Our one store is the bucket's: an address of any other service is not reached.
  if (!address.service.empty() && address.service != Resolve(MyStorageBucket).service) {
    Log::Error("storage: ", address.service, " is not this game's store; ", storageLocation, " is not transferred");
    return "";
  }
  if (address.path.empty()) Log::Error("storage: ", storageLocation, " names no object");
  return address.path;
}

void FirebaseStorageController::OnDestroy() {
  if (THIS.Get() == this) THIS.Reset();
}

void FirebaseStorageController::Button_Upload() {
  const DatabaseManager* db = Master::DataBase.Get();
  // An empty id would give the file name ".bytes", which belongs to no player.
  if (!db || db->userData.userId.empty()) {
    Log::Error("storage: no signed-in player; the base preview is not uploaded");
    return;
  }
  StartRoutine(Upload(db->userData.userId));
}

// Takes the id by value, because the coroutine runs on after its caller's string may have gone.
Routine FirebaseStorageController::Upload(std::string userId) {
  co_await NextFrame();
  const std::string name = userId + kFileSuffix;
  // Fetched again after the frame's wait instead of reusing the pointer Button_Upload had; without
  // a database the data is empty and the upload ends.
  const DatabaseManager* db = Master::DataBase.Get();
  dataToSave = db ? db->bytes : std::vector<std::uint8_t>{};
  if (dataToSave.empty()) {
    Log::Warning("storage: no base preview was taken; nothing to upload");
    co_return;
  }
  // The local copy is a side product: failing to write it is logged and the upload goes on.
  if (!WriteCopy(name, dataToSave))
    Log::Error("storage: cannot keep a copy of ", name, " in the data folder");
  storageLocation = MyStorageBucket + name;
  const std::string stored = StoredName();
  if (stored.empty()) co_return;  // dropped like a failed upload
  // Shared by the coroutine and the backend's callback, so it stays valid for whichever of them
  // ends last.
  auto transfer = std::make_shared<Transfer>();
  operationInProgress = true;
  Services::Backend().UploadFile(stored, dataToSave, [transfer](const BackendReply& reply) {
    transfer->ok = !reply.HasErrors();
    transfer->done = true;
  });
  // Named, not a temporary: g++ 12 may destroy a temporary of a co_await expression twice,
  // which would release the transfer early.
  const Until transferDone{[transfer] { return transfer->done; }};
  co_await transferDone;
  operationInProgress = false;
  if (!transfer->ok) co_return;  // a failed upload is dropped; the next verified base sends again
  // Cleared on success only; after a failed upload the address and data remain until the next
  // transfer replaces them.
  storageLocation.clear();
  dataToSave.clear();
  Log::Info("Finished uploading");
}

void FirebaseStorageController::Button_Download_Bytes(const std::string& userId, Image* img,
                                                      CanvasGroup* imgFade) {
  // The raw pointers become Handles because the panel may be closed before the download ends.
  StartRoutine(DownloadBytes(userId, Handle<Image>(img), Handle<CanvasGroup>(imgFade)));
}

Routine FirebaseStorageController::DownloadBytes(std::string userId, Handle<Image> img,
                                                 Handle<CanvasGroup> imgFade) {
  const std::string name = userId + kFileSuffix;
  storageLocation = MyStorageBucket + name;
  const std::string stored = StoredName();
  auto transfer = std::make_shared<Transfer>();
  if (stored.empty()) {
    transfer->done = true;  // failed: the fallback shows and the panel still fades
  } else {
    operationInProgress = true;
    Services::Backend().DownloadFile(stored, [transfer](bool ok, const std::vector<std::uint8_t>& bytes) {
      transfer->ok = ok;
      // Copied, as the bytes are read only when the coroutine resumes, after this callback has
      // returned.
      transfer->bytes = bytes;
      transfer->done = true;
    });
    // Named, not a temporary: g++ 12 may destroy a temporary of a co_await expression twice,
    // which would release the transfer early.
    const Until transferDone{[transfer] { return transfer->done; }};
    co_await transferDone;
    operationInProgress = false;
  }

  bool shown = false;
  // The preview counts as shown only if the transfer succeeded, brought bytes and these decode as
  // PNG. Failing at any of the three leaves downloadTexture as it was and selects the fallback.
  if (transfer->ok && !transfer->bytes.empty()) {
    if (std::optional<Texture2D> picture = PngCodec::Decode(transfer->bytes)) {
      downloadTexture = std::move(*picture);
      shown = true;
    }
  }
  // sprite holds a name, so the texture is filled above before the picture is pointed at it.
  if (Image* picture = img.Get()) picture->sprite = shown ? kDownloadedSprite : m_texture;

  CanvasGroup* fade = imgFade.Get();
  // With no panel left there is no fade, and so the tutorial step tied to its end does not run
  // either.
  if (!fade) co_return;
  // The tween runs over several frames, so reading and writing alpha both go through the Handle
  // and tolerate a group destroyed midway.
  Tweens::Fade([imgFade] { return imgFade ? imgFade->alpha : 0.0f; },
               [imgFade](float a) {
                 if (CanvasGroup* g = imgFade.Get()) g->alpha = a;
               },
               0, kFadeSeconds)
      .SetTarget(*fade)
      .OnComplete([imgFade] {
        const DatabaseManager* db = Master::DataBase.Get();
        // Checked when the fade ends, not when it starts: a player at tutorial stage 7 moves on
        // once the opponent's preview is uncovered.
        if (db && db->userData.IndexProgressTutorial == kFindAnotherStage)
          if (TutorialMainScene* tutorial = TutorialMainScene::THIS.Get()) tutorial->FindAnother();
        // Alpha 0 only hides the group; this lets touches through to what lies beneath it.
        if (CanvasGroup* g = imgFade.Get()) g->blocksRaycasts = false;
      });
}

}  // namespace game
