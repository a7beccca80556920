/*
 * Tests the camera's conversion between screen and world, and the component that moves the camera
 * after its targets. Each test builds a fresh world with one tagged main camera, sets positions by
 * hand, steps the world and reads back where the camera ended up. The follow tests cover limits,
 * weighted targets, the lead ahead of a moving target, and shakes. A change to a target or a
 * setting shows in the camera's position only after a step.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/FollowCamera2D.hpp"
#include "engine/render/RenderSystem.hpp"
#include "tests/support/TestWorld.hpp"

namespace {
// The pointers do not own anything: the camera and its object belong to the engine inside world
// and live as long as it does.
struct CameraWorld {
  TestWorld world;
  GameObject* cameraObject;
  Camera* camera;
  CameraWorld() {
    RenderSystem::Ensure(world.engine());
    cameraObject = &world.engine().CreateGameObject("Main Camera");
    // The tag is what lets Camera::main() find this camera.
    cameraObject->SetTag("MainCamera");
    camera = &cameraObject->AddComponent<Camera>();
  }
};
}  // namespace

TEST(Camera, ScreenToWorldAndBack) {
  CameraWorld w;
  w.cameraObject->transform().SetPosition({10, 4});
  w.camera->orthographicSize = 5;  // 10 high, 16/9 of that wide
  EXPECT_EQ(Camera::main(), w.camera);
  struct Case {
    Vector2 screen;
    Vector2 world;
  };
  // The screen is 1280 by 720 with its origin at the bottom left, so 10 units of height make 72
  // pixels a unit. For {960, 540}, 180 pixels above the middle is 180 / 72 = 2.5 units, giving y =
  // 6.5.
  const Case cases[] = {
      {{640, 360}, {10, 4}},
      {{0, 0}, {10 - 5 * 16.0f / 9, -1}},
      {{1280, 720}, {10 + 5 * 16.0f / 9, 9}},
      {{960, 540}, {10 + 2.5f * 16.0f / 9, 6.5f}},
  };
  for (const Case& c : cases) {
    const Vector2 world = w.camera->ScreenToWorld(c.screen);
    EXPECT_NEAR(world.x, c.world.x, 1e-4f);
    EXPECT_NEAR(world.y, c.world.y, 1e-4f);
    const Vector2 back = w.camera->WorldToScreen(world);
    EXPECT_NEAR(back.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(back.y, c.screen.y, 1e-3f);
  }
}

TEST(FollowCamera, StaysInsideItsBoundaries) {
  CameraWorld w;
  w.camera->orthographicSize = 5;
  FollowCamera2D& follow = w.cameraObject->AddComponent<FollowCamera2D>();
  GameObject& mecha = w.world.engine().CreateGameObject("Mecha");
  follow.AddCameraTarget(mecha);
  // The order is left, top, right, bottom, as the checks in the loop show. The arena is 11.5 high
  // and the view 10, which leaves the camera only 1.5 units of vertical play.
  follow.SetNumericBoundaries(3, 14.5f, 38, 3);
  // The mecha runs and jumps around and far out of the arena.
  for (int frame = 0; frame < 600; ++frame) {
    const float t = frame / 60.0f;
    // Over the 600 frames x runs from -20 to about 60 and y swings between roughly -22 and 38, so
    // the target leaves the arena on all four sides.
    mecha.transform().SetPosition({-20 + t * 8, 8 + 30 * std::sin(t)});
    w.world.Step();
    const Rect view = w.camera->ViewRect();
    ASSERT_GE(view.x, 3 - 1e-4f) << frame;
    ASSERT_LE(view.x + view.width, 38 + 1e-4f) << frame;
    ASSERT_GE(view.y, 3 - 1e-4f) << frame;
    ASSERT_LE(view.y + view.height, 14.5f + 1e-4f) << frame;
  }
  // An arena narrower than the view keeps the view in its middle.
  follow.SetNumericBoundaries(0, 20, 6, 0);
  w.world.Step(3);
  // The view is about 17.8 wide and the arena 6, so both side limits cannot hold. The middle is (0
  // + 6) / 2 = 3.
  EXPECT_NEAR(w.cameraObject->transform().position().x, 3, 1e-4f);
}

TEST(FollowCamera, FollowsWeightedTargetsAndLeadsAheadOfTheMove) {
  CameraWorld w;
  FollowCamera2D& follow = w.cameraObject->AddComponent<FollowCamera2D>();
  // With no smoothing, a single step puts the camera right on its goal, so the exact positions
  // below can be checked.
  follow.horizontalFollowSmoothness = follow.verticalFollowSmoothness = 0;
  follow.forwardFocus = false;
  GameObject& mecha = w.world.engine().CreateGameObject("Mecha");
  GameObject& boss = w.world.engine().CreateGameObject("Boss");
  mecha.transform().SetPosition({0, 0});
  boss.transform().SetPosition({12, 6});
  follow.AddCameraTarget(mecha, 1, 1);
  follow.AddCameraTarget(boss, 0.5f, 1);
  w.world.Step();
  EXPECT_NEAR(w.cameraObject->transform().position().x, 4, 1e-4f);  // (0*1 + 12*0.5) / 1.5
  // Each axis has its own weights: vertically both targets count 1, so y is (0 + 6) / 2 = 3.
  EXPECT_NEAR(w.cameraObject->transform().position().y, 3, 1e-4f);
  // A destroyed target drops out by itself.
  w.world.engine().Destroy(boss);
  w.world.Step(2);
  EXPECT_EQ(follow.targetCount(), 1);
  EXPECT_NEAR(w.cameraObject->transform().position().x, 0, 1e-4f);
  // Running right, the view settles ahead of the mecha.
  follow.forwardFocus = true;
  for (int i = 0; i < 240; ++i) {
    // The mecha covers 20 units in 240 frames, which gives the smoothed lead time to reach its
    // full distance.
    mecha.transform().Translate({5.0f / 60, 0});
    w.world.Step();
  }
  EXPECT_NEAR(w.cameraObject->transform().position().x - mecha.transform().position().x,
              follow.forwardFocusDistance, 0.05f);
}

TEST(FollowCamera, ShakePresetMovesTheCameraAndReturnsIt) {
  CameraWorld w;
  FollowCamera2D& follow = w.cameraObject->AddComponent<FollowCamera2D>();
  w.cameraObject->transform().SetPosition({5, 2});
  w.world.Step();
  ASSERT_GE(FollowCamera2D::ShakePresets().size(), 4u);
  for (const CameraShakePreset& preset : FollowCamera2D::ShakePresets()) {
    SCOPED_TRACE(preset.name);
    follow.Shake(preset.name);
    float furthest = 0;
    // The cap of 120 frames keeps a shake that does not end from hanging the test; the check after
    // the loop then reports it.
    for (int i = 0; i < 120 && follow.isShaking(); ++i) {
      w.world.Step();
      furthest = std::max(furthest, Vector2::Distance(w.cameraObject->transform().position(), {5, 2}));
    }
    EXPECT_FALSE(follow.isShaking());
    EXPECT_GT(furthest, 0.02f);
    // The match is exact because the next preset starts from this spot, and any offset left behind
    // would add up from one shake to the next.
    EXPECT_EQ(w.cameraObject->transform().position(), (Vector2{5, 2}));
  }
  // Presets by index too; an unknown one is logged and does nothing.
  follow.Shake(0);
  EXPECT_TRUE(follow.isShaking());
  // The shake from index 0 has to run out first, or the check below could not tell whether the
  // unknown presets started one.
  w.world.Step(120);
  follow.Shake("NoSuchShake");
  follow.Shake(99);
  EXPECT_FALSE(follow.isShaking());
  EXPECT_NE(Log::Captured().find("no shake preset"), std::string::npos);
}
