#pragma once
#include <array>

namespace game {

// Which of the player's own documents the backend may be given to keep. At the sign-in of a known
// player none is, until its load has succeeded: the records live until then are a new player's, and
// saving one of them would replace his progress. A save asked for meanwhile waits and goes once the
// document is in.
class LoadedDocuments {
 public:
  enum Document { kUser, kMap, kGacha, kCampaign, kRoster, kCount };

  // A known player signs in: nothing of his is loaded yet.
  void ExpectAll();
  // The live copy is the one to keep: loaded, or made for a new player. True when a save of it waits.
  bool MarkLoaded(Document document);
  void MarkAllLoaded();
  bool Loaded(Document document) const { return loaded_[document]; }
  // Whether a save of the document may go now; when not, the save is noted as waiting.
  bool AllowSave(Document document);

  static const char* NameOf(Document document);

 private:
  std::array<bool, kCount> loaded_{true, true, true, true, true};
  std::array<bool, kCount> waiting_{};
};

}  // namespace game
