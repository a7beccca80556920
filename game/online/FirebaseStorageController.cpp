#include "game/online/FirebaseStorageController.hpp"

#include <fstream>
#include <memory>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Settings.hpp"
#include "engine/render/PngCodec.hpp"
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
  bool done = false;
  bool ok = false;
  std::vector<std::uint8_t> bytes;
};

bool WriteCopy(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  const std::filesystem::path path = Paths::SafeJoin(Paths::UserDataDir(), name);
  if (path.empty()) return false;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}
}  // namespace

void FirebaseStorageController::Awake() {
  if (THIS && THIS.Get() != this) {
    engine().Destroy(gameObject());
    return;
  }
  THIS = this;
  engine().DontDestroyOnLoad(gameObject());
  downloadTexture = Texture2D(kPreviewSide, kPreviewSide);
  const std::string bucket = Settings::GetString(kBucketSetting);
  if (!bucket.empty()) MyStorageBucket = "gs://" + bucket + "/";
}

void FirebaseStorageController::OnDestroy() {
  if (THIS.Get() == this) THIS.Reset();
}

void FirebaseStorageController::Button_Upload() {
  const DatabaseManager* db = Master::DataBase.Get();
  if (!db || db->userData.userId.empty()) {
    Log::Error("storage: no signed-in player; the base preview is not uploaded");
    return;
  }
  StartRoutine(Upload(db->userData.userId));
}

Routine FirebaseStorageController::Upload(std::string userId) {
  co_await NextFrame();
  const std::string name = userId + kFileSuffix;
  const DatabaseManager* db = Master::DataBase.Get();
  dataToSave = db ? db->bytes : std::vector<std::uint8_t>{};
  if (dataToSave.empty()) {
    Log::Warning("storage: no base preview was taken; nothing to upload");
    co_return;
  }
  if (!WriteCopy(name, dataToSave))
    Log::Error("storage: cannot keep a copy of ", name, " in the data folder");
  storageLocation = MyStorageBucket + name;
  auto transfer = std::make_shared<Transfer>();
  operationInProgress = true;
  Services::Backend().UploadFile(name, dataToSave, [transfer](const BackendReply& reply) {
    transfer->ok = !reply.HasErrors();
    transfer->done = true;
  });
  // Named, not a temporary: g++ 12 may destroy a temporary of a co_await expression twice,
  // which would release the transfer early.
  const Until transferDone{[transfer] { return transfer->done; }};
  co_await transferDone;
  operationInProgress = false;
  if (!transfer->ok) co_return;  // a failed upload is dropped; the next verified base sends again
  storageLocation.clear();
  dataToSave.clear();
  Log::Info("Finished uploading");
}

void FirebaseStorageController::Button_Download_Bytes(const std::string& userId, Image* img,
                                                      CanvasGroup* imgFade) {
  StartRoutine(DownloadBytes(userId, Handle<Image>(img), Handle<CanvasGroup>(imgFade)));
}

Routine FirebaseStorageController::DownloadBytes(std::string userId, Handle<Image> img,
                                                 Handle<CanvasGroup> imgFade) {
  const std::string name = userId + kFileSuffix;
  storageLocation = MyStorageBucket + name;
  auto transfer = std::make_shared<Transfer>();
  operationInProgress = true;
  Services::Backend().DownloadFile(name, [transfer](bool ok, const std::vector<std::uint8_t>& bytes) {
    transfer->ok = ok;
    transfer->bytes = bytes;
    transfer->done = true;
  });
  // Named, not a temporary: g++ 12 may destroy a temporary of a co_await expression twice,
  // which would release the transfer early.
  const Until transferDone{[transfer] { return transfer->done; }};
  co_await transferDone;
  operationInProgress = false;

  bool shown = false;
  if (transfer->ok && !transfer->bytes.empty()) {
    if (std::optional<Texture2D> picture = PngCodec::Decode(transfer->bytes)) {
      downloadTexture = std::move(*picture);
      shown = true;
    }
  }
  if (Image* picture = img.Get()) picture->sprite = shown ? kDownloadedSprite : m_texture;

  CanvasGroup* fade = imgFade.Get();
  if (!fade) co_return;
  Tweens::Fade([imgFade] { return imgFade ? imgFade->alpha : 0.0f; },
               [imgFade](float a) {
                 if (CanvasGroup* g = imgFade.Get()) g->alpha = a;
               },
               0, kFadeSeconds)
      .SetTarget(*fade)
      .OnComplete([imgFade] {
        const DatabaseManager* db = Master::DataBase.Get();
        if (db && db->userData.IndexProgressTutorial == kFindAnotherStage)
          if (TutorialMainScene* tutorial = TutorialMainScene::THIS.Get()) tutorial->FindAnother();
        if (CanvasGroup* g = imgFade.Get()) g->blocksRaycasts = false;
      });
}

}  // namespace game
