/*
 * Covers the base preview pictures: upload with a local copy, download into an image, and the
 * fallback sprite when there is no picture or no cloud client. The worlds use the embedded
 * backend, so both directions run inside the test. The storage controller comes from the "Login"
 * scene, and backend and analytics must be in place before that scene is loaded. The address test
 * needs no world, because Resolve works on the text alone.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "engine/core/Log.hpp"
#include "engine/render/PngCodec.hpp"
#include "engine/services/LocalAnalytics.hpp"
#include "engine/services/Services.hpp"
#include "engine/services/backend/BackendClient.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/online/FirebaseStorageController.hpp"
#include "game/scenes/SceneRegistry.hpp"
#include "tests/support/TestWorld.hpp"

using namespace game;

TEST(Preview, TheOwnPreviewIsUploadedAndKeptAndAnOpponentsPreviewDownloads) {
  TestWorld world;
  world.UseEmbeddedBackend();
  SceneRegistry::RegisterAll(world.engine());
  world.LoadScene("Login");
  world.Step(3);
  BackendClient::AuthResult auth;
  // The callback writes into auth by reference during the steps below, so auth must stay alive
  // until then.
  Services::Backend().AuthenticateDevice([&](const BackendClient::AuthResult& r) { auth = r; });
  world.Step(3);
  ASSERT_TRUE(auth.ok) << auth.error;
  DatabaseManager& db = *Master::DataBase.Get();
  // The preview is stored under the player's id, so the id has to be set before the upload. The
  // kept file is looked for as that id plus ".bytes".
  db.userData.userId = auth.userId;
  // Width and height differ and are small, so the width of 8 identifies this picture after the
  // download.
  Texture2D picture(8, 4);
  picture.Fill({200, 40, 40, 255});
  db.bytes = PngCodec::Encode(picture);
  FirebaseStorageController* storage = FirebaseStorageController::THIS.Get();
  ASSERT_NE(storage, nullptr);

  storage->Button_Upload();
  world.Step(10);
  std::ifstream kept(world.dataDir() / (auth.userId + ".bytes"), std::ios::binary);
  // The empty braces make the end-of-stream iterator, so the whole file is read, and binary mode
  // keeps the bytes unchanged for the comparison.
  EXPECT_EQ(std::vector<std::uint8_t>((std::istreambuf_iterator<char>(kept)), {}), db.bytes)
      << "a copy in the data folder";

  GameObject& canvas = UiBuilder::Canvas(world.engine(), "PreviewCanvas");
  Image& image = UiBuilder::AddImage(canvas.transform(), "Preview", Color::White(), {0, 0}, {50, 50});
  CanvasGroup& fade = canvas.AddComponent<CanvasGroup>();
  storage->Button_Download_Bytes(auth.userId, &image, &fade);
  world.StepSeconds(1);
  EXPECT_EQ(image.sprite, FirebaseStorageController::kDownloadedSprite);
  EXPECT_EQ(storage->downloadTexture.width(), 8);

  Image& other = UiBuilder::AddImage(canvas.transform(), "Other", Color::White(), {0, 0}, {50, 50});
  // Nothing was uploaded under this id. The download must still finish and leave a usable sprite
  // instead of an empty image.
  storage->Button_Download_Bytes("bbbbbbbbbbbbbbbbbbbbbbbb", &other, &fade);
  world.StepSeconds(1);
  EXPECT_EQ(other.sprite, storage->m_texture) << "no preview stored: the fallback";
}

TEST(PreviewAddress, FullAddressesNameTheirServiceAndAnyOtherLocationIsAPathInTheDefaultOne) {
  struct Case {
    const char* location;
    const char* service;
    const char* path;
  };
  // With a known scheme the split is at the first slash after the host, and later slashes stay in
  // the path: "previews/abc.bytes". Without such a slash the path is empty. An unknown scheme such
  // as ftp is not split at all, and the whole text becomes a path with no service.
  const Case cases[] = {
      {"gs://mechasquad/abc.bytes", "gs://mechasquad", "abc.bytes"},
      {"https://files.example.org/previews/abc.bytes", "https://files.example.org", "previews/abc.bytes"},
      {"http://host", "http://host", ""},
      {"abc.bytes", "", "abc.bytes"},
      {"ftp://host/abc.bytes", "", "ftp://host/abc.bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.location);
    const FirebaseStorageController::Address address = FirebaseStorageController::Resolve(c.location);
    EXPECT_EQ(address.service, c.service);
    EXPECT_EQ(address.path, c.path);
  }
}

TEST(Preview, AnUnavailableCloudClientIsLoggedAndEveryPreviewShowsTheFallback) {
  TestWorld world;
  world.UseEmbeddedBackend();
  auto analytics = std::make_shared<LocalAnalytics>(world.dataDir() / "analytics.jsonl");
  // Set before the scene is loaded, because the controller checks the client once the scene
  // starts.
  analytics->SetAvailable(false);
  Services::SetAnalytics(analytics);
  // The capture is shared by the whole process, so older text is cleared here and capturing is
  // switched off at the end.
  Log::SetCapture(true);
  Log::ClearCaptured();
  SceneRegistry::RegisterAll(world.engine());
  world.LoadScene("Login");
  world.Step(3);
  FirebaseStorageController* storage = FirebaseStorageController::THIS.Get();
  ASSERT_NE(storage, nullptr);
  EXPECT_EQ(storage->dependencyStatus, DependencyStatus::Unavailable);
  EXPECT_NE(Log::Captured().find("storage: could not resolve"), std::string::npos);

  GameObject& canvas = UiBuilder::Canvas(world.engine(), "PreviewCanvas");
  Image& image = UiBuilder::AddImage(canvas.transform(), "Preview", Color::White(), {0, 0}, {50, 50});
  CanvasGroup& fade = canvas.AddComponent<CanvasGroup>();
  // Set to true first, so that the false below shows the download released the input even though
  // it failed.
  fade.blocksRaycasts = true;
  storage->Button_Download_Bytes("aaaaaaaaaaaaaaaaaaaaaaaa", &image, &fade);
  world.StepSeconds(1);
  EXPECT_EQ(image.sprite, storage->m_texture);
  EXPECT_FLOAT_EQ(fade.alpha, 0) << "the find-match flow goes on";
  EXPECT_FALSE(fade.blocksRaycasts);
  // A flag left set would mean that the failed download still counts as running.
  EXPECT_FALSE(storage->operationInProgress);
  Log::SetCapture(false);
}
