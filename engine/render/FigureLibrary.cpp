/*
 * Loads the figures once on first use and picks the one that draws a given renderer. Reload
 * indexes each figure under all its names, sharing one object between them; For tries the
 * renderer's keys in order through Find and remembers whom it has already reported. The pointers
 * handed out belong to the library, so they must not be kept across a Reload.
 */
#include "engine/render/FigureLibrary.hpp"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/core/Resources.hpp"

FigureLibrary& FigureLibrary::Get() {
  static FigureLibrary library;
  return library;
}

FigureLibrary::FigureLibrary() {
  Reload();
}

void FigureLibrary::Reload() {
  figures_.clear();
  reported_.clear();
  std::error_code error;
  const std::filesystem::path dir = Paths::AssetsDir() / "figures";
  std::vector<std::string> stems;
  for (const auto& entry : std::filesystem::directory_iterator(dir, error))
    if (entry.path().extension() == ".json") stems.push_back(entry.path().stem().string());
  if (error) Log::Error("figures: cannot list ", dir.string(), ": ", error.message());
  std::sort(stems.begin(), stems.end());  // the same figure wins a shared name on every machine
  for (const std::string& stem : stems) {
    const std::optional<std::string> text = Resources::LoadText("figures/" + stem + ".json");
    if (!text) continue;
    std::shared_ptr<const Figure> figure = Figure::Parse(*text, stem);
    if (!figure) continue;
    // emplace keeps the entry already there, so the file that sorts first holds a shared name and
    // the later one is only logged for it.
    for (const std::string& name : figure->names)
      if (!figures_.emplace(name, figure).second)
        Log::Error("figure ", stem, ": the name ", name, " is already drawn by ", figures_[name]->name);
  }
}

const Figure* FigureLibrary::Find(std::string_view name) const {
  if (name.empty()) return nullptr;
  auto it = figures_.find(name);
  return it == figures_.end() ? nullptr : it->second.get();
}

void FigureLibrary::KeysOf(const Renderer& renderer, std::string_view (&keys)[3]) {
  const SkeletonAnimation* skeleton = renderer.gameObject().GetComponent<SkeletonAnimation>();
  // The keys are views into the component, object and renderer, so they are good only while those
  // strings live unchanged.
  keys[0] = skeleton ? std::string_view(skeleton->skeletonName) : std::string_view();
  keys[1] = renderer.gameObject().name();
  keys[2] = renderer.label;
}

const Figure* FigureLibrary::For(const Renderer& renderer) {
  std::string_view keys[3];
  KeysOf(renderer, keys);
  for (std::string_view key : keys)
    if (const Figure* f = Find(key)) return f;
  // Reports are remembered by object name, or by label when that is empty, so many copies of one
  // object log a single warning.
  const std::string_view who = !keys[1].empty() ? keys[1] : keys[2];
  if (reported_.find(who) == reported_.end()) {
    reported_.emplace(who);
    Log::Warning("no figure for '", who, "' (skeleton '", keys[0], "', label '", keys[2],
                 "'): drawn as its labelled box");
  }
  return nullptr;
}
