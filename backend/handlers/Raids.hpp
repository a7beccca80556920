#pragma once
#include <string>

#include "backend/handlers/RequestContext.hpp"

namespace backend {

// A raid lets one player touch another's records. It starts when the raider is given the defender's user
// record (find-match or a revenge load) and lasts the raid window; the raider's next raid replaces it.
// Within it, and only within it, the raider may write back bounded changes to the defender's record, add one
// attack record to his revenge list and send him one push message.
class Raids {
 public:
  // Starts a raid unless the raider has started the hour's most; false then.
  static bool Start(RequestContext& context, const std::string& defender, const Json& defenderRecord);
  // A load of another player's record starts a raid only on the revenge road (he is in the loader's revenge
  // list) and on the tutorial's; any other load only shows the record.
  static void StartOnLoad(RequestContext& context, const std::string& defender, const Json& defenderRecord);
  // The defender's record as the raider's client now holds it; only the changes a raid can make are applied,
  // on top of what is stored now. A change beyond one raid's bounds refuses the whole write; what the bounds
  // across raids (see RaidRules) leave no room for is not taken.
  static Json WriteBack(RequestContext& context, const std::string& defender, const Json& submitted);
  // "SET_LIST_ATTACK_PLAYER": "IDPLAYER" the defender, "INFOR" the attack record (or an empty object).
  static Json AddAttackRecord(RequestContext& context, const Json& request);
  // "GET_LIST_ATTACK_PLAYER": the own revenge list as {"DataCurrentUser":{"idPlayer","listAttackPlayer"}}.
  static Json AttackList(RequestContext& context, const Json& request);
  // "FCM_SEND_MESSENGER": "title", "body", "idPlayer" the defender.
  static Json SendPush(RequestContext& context, const Json& request);
};

}  // namespace backend
