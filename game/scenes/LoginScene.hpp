#pragma once

class Engine;

namespace game::LoginScene {
// The login screen: a camera, the two sign-in buttons ("Canvas/objLogin/ButtonFacebook",
// "Canvas/objLogin/ButtonGoogle") and the loading indicator "Canvas/objLoading".
void Build(Engine& engine);
// The Google test panel of the scene "GooglePlusLogin": its status text "Canvas/Status", the sign-in
// button "Canvas/sceneLogin/ButtonLoginGoogle" and, once connected, "Canvas/sceneMenu/ButtonSignOut".
void BuildGooglePlusLogin(Engine& engine);
}  // namespace game::LoginScene
