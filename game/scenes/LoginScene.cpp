/*
 * Builds two sign-in screens in code: the game's login scene and a smaller one for Google sign-in.
 * Both start from BuildScreen, which makes the camera, the canvas and a heading text, and then add
 * panels that share one spot so that one shows at a time. The finished widgets are handed to a
 * controller component on the canvas. In the login scene the clicks are wired here as well, while
 * the Google screen passes its buttons to the controller.
 */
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
#include "game/online/GooglePlusLogin.hpp"

namespace game::LoginScene {

namespace {
// Holds references to objects that live in the scene, so it is a way to return two of them and
// owns neither.
struct Screen {
  GameObject& canvas;
  Text& text;
};
// The camera and the canvas, with a white centred text at the top.
Screen BuildScreen(Engine& engine, const char* textName, const char* text, Vector2 at, Vector2 size, float fontSize) {
  GameObject& camera = engine.CreateGameObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<Camera>();
  GameObject& canvas = UiBuilder::Canvas(engine);
  Text& title = UiBuilder::AddText(canvas.transform(), textName, text, at, size, fontSize);
  title.align = Text::Align::Center;
  title.color = Color::White();
  return {canvas, title};
}
}  // namespace

void Build(Engine& engine) {
  // The title never changes after this, so just the canvas is kept.
  GameObject& canvas = BuildScreen(engine, "Title", "MECHA SQUAD", {0, 240}, {800, 80}, 56).canvas;

  // The sign-in buttons, the loading sign and both problem panels are all centred at (0, -40).
  // This is the one left active; showing another means hiding it first, or they overlap.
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

  // Shown instead of the sign-in when the saved game on this device cannot be opened.
  GameObject& saveProblem = UiBuilder::Element(canvas.transform(), "objSaveProblem", {0, -40}, {900, 320});
  // Left empty because the wording is supplied later through textSaveProblem.
  Text& message = UiBuilder::AddText(saveProblem.transform(), "Message", "", {0, 70}, {880, 160}, 24);
  message.align = Text::Align::Center;
  message.color = Color::White();
  Button& tryAgain =
      UiBuilder::AddButton(saveProblem.transform(), "ButtonTryAgain", "Try again", {-160, -90}, {280, 64});
  Button& startFresh =
      UiBuilder::AddButton(saveProblem.transform(), "ButtonStartFresh", "Start fresh", {160, -90}, {280, 64});
  saveProblem.SetActive(false);

  // Shown when the player's stored records could not be loaded at sign-in.
  GameObject& loadProblem = UiBuilder::Element(canvas.transform(), "objLoadProblem", {0, -40}, {900, 320});
  Text& loadMessage = UiBuilder::AddText(loadProblem.transform(), "Message", "", {0, 70}, {880, 160}, 24);
  loadMessage.align = Text::Align::Center;
  loadMessage.color = Color::White();
  // Carries the same object name and caption as the button of the saved-game panel but runs a
  // different action, RetryLoad, so the two must not be mixed up when searching by name. There is
  // no start-fresh choice here.
  Button& retry = UiBuilder::AddButton(loadProblem.transform(), "ButtonTryAgain", "Try again", {0, -90}, {280, 64});
  loadProblem.SetActive(false);

  CanvasLogin& login = canvas.AddComponent<CanvasLogin>();
  login.objLogin = &buttons;
  login.objLoading = &loading;
  login.objSaveProblem = &saveProblem;
  login.textSaveProblem = &message;
  login.objLoadProblem = &loadProblem;
  login.textLoadProblem = &loadMessage;
  login.webClientId = Settings::GetString("signin.googleWebClientId");
  // Defaults to false, so the fake user has to be asked for explicitly in the settings.
  login.isFakeUser = Settings::GetBool("signin.fakeUser", false);
  // Capturing login by reference binds to the component itself, not to the local name, so the
  // callbacks stay valid after Build returns for as long as the component exists.
  facebook.onClick.AddListener(login, [&login] { login.FacebookConnect_bttn(); });
  google.onClick.AddListener(login, [&login] { login.OnSignIn(); });
  tryAgain.onClick.AddListener(login, [&login] { login.TryAgainSavedGame(); });
  startFresh.onClick.AddListener(login, [&login] { login.StartFreshSavedGame(); });
  retry.onClick.AddListener(login, [&login] { login.RetryLoad(); });
}

void BuildGooglePlusLogin(Engine& engine) {
  // The heading text serves as the status line here: it starts empty and gets a taller box with
  // smaller type than the title.
  const Screen screen = BuildScreen(engine, "Status", "", {0, 160}, {900, 220}, 26);
  GameObject& canvas = screen.canvas;
  Text& status = screen.text;
  GameObject& signIn = UiBuilder::Element(canvas.transform(), "sceneLogin", {0, -120}, {600, 100});
  Button& login =
      UiBuilder::AddButton(signIn.transform(), "ButtonLoginGoogle", "Sign in with Google", {0, 0}, {420, 64});
  GameObject& menu = UiBuilder::Element(canvas.transform(), "sceneMenu", {0, -120}, {600, 100});
  Button& signOut = UiBuilder::AddButton(menu.transform(), "ButtonSignOut", "Sign out", {0, 0}, {420, 64});
  // The screen starts as signed out. Both groups occupy the same place, so the menu has to be off
  // while the sign-in button shows.
  menu.SetActive(false);

  GooglePlusLogin& panel = canvas.AddComponent<GooglePlusLogin>();
  panel.statusText = &status;
  // No click listeners are added in this function; the panel receives the buttons themselves.
  panel.btnLoginGoogle = &login;
  panel.btnSignOut = &signOut;
  panel.sceneLogin = &signIn;
  panel.sceneMenu = &menu;
  // Reads the same setting as the login scene, so one configured value serves both.
  panel.webClientId = Settings::GetString("signin.googleWebClientId");
}

}  // namespace game::LoginScene
