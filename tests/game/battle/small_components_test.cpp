/*
 * Runs small components one at a time in a bare engine world and checks what they leave behind on
 * their object, the camera or a text. The fixture makes the camera; each test adds the components
 * it needs, lets frames pass with world.Step or StepSeconds and reads plain fields back. Tests
 * that need a picture call camera->Render themselves, several times within one frame if they like.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/wiring/GameApp.hpp"
#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Touches.hpp"
#include "game/battle/CameraShaker.hpp"
#include "game/battle/CustomImageEffect.hpp"
#include "game/battle/DisableAnimWhenComplete.hpp"
#include "game/battle/DisableAnimator.hpp"
#include "game/battle/DisableParticleOncomplete.hpp"
#include "game/battle/DisableSkeletonWhenComplete.hpp"
#include "game/battle/FpsShow.hpp"
#include "game/battle/HideRenderObject.hpp"
#include "game/battle/MoveCamera.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

// A bare world with the systems and a main camera at the origin.
class SmallComponents : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallSystems(world.engine());
    GameObject& object = world.engine().CreateGameObject("Main Camera");
    object.SetTag("MainCamera");
    camera = &object.AddComponent<Camera>();
    camera->orthographicSize = 6;
    world.Step();
  }
  // Touches is static, so a finger still down at the end of one test would carry over into the
  // next.
  void TearDown() override { Touches::Reset(); }

  // Made hidden, so that its components wake when it is shown, with their fields set.
  GameObject& Effect(const char* name) {
    GameObject& object = world.engine().CreateGameObject(name);
    object.SetActive(false);
    object.AddComponent<Renderer>();
    return object;
  }

  TestWorld world;
  Camera* camera = nullptr;
};

// The checks fall at 0.2, 0.4 and 0.6 s after showing. The 0.3 s animations end between the first
// two and the 0.5 s timer between the last two. The last spark is born by 0.2 s and lives 0.3 s,
// so it is gone at about 0.5 s. The second round shows that every timer starts afresh.
TEST_F(SmallComponents, FinishedEffectsHideThemselvesAndPlayAgainWhenShown) {
  GameObject& timed = Effect("Timed");
  timed.AddComponent<game::DisableAnimator>().timeDisable = 0.5f;
  GameObject& anim = Effect("Anim");
  anim.AddComponent<SkeletonAnimation>().skeletonName = "fx_hit";  // "play" lasts 0.3 s
  anim.AddComponent<game::DisableAnimWhenComplete>().anim = "play";
  GameObject& blast = Effect("Blast");
  blast.AddComponent<SkeletonAnimation>().skeletonName = "fx_hit";
  blast.AddComponent<game::DisableSkeletonWhenComplete>().explosion = "play";
  GameObject& sparks = Effect("Sparks");
  auto& system = sparks.AddComponent<ParticleSystem>();
  // The system does not start by itself, so the particles counted at 0.2 s show that being shown
  // set it off.
  system.playOnStart = false;
  system.looping = false;
  system.duration = 0.2f;
  system.rateOverTime = 50;
  system.startLifetime = 0.3f;
  sparks.AddComponent<game::DisableParticleOncomplete>();

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    for (GameObject* o : {&timed, &anim, &blast, &sparks}) o->SetActive(true);
    world.StepSeconds(0.2f);
    for (GameObject* o : {&timed, &anim, &blast, &sparks}) EXPECT_TRUE(o->activeSelf()) << o->name();
    EXPECT_GT(system.particleCount(), 0);
    world.StepSeconds(0.2f);
    EXPECT_FALSE(anim.activeSelf()) << "its animation completed";
    EXPECT_FALSE(blast.activeSelf());
    EXPECT_TRUE(timed.activeSelf());
    EXPECT_TRUE(sparks.activeSelf()) << "particles still alive";
    world.StepSeconds(0.2f);
    EXPECT_FALSE(timed.activeSelf());
    EXPECT_FALSE(sparks.activeSelf()) << "no particle left";
  }
}

TEST_F(SmallComponents, AnObjectOffScreenIsNotDrawn) {
  GameObject& object = Effect("Far");
  object.AddComponent<game::HideRenderObject>();
  object.SetActive(true);
  auto* look = object.GetComponent<Renderer>();
  world.Step(2);
  EXPECT_TRUE(look->enabled());
  object.transform().SetPosition({100, 0});
  world.Step(2);
  EXPECT_FALSE(look->enabled());
  object.transform().SetPosition({1, 1});
  world.Step(2);
  EXPECT_TRUE(look->enabled()) << "back in view";
}

TEST_F(SmallComponents, APinchZoomsWithinItsBoundsAndOtherFingerCountsDoNothing) {
  camera->gameObject().AddComponent<game::MoveCamera>();
  // The size changes by half the change of the gap between two fingers, against its sign. Moving
  // each by 1 widens the gap from 40 to 42, and 6 becomes 5. Moving each by 20 would give 6 - 20 =
  // -14, which is held at 3; the same way inwards would give 26, held at 10.
  const struct {
    const char* name;
    int fingers;
    float spreadBy;  // each finger moves this far outwards along x
    float size;      // the camera's size afterwards, from 6
  } cases[] = {{"one finger", 1, 10, 6},         {"three fingers", 3, 10, 6}, {"apart: zoom in", 2, 1, 5},
               {"together: zoom out", 2, -1, 7}, {"far apart", 2, 20, 3},     {"far together", 2, -20, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    camera->orthographicSize = 6;
    for (int f = 0; f < c.fingers; ++f) Touches::Down(f, {600.0f + 40 * f, 300});
    // Down and Move fall in separate frames, so the move counts as a change of the gap and not as
    // its start.
    world.Step();
    for (int f = 0; f < c.fingers; ++f)
      Touches::Move(f, {600.0f + 40 * f + (f == 0 ? -c.spreadBy : c.spreadBy), 300});
    world.Step();
    EXPECT_NEAR(camera->orthographicSize, c.size, 1e-4f);
    for (int f = 0; f < c.fingers; ++f) Touches::Up(f, {});
    world.Step(2);
  }
}

TEST_F(SmallComponents, AShakeMovesEachRenderAndPutsTheCameraBack) {
  auto& shaker = camera->gameObject().AddComponent<game::CameraShaker>();
  world.Step();
  ASSERT_EQ(game::CameraShaker::s_Instance, &shaker);
  float offset = 0;
  // The offset has to be sampled inside the render, because the camera is back at its place once
  // Render returns.
  Subscription seen = camera->onPreRender.Subscribe(
      [&](Camera& c) { offset = Vector2::Distance(c.transform().localPosition(), Vector2{}); });
  Texture2D picture(64, 36);
  camera->Render(picture);
  EXPECT_FLOAT_EQ(offset, 0) << "no shake yet";

  game::CameraShaker::Shake(0.5f, 0.05f);
  world.Step();
  camera->Render(picture);
  EXPECT_GT(offset, 0);
  EXPECT_LE(offset, 0.5f + 1e-5f);
  EXPECT_EQ(camera->transform().localPosition(), Vector2{}) << "put back after the render";
  // The world does not step here, so the renders themselves use up the shake time: at 60 frames a
  // second 0.05 s is about three of them.
  for (int i = 0; i < 5; ++i) camera->Render(picture);
  EXPECT_LE(shaker.m_SinceShakeTime, 0);
  camera->Render(picture);
  EXPECT_FLOAT_EQ(offset, 0) << "the shake has run out";
}

TEST_F(SmallComponents, TheImageEffectShadesTheCamerasPictureWhenItHasAMaterial) {
  auto& effect = camera->gameObject().AddComponent<game::CustomImageEffect>();
  world.Step();
  Texture2D picture(32, 18);
  camera->Render(picture);
  const Color32 plain = picture.GetPixel(5, 5);
  // For a whole number 255 - r never equals r, so a skipped effect cannot pass; the untouched
  // channels show that nothing else changed.
  effect.EffectMaterial.shade = [](Color32 c) {
    return Color32{static_cast<std::uint8_t>(255 - c.r), c.g, c.b, c.a};
  };
  camera->Render(picture);
  EXPECT_EQ(picture.GetPixel(5, 5),
            (Color32{static_cast<std::uint8_t>(255 - plain.r), plain.g, plain.b, plain.a}));
  effect.EffectMaterial.shade = nullptr;
  camera->Render(picture);
  EXPECT_EQ(picture.GetPixel(5, 5), plain) << "no material: the picture passes unchanged";
}

TEST_F(SmallComponents, TheFrameRateTextShowsTheSmoothedRateRoundedUp) {
  GameObject& canvas = world.engine().CreateGameObject("Fps");
  auto& text = canvas.AddComponent<Text>();
  auto& fps = canvas.AddComponent<game::FpsShow>();
  fps.fpsText = &text;
  world.Step();
  // The smoothed frame time starts at 0 and takes a tenth of 1/60 s, which is 1/600 s.
  EXPECT_NEAR(fps.fps, 600, 1) << "a tenth of the way to the first frame's time";
  EXPECT_EQ(text.text, std::to_string(static_cast<int>(std::ceil(fps.fps))));
  world.Step(300);
  EXPECT_NEAR(fps.fps, 60, 0.01f);
  // Compared with the rounded field and not with "60", since a rate a hair above 60 is shown as
  // 61.
  EXPECT_EQ(text.text, std::to_string(static_cast<int>(std::ceil(fps.fps))));
}

}  // namespace
