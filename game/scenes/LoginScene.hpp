#pragma once

class Engine;

namespace game::LoginScene {
// The login screen: a camera, the two sign-in buttons ("Canvas/objLogin/ButtonFacebook",
// "Canvas/objLogin/ButtonGoogle") and the loading indicator "Canvas/objLoading".
void Build(Engine& engine);
}  // namespace game::LoginScene
