/*
 * Answers how long a named clip lasts, from a JSON table that the first lookup loads into a
 * default and a map.
 */
#include "engine/audio/ClipLengths.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/JsonReading.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"

void ClipLengths::Load() {
  // Set before reading, so a missing or malformed file is tried and logged once, not at each
  // lookup.
  loaded_ = true;
  std::optional<std::string> text = Resources::LoadText(path_);
  if (!text) {
    Log::Warning("clips: no ", path_, "; every clip lasts ", defaultLength_, " s");
    return;
  }
  nlohmann::json doc = JsonReading::ParseOrDiscard<nlohmann::json>(*text, JsonReading::kMaxAssetBytes);
  if (!doc.is_object()) {
    Log::Error("clips: ", path_, " is not a JSON object");
    return;
  }
  // The default has to be above 0, or the built-in one stays; a listed clip may last 0 s. A listed
  // length that is negative or no number is logged and left out, so that clip gets the default.
  if (auto d = doc.find("defaultLength"); d != doc.end() && d->is_number() && d->get<float>() > 0)
    defaultLength_ = d->get<float>();
  if (auto clips = doc.find("clips"); clips != doc.end() && clips->is_object()) {
    for (const auto& [name, length] : clips->items()) {
      if (length.is_number() && length.get<float>() >= 0)
        lengths_[name] = length.get<float>();
      else
        Log::Error("clips: ", path_, ": bad length for '", name, "'");
    }
  }
}

float ClipLengths::LengthOf(std::string_view name) {
  if (!loaded_) Load();
  auto it = lengths_.find(name);
  return it == lengths_.end() ? defaultLength_ : it->second;
}

bool ClipLengths::Lists(std::string_view name) {
  if (!loaded_) Load();
  return lengths_.find(name) != lengths_.end();
}
