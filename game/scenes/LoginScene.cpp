#include "game/scenes/LoginScene.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Settings.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/frame/LoadingCircle.hpp"
#include "game/online/CanvasLogin.hpp"

namespace game::LoginScene {

void Build(Engine& engine) {
  GameObject& camera = engine.CreateGameObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<Camera>();

  GameObject& canvas = UiBuilder::Canvas(engine);
  Text& title = UiBuilder::AddText(canvas.transform(), "Title", "MECHA SQUAD", {0, 240}, {800, 80}, 56);
  title.align = Text::Align::Center;
  title.color = Color::White();

  GameObject& buttons = UiBuilder::Element(canvas.transform(), "objLogin", {0, -40}, {600, 200});
  Button& facebook = UiBuilder::AddButton(buttons.transform(), "ButtonFacebook", "Sign in with Facebook",
                                          {0, 50}, {420, 64});
  Button& google =
      UiBuilder::AddButton(buttons.transform(), "ButtonGoogle", "Sign in with Google", {0, -50}, {420, 64});

  GameObject& loading = UiBuilder::Element(canvas.transform(), "objLoading", {0, -40}, {300, 80});
  UiBuilder::AddText(loading.transform(), "Text", "Loading...", {0, 0}, {300, 40}, 28).align =
      Text::Align::Center;
  UiBuilder::AddImage(loading.transform(), "Spinner", Color::White(), {0, -60}, {32, 32})
      .gameObject()
      .AddComponent<LoadingCircle>();
  loading.SetActive(false);

  CanvasLogin& login = canvas.AddComponent<CanvasLogin>();
  login.objLogin = &buttons;
  login.objLoading = &loading;
  login.webClientId = Settings::GetString("signin.googleWebClientId");
  login.isFakeUser = Settings::GetBool("signin.fakeUser", false);
  facebook.onClick.AddListener(login, [&login] { login.FacebookConnect_bttn(); });
  google.onClick.AddListener(login, [&login] { login.OnSignIn(); });
}

}  // namespace game::LoginScene
