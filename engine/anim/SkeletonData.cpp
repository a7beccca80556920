/*
 * Turns skeleton JSON into shared data and answers lookups by name. Load goes through a cache to
 * Parse, which logs faulty parts and keeps the rest, so callers get an object even from a missing
 * file or broken text. The pose and animation code holds pointers into the bone and animation
 * lists, so these must not change once Parse has returned.
 */
#include "engine/anim/SkeletonData.hpp"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/JsonReading.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"

namespace {
// Shared by every skeleton of the same name, for as long as ClearCache is not called.
std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> cache;

// A missing key and a value of another type both give the fallback, without a log line.
float Number(const nlohmann::json& object, const char* key, float fallback) {
  auto it = object.find(key);
  return it != object.end() && it->is_number() ? it->get<float>() : fallback;
}
}  // namespace

std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& name) {
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::shared_ptr<const SkeletonData> data;
  std::optional<std::string> text;
  // An empty name or one with a slash is not looked up and is handled like a missing file.
  if (!name.empty() && name.find('/') == std::string::npos)
    text = Resources::LoadText("skeletons/" + name + ".json");
  if (text) {
    data = Parse(*text, name);
  } else {
    Log::Error("skeleton '", name, "': no file skeletons/", name, ".json");
    data = Parse("{}", name);
  }
  cache[name] = data;
  return data;
}

// Skeletons in use keep their data through their own pointers; the next Load of a name reads the
// file again.
void SkeletonData::ClearCache() {
  cache.clear();
}

std::shared_ptr<const SkeletonData> SkeletonData::Parse(std::string_view jsonText, std::string name) {
  auto data = std::make_shared<SkeletonData>();
  data->name_ = std::move(name);
  // Added before reading the file, because a new Skeleton starts with this skin name.
  data->skins_.push_back("default");
  nlohmann::json doc = JsonReading::ParseOrDiscard<nlohmann::json>(jsonText, JsonReading::kMaxAssetBytes);
  if (!doc.is_object()) {
    Log::Error("skeleton '", data->name_, "': not a JSON object");
    return data;
  }
  const std::string& who = data->name_;

  if (auto bones = doc.find("bones"); bones != doc.end() && bones->is_array()) {
    for (const auto& b : *bones) {
      if (!b.is_object() || !b.contains("name") || !b["name"].is_string()) {
        Log::Error("skeleton '", who, "': a bone without a name");
        continue;
      }
      BoneData bone;
      bone.name = b["name"].get<std::string>();
      // The first bone of a name wins, which keeps lookups by name unambiguous.
      if (data->FindBone(bone.name) >= 0) {
        Log::Error("skeleton '", who, "': bone '", bone.name, "' twice");
        continue;
      }
      bone.offset = {Number(b, "x", 0), Number(b, "y", 0)};
      if (auto parent = b.find("parent"); parent != b.end() && parent->is_string()) {
        // Searches the bones read so far, so a parent's index is lower than its child's and chains
        // cannot form a circle. A leg listed after its hip at index 0 gets parent 0; listed before
        // it, the leg gets -1 and becomes a root.
        bone.parent = data->FindBone(parent->get<std::string>());
        if (bone.parent < 0)
          Log::Error("skeleton '", who, "': bone '", bone.name, "' names an unknown or later parent");
      }
      data->bones_.push_back(std::move(bone));
    }
  }

  if (auto skins = doc.find("skins"); skins != doc.end() && skins->is_array()) {
    for (const auto& s : *skins)
      if (s.is_string() && !data->HasSkin(s.get<std::string>())) data->skins_.push_back(s.get<std::string>());
  }

  if (auto animations = doc.find("animations"); animations != doc.end() && animations->is_object()) {
    for (const auto& [animName, a] : animations->items()) {
      if (!a.is_object()) {
        Log::Error("skeleton '", who, "': animation '", animName, "' is not an object");
        continue;
      }
      AnimationData anim;
      anim.name = animName;
      anim.duration = Number(a, "duration", 0);
      if (anim.duration < 0) {
        Log::Error("skeleton '", who, "': animation '", animName, "' has a negative duration");
        anim.duration = 0;
      }
      if (auto events = a.find("events"); events != a.end() && events->is_array()) {
        for (const auto& e : *events) {
          if (!e.is_object() || !e.contains("name") || !e["name"].is_string()) {
            Log::Error("skeleton '", who, "': an event of '", animName, "' without a name");
            continue;
          }
          AnimationEvent ev;
          ev.name = e["name"].get<std::string>();
          ev.time = Number(e, "time", 0);
          if (ev.time < 0 || ev.time > anim.duration) {
            Log::Error("skeleton '", who, "': event '", ev.name, "' of '", animName,
                       "' lies outside the animation");
            // Pulled to the nearer end: time 1.4 in an animation of 1 second becomes 1 and fires
            // with the step that reaches the end.
            ev.time = Mathf::Clamp(ev.time, 0, anim.duration);
          }
          if (auto i = e.find("int"); i != e.end() && i->is_number()) ev.intValue = i->get<int>();
          ev.floatValue = Number(e, "float", 0);
          if (auto s = e.find("string"); s != e.end() && s->is_string())
            ev.stringValue = s->get<std::string>();
          anim.events.push_back(std::move(ev));
        }
      }
      // FireEvents stops at the first event past its range and so needs this order. The stable
      // sort lets events of equal time fire in the order of the file.
      std::stable_sort(anim.events.begin(), anim.events.end(),
                       [](const AnimationEvent& x, const AnimationEvent& y) { return x.time < y.time; });
      data->animations_.push_back(std::move(anim));
    }
  }
  return data;
}

// The pointer leads into this object's list, so it is valid only while the data is alive.
const AnimationData* SkeletonData::FindAnimation(std::string_view animationName) const {
  for (const auto& a : animations_)
    if (a.name == animationName) return &a;
  return nullptr;
}

// Also used by Parse on the half-built list, where -1 means not read yet.
int SkeletonData::FindBone(std::string_view boneName) const {
  for (std::size_t i = 0; i < bones_.size(); ++i)
    if (bones_[i].name == boneName) return static_cast<int>(i);
  return -1;
}

bool SkeletonData::HasSkin(std::string_view skinName) const {
  return std::find(skins_.begin(), skins_.end(), skinName) != skins_.end();
}

void SkeletonData::ReportUnknown(std::string_view kind, std::string_view unknownName) const {
  // The kind is part of the key, so a bone and a skin with the same unknown name are each reported
  // once.
  std::string key = std::string(kind) + ":" + std::string(unknownName);
  if (!reported_.insert(key).second) return;
  Log::Warning("skeleton '", name_, "': no ", kind, " named '", unknownName, "'");
}

// One shared instance for all skeletons. Its zero duration makes Advance complete it on the first
// step.
const AnimationData& SkeletonData::Empty() {
  static const AnimationData empty{"<empty>", 0, {}};
  return empty;
}
