#pragma once
#include <string>

#include "backend/handlers/RequestContext.hpp"

namespace backend {

// A load event: which document it reads, the reply member for the player's own copy and for another's, and
// whether another player may read it (his record and base are what a raid shows; his roster, capsules and
// campaign are his alone).
struct DocumentLoad {
  const char* document;
  const char* ownMember;
  const char* otherMember;
  bool othersMayRead;
};

// The player's stored documents ("user", "listPlayer", "map", "gacha", "camepangea"), kept as received.
class Documents {
 public:
  // "CHECK_FIRST_LOGIN": {"IdUserGS", "CheckFirstLogin": 1 when a user record is stored, else 0}.
  static Json CheckFirstLogin(RequestContext& context, const Json& request);
  // Loads of "idPlayer" (empty: the own document); a document never saved is refused as NOT_FOUND, another
  // player's private document as FORBIDDEN. Loading another player's user record starts a raid on him on the
  // revenge and tutorial roads (see Raids::StartOnLoad).
  static Json Load(RequestContext& context, const Json& request, const DocumentLoad& load);
  // Saves of the own document held in the attribute named like the document.
  static Json Save(RequestContext& context, const Json& request, const std::string& document);
  // "SAVE_DATA_PUBLIC_USER": the own record, or the raided defender's record written back within bounds.
  static Json SaveUser(RequestContext& context, const Json& request);
  // "UPDATE_DATA_USER": one member of the own user record, by "PATH", set from the text "VAL".
  static Json UpdateField(RequestContext& context, const Json& request);

  // Stores a document after the size check; a user record also sets the player's rank points.
  static void Put(RequestContext& context, const std::string& playerId, const std::string& document,
                  const Json& body);
};

}  // namespace backend
