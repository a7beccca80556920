#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/Texture2D.hpp"
#include "game/online/DependencyStatus.hpp"

class CanvasGroup;
class Image;

namespace game {

// The base previews in the cloud file store: one PNG per player, "<userId>.bytes". Uploads the
// player's own after a won verification run, downloads an opponent's for the find-match panel.
class FirebaseStorageController : public Behaviour {
 public:
  static inline Handle<FirebaseStorageController> THIS;
  static constexpr const char* kBucketSetting = "storage.bucket";
  static constexpr const char* kFileSuffix = ".bytes";
  // The sprite name a picture shows once it holds the downloaded preview.
  static constexpr const char* kDownloadedSprite = "downloadTexture";
  static constexpr int kPreviewSide = 50;
  static constexpr float kFadeSeconds = 0.2f;
  static constexpr int kFindAnotherStage = 7;

  std::string MyStorageBucket = "gs://mechasquad/";
  std::string storageLocation;
  std::vector<std::uint8_t> dataToSave;
  Texture2D downloadTexture;
  std::string m_texture = "basePreviewFallback";  // shown when there is no preview
  std::string fileMetadataChangeString;
  bool operationInProgress = false;
  // The cloud client's answer to its start-up check; transfers fail until it is Available.
  DependencyStatus dependencyStatus = DependencyStatus::Unavailable;

  // Where an object address points: "gs://", "http://" and "https://" addresses name their
  // storage service ("scheme://host") and the path in it; any other location is a path in the
  // default service.
  struct Address {
    std::string service;  // empty for the default service
    std::string path;
  };
  static Address Resolve(const std::string& location);

  // Uploads DatabaseManager::bytes as the player's preview, with a copy in the data folder.
  void Button_Upload();
  // Shows userId's preview in img, then fades imgFade out.
  Routine DownloadBytes(std::string userId, Handle<Image> img, Handle<CanvasGroup> imgFade);
  void Button_Download_Bytes(const std::string& userId, Image* img, CanvasGroup* imgFade);

  void Awake() override;
  void OnDestroy() override;

 private:
  Routine Upload(std::string userId);
  void OnDependencies(bool available);
  // The file name of storageLocation in our store, or "" (logged) when it names another service
  // or the store is unavailable.
  std::string StoredName() const;
};

}  // namespace game
