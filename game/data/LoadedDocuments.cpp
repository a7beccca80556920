/*
 * Gates saves with two flags per document, loaded and waiting. ExpectAll closes the gate,
 * AllowSave notes a refused save, and MarkLoaded reopens it and hands that note back once, leaving
 * the caller to send the save.
 */
#include "game/data/LoadedDocuments.hpp"

#include "engine/core/Log.hpp"

namespace game {

void LoadedDocuments::ExpectAll() {
  loaded_.fill(false);
  waiting_.fill(false);
}

bool LoadedDocuments::MarkLoaded(Document document) {
  loaded_[document] = true;
  const bool waited = waiting_[document];
  waiting_[document] = false;
  return waited;
}

void LoadedDocuments::MarkAllLoaded() {
  loaded_.fill(true);
  // Waiting saves are dropped here without being reported, unlike in MarkLoaded.
  waiting_.fill(false);
}

bool LoadedDocuments::AllowSave(Document document) {
  if (loaded_[document]) return true;
  // Warns on the first refusal only, until the waiting flag is cleared.
  if (!waiting_[document])
    Log::Warning("saves: the ", NameOf(document), " document is not loaded yet; its save waits for the load");
  waiting_[document] = true;
  return false;
}

const char* LoadedDocuments::NameOf(Document document) {
  switch (document) {
    case kUser: return "user";
    case kMap: return "map";
    case kGacha: return "gacha";
    case kCampaign: return "camepangea";
    case kRoster: return "listPlayer";
    case kCount: break;
  }
  return "?";
}

}  // namespace game
