#pragma once
#include <string>

class Engine;

// What a scene shows until its subsystem fills it: a camera, a labelled box and the scene's name.
namespace ScenePlaceholder {
void Build(Engine& engine, const std::string& sceneName);
}
