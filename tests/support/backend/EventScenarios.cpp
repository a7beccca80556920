// The event table: main path, errors and access rules of every request, run in both modes.
// The league table is tests/fixtures/backend/raid_rules.json: league 0 (points below 1000) pays
// 100 gold, 10 gems, 50 nano chips; a battle's pickups add at most 50, 5 and 20.
#include "tests/support/backend/EventTable.hpp"

namespace testing_backend {
namespace {

// Joins plain text instead of using the JSON library, so a scenario can send broken or very deep
// input exactly as written. `attributes` is a list of members without outer braces, and nothing in
// it is escaped.
std::string Ev(const std::string& key, const std::string& attributes = "") {
  return std::string(R"({"@type":"LogEventRequest","eventKey":")") + key + "\"" +
         (attributes.empty() ? "" : std::string(",") + attributes) + "}";
}
// As a pattern, the default "{}" accepts any object as scriptData, because extra members are
// ignored. It therefore means success, not empty data; a "=" in front makes the comparison exact.
std::string Ok(const std::string& data = "{}") {
  return std::string(R"({"scriptData":)") + data + "}";
}
// The code must be equal, while other members beside it in the reply are ignored.
std::string Err(const std::string& code) {
  return std::string(R"({"error":{"error":")") + code + R"("}})";
}

// The declared members the tests do not vary: a user save holds them all.
const std::string kRestOfUser =
    R"("StonsMap":0,"IndexSelectedTeamManager":0,"TimeCheckRegen":"","numberCampaignUnlocked":0,)"
    R"("DailyDealTime":"","DailyRewardTime":"","IndexDailyGet":0,"LevelRepairShop":0,"LevelTeleport":0,)"
    R"("LevelNetMinerShop":0,"LevelChipMakerShop":0,"TimeGetMakerShop":"","LevelCryptoBankShop":0,)"
    R"("TimeGetCryptoBankShop":"","ObjLevelUpHave":[],"isUnlockThemes":[],"listBuyCapsults":[],)"
    R"("listDailyDeals":[],"currentQuest":[],"slotEquip":[],"ChipHp":0,"ChipDamage":0,"ChipJump":0,)"
    R"("NumberGachaSpeedupFree":0})";

// Builds a full user record in a fixed member order, which matters because several scenarios
// compare the loaded record exactly. An id such as "$A" stays in the text until the runner fills
// it in. The defaults of 1000 coins, 50 gems and 300 chips are the starting amounts for the raid
// limits worked out further down.
std::string User(const std::string& id, const std::string& name, int points, int coins = 1000, int gems = 50,
                 int chips = 300, int streak = 0) {
  // kRestOfUser has to come last: it brings the closing brace of the record.
  return std::string(R"({"userName":")") + name + R"(","userId":")" + id +
         R"(","upLoadId":null,"userPoint":)" + std::to_string(points) +
         R"(,"successfullRaids":0,"successfulDefenses":0,"failRaids":0,"failDefenses":0,)" +
         R"("userWinStreak":)" + std::to_string(streak) + R"(,"typeMap":1,"typeBoss":2,"Gems":)" +
         std::to_string(gems) + R"(,"Coins":)" + std::to_string(coins) + R"(,"NanoChips":)" +
         std::to_string(chips) +
         R"(,"TimeGetMinerShop":"1/15/2027 9:00:00 AM","isUnlockBoss":[0,-1,-1,-1,-1,-1,-1],"IndexProgressTutorial":9,)"
         R"("LevelPlayer":3,"CurrentExpPlayer":40,)" + kRestOfUser;
}

// Saved and compared as a whole; the partial checks look for its Width of 40 and Height of 20.
const std::string kMap =
    R"({"Width":40,"Height":20,"ListTiles":[{"typeTile":1,"lv":0,"nR":0,"cPX":1,"cPY":1}],"currentStons":3})";
// The fractions 12.5 and 37.5 have exact binary forms, so saving and loading them cannot fail the
// exact comparison through rounding.
const std::string kRoster =
    R"({"SortType":1,"IsHigh":true,"TimeRepairShop":"1/2/2027 10:00:00 AM","listCharacterTeam":[{"Index":0,)"
    R"("ObjectId":7,"PlayerID":"1","IndexOfChooseManager":0,"Level":3,"Star":1,"CurrentExp":12.5,)"
    R"("CurrentHealth":37.5,"SlotChipsCharacters":[-1,-1,-1,-1]}]})";
// Holds a running slot, so it differs visibly from the empty list another player tries to store in
// its place.
const std::string kGacha =
    R"({"SlotGachaRunning":[{"TransmissionType":2,"TimeComplete":"1/15/2027 9:00:00 AM","IsRunning":true,)"
    R"("IsLost":false,"NumberSlot":0,"IdFirebaseMessages":12345}]})";
// 0.75 is exact in binary as well, and starCollectedCampaigns is the member that a later step
// tries to save by its own path.
const std::string kCampaign =
    R"({"listMissionCampaigns":[{"isClearCampaign":true,"isPassTime":false,"isPassDame":true,)"
    R"("timePassCampaign":120,"dameCanLost":0.75}],"starCollectedCampaigns":[2,0,0,0]})";
// The push scenario expects a message with any other body it tries to be refused, so this text has
// to stay equal to the one the backend accepts.
const std::string kPushBody = "Your base had been attacked, time to fight back";

// A whole step that expects success. The record's userId must be the actor's own: another scenario
// expects FORBIDDEN for a record naming someone else, even when idPlayer is empty.
EventStep SaveUser(const std::string& actor, const std::string& record, const std::string& idPlayer = "") {
  return {
      actor,
      Ev("SAVE_DATA_PUBLIC_USER", std::string(R"("user":)") + record + R"(,"idPlayer":")" + idPlayer + "\""),
      Ok()};
}
// Besides storing a document this makes the player raidable, since the matching scenarios expect
// nobody without a map to be offered.
EventStep SaveMap(const std::string& actor) {
  return {actor, Ev("SAVE_DATA_PUBLIC_MAP", std::string(R"("map":)") + kMap), Ok()};
}
// With an empty id the scenarios expect the record under DataCurrentUser, and with another
// player's id under DataOtherUser.
std::string LoadUser(const std::string& idPlayer = "") {
  return Ev("LOAD_DATA_PUBLIC_USER", std::string(R"("idPlayer":")") + idPlayer + R"(","PATH":"user")");
}
// The same event as SaveUser, but aimed at a defender. It returns the request alone, so a scenario
// can choose the sender and the expected error, and the record may hold just a few members.
std::string WriteBack(const std::string& defender, const std::string& record) {
  return Ev("SAVE_DATA_PUBLIC_USER",
            std::string(R"("user":)") + record + R"(,"idPlayer":")" + defender + "\"");
}
// Takes the lower bound first, although the request writes rankMax first. Both go out as bare
// numbers; the quoted form, expected to be refused, is written by hand in its scenario.
std::string FindMatch(int rankMin, int rankMax) {
  return Ev("QUERY_FINDMATCH", std::string(R"("rankMax":)") + std::to_string(rankMax) + R"(,"rankMin":)" +
                                   std::to_string(rankMin));
}
// The value travels as a string even for numeric fields: "250" is sent and the stored Coins are
// expected to be the number 250.
std::string Update(const std::string& path, const std::string& value, const std::string& idPlayer = "") {
  return Ev("UPDATE_DATA_USER", std::string(R"("IDPLAYER":")") + idPlayer + R"(","PATH":")" + path +
                                    R"(","VAL":")" + value + "\"");
}
// `infor` is inserted as JSON, not as a quoted text; "{}" is a record that gives no figures.
std::string AttackRecord(const std::string& defender, const std::string& infor) {
  return Ev("SET_LIST_ATTACK_PLAYER", std::string(R"("IDPLAYER":")") + defender + R"(","INFOR":)" + infor);
}
// Returns the request alone, since most uses expect a refusal and the same text can be right or
// wrong depending on the sender's raid.
std::string Push(const std::string& to, const std::string& title, const std::string& body = kPushBody) {
  return Ev("FCM_SEND_MESSENGER",
            std::string(R"("title":")") + title + R"(","body":")" + body + R"(","idPlayer":")" + to + "\"");
}
// `member` names the field that carries the identity token: accessToken for Facebook, code for
// Google. With switchIfPossible false, an account that belongs to another player is expected to
// give an error instead of moving the session there.
std::string Connect(const std::string& type, const std::string& member, const std::string& token,
                    bool switchIfPossible = true) {
  return std::string(R"({"@type":")") + type + R"(",")" + member + R"(":")" + token +
         R"(","doNotLinkToCurrentPlayer":false,"switchIfPossible":)" + (switchIfPossible ? "true" : "false") +
         "}";
}
// Neither argument is escaped, so names with path parts and data that is not base64 reach the
// backend unchanged.
std::string Upload(const std::string& fileName, const std::string& data) {
  return std::string(R"({"@type":"UploadFileRequest","fileName":")") + fileName + R"(","data":")" + data +
         R"("})";
}
// A preview is stored under its owner's id, so "$A.bytes" asks for A's.
std::string Download(const std::string& fileName) {
  return std::string(R"({"@type":"DownloadFileRequest","fileName":")") + fileName + R"("})";
}
// `after` is a text placed as a bare number, which lets a captured name such as "$M1" stand here
// until the runner replaces it with the message id.
std::string Messages(const std::string& after = "0") {
  return std::string(R"({"@type":"ServerMessagesRequest","after":)") + after + "}";
}
// The code can be varied to ask for an unknown board; the entry count is fixed.
std::string Leaderboard(const std::string& code = "HIGHSCORE_LEADERBOARD") {
  return std::string(R"({"@type":"LeaderboardDataRequest","leaderboardShortCode":")") + code +
         R"(","entryCount":100})";
}

// Each scenario saves what it needs and runs with three new players, so none relies on another's
// records. Within a scenario the order is part of the test, as a step often depends on a match or
// save before it. The matching scenarios also assume a store without other raidable players, who
// could be offered instead.
std::vector<EventScenario> Build() {
  std::vector<EventScenario> table;

  // The expression allows no leading zeros in the month, day or hour: "1/15/2027 9:05:00 AM"
  // passes and "01/15/2027 09:05:00 AM" does not. Its closing $ stands before a quote, so the
  // runner does not take it for a name. Both a missing and a made-up session are expected to be
  // refused, even for something as harmless as the time.
  table.push_back(
      {"ServerTimeInTheFixedForm",
       {
           {"A", Ev("GET_TIME_SERVER"),
            Ok(R"({"Time":"~^(1[0-2]|[1-9])/([1-9]|[12][0-9]|3[01])/[0-9]{4} (1[0-2]|[1-9]):[0-5][0-9]:[0-5][0-9] (AM|PM)$"})")},
           {"-", Ev("GET_TIME_SERVER"), Err("NOT_AUTHENTICATED")},
           {"?", Ev("GET_TIME_SERVER"), Err("NOT_AUTHENTICATED")},
       }});

  // The flag turns to 1 once the user record is stored. B saves a map alone and must still get 0,
  // so the presence of some other document is not enough.
  table.push_back({"FirstLoginIsOneOnlyWithAStoredUserRecord",
                   {
                       {"A", Ev("CHECK_FIRST_LOGIN"), Ok(R"({"IdUserGS":"$A","CheckFirstLogin":0})")},
                       SaveUser("A", User("$A", "Ann", 100), "$A"),
                       {"A", Ev("CHECK_FIRST_LOGIN"), Ok(R"({"IdUserGS":"$A","CheckFirstLogin":1})")},
                       SaveMap("B"),
                       {"B", Ev("CHECK_FIRST_LOGIN"), Ok(R"({"IdUserGS":"$B","CheckFirstLogin":0})")},
                   }});

  // The loads come first, to show that a missing document gives NOT_FOUND, and again after the
  // saves, where "=" demands the same members in the same order. The last step names a part of the
  // campaign in PATH and is expected to fail, because a campaign is saved whole.
  table.push_back(
      {"DocumentsAreStoredAsReceived",
       {
           {"A", LoadUser(), Err("NOT_FOUND")},
           {"A", Ev("LOAD_DATA_PUBLIC_LISTPLAYER", R"("PATH":"listPlayer")"), Err("NOT_FOUND")},
           {"A", Ev("LOAD_DATA_PUBLIC_MAP", R"("idPlayer":"","PATH":"map")"), Err("NOT_FOUND")},
           {"A", Ev("LOAD_DATA_PUBLIC_GACHA", R"("idPlayer":"","PATH":"gacha")"), Err("NOT_FOUND")},
           {"A", Ev("LOAD_DATA_PUBLIC_CAMEPANGEA", R"("idPlayer":"","PATH":"camepangea","NUMBER":-1)"),
            Err("NOT_FOUND")},
           SaveUser("A", User("$A", "Ann", 100), "$A"),
           {"A",
            Ev("SAVE_DATA_PUBLIC_LISTPLAYER", std::string(R"("listPlayer":)") + kRoster + R"(,"element":"")"),
            Ok()},
           SaveMap("A"),
           {"A", Ev("SAVE_DATA_PUBLIC_GACHA", std::string(R"("gacha":)") + kGacha + R"(,"idPlayer":"$A")"),
            Ok()},
           {"A",
            Ev("SAVE_DATA_PUBLIC_CAMEPANGEA",
               std::string(R"("camepangea":)") + kCampaign + R"(,"PATH":"camepangea","VAL":"")"),
            Ok()},
           {"A", LoadUser(),
            std::string("=") + Ok(std::string(R"({"DataCurrentUser":)") + User("$A", "Ann", 100) + "}")},
           {"A", Ev("LOAD_DATA_PUBLIC_LISTPLAYER", R"("PATH":"listPlayer")"),
            std::string("=") + Ok(std::string(R"({"DataListPlayer":)") + kRoster + "}")},
           {"A", Ev("LOAD_DATA_PUBLIC_MAP", R"("idPlayer":"","PATH":"map")"),
            std::string("=") + Ok(std::string(R"({"DataCurrentMap":)") + kMap + "}")},
           {"A", Ev("LOAD_DATA_PUBLIC_GACHA", R"("idPlayer":"","PATH":"gacha")"),
            std::string("=") + Ok(std::string(R"({"DataCurrentGacha":)") + kGacha + "}")},
           {"A", Ev("LOAD_DATA_PUBLIC_CAMEPANGEA", R"("idPlayer":"","PATH":"camepangea","NUMBER":-1)"),
            std::string("=") + Ok(std::string(R"({"DataCamepangea":)") + kCampaign + "}")},
           {"A",
            Ev("SAVE_DATA_PUBLIC_CAMEPANGEA",
               R"("camepangea":{},"PATH":"camepangea.starCollectedCampaigns")"),
            Err("BAD_REQUEST")},
       }});

  // A record or map asked for by another player's id comes back under a DataOther name. An id of
  // 24 hexadecimal digits that belongs to nobody gives NOT_FOUND, while a text not in that form
  // gives BAD_REQUEST. B counts as online because the runner has just signed him in.
  table.push_back({"OtherPlayersDocumentsAreReadable",
                   {
                       SaveUser("B", User("$B", "Bo", 300)),
                       SaveMap("B"),
                       {"A", LoadUser("$B"), Ok(R"({"DataOtherUser":{"userId":"$B","userPoint":300}})")},
                       {"A", Ev("LOAD_DATA_PUBLIC_MAP", R"("idPlayer":"$B","PATH":"map")"),
                        Ok(R"({"DataOtherMap":{"Width":40,"Height":20}})")},
                       {"A", LoadUser("0123456789abcdef01234567"), Err("NOT_FOUND")},
                       {"A", LoadUser("not-a-player"), Err("BAD_REQUEST")},
                       {"A", Ev("CHECK_ONLINE", R"("IDPLAYER":"$B")"), Ok(R"({"CHECK_ONLINE":1})")},
                   }});

  // His roster, capsules and campaign are his alone, stored or not.
  table.push_back(
      {"OtherPlayersPrivateDocumentsAreForbidden",
       {
           {"B", Ev("SAVE_DATA_PUBLIC_LISTPLAYER", std::string(R"("listPlayer":)") + kRoster + R"(,"element":"")"),
            Ok()},
           {"B", Ev("SAVE_DATA_PUBLIC_GACHA", std::string(R"("gacha":)") + kGacha + R"(,"idPlayer":"$B")"), Ok()},
           {"B",
            Ev("SAVE_DATA_PUBLIC_CAMEPANGEA",
               std::string(R"("camepangea":)") + kCampaign + R"(,"PATH":"camepangea","VAL":"")"),
            Ok()},
           {"A", Ev("LOAD_DATA_PUBLIC_LISTPLAYER", R"("PATH":"listPlayer","idPlayer":"$B")"), Err("FORBIDDEN")},
           {"A", Ev("LOAD_DATA_PUBLIC_GACHA", R"("idPlayer":"$B","PATH":"gacha")"), Err("FORBIDDEN")},
           {"A", Ev("LOAD_DATA_PUBLIC_CAMEPANGEA", R"("idPlayer":"$B","PATH":"camepangea","NUMBER":-1)"),
            Err("FORBIDDEN")},
           {"A", Ev("LOAD_DATA_PUBLIC_GACHA", R"("idPlayer":"$C","PATH":"gacha")"), Err("FORBIDDEN")},
           {"B", Ev("LOAD_DATA_PUBLIC_GACHA", R"("idPlayer":"$B","PATH":"gacha")"),
            std::string("=") + Ok(std::string(R"({"DataCurrentGacha":)") + kGacha + "}")},
       }});

  // Hostile input is refused before it is built, and the service goes on serving.
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  // Moderate nesting must still be accepted: with the request and the map around them, these forty
  // lists reach a depth of 42. The load by B at the end then shows that this map was stored after
  // the many refusals before it.
  const std::string nested40 = std::string(40, '[') + std::string(40, ']');
  table.push_back(
      {"HostileInputIsRefusedAndTheServiceGoesOn",
       {
           SaveMap("A"),
           {"A", Ev("SAVE_DATA_PUBLIC_MAP", std::string(R"("map":{"Width":40,"deep":)") + deep + "}"),
            Err("BAD_REQUEST")},
           {"A", Ev("SAVE_DATA_PUBLIC_USER", std::string(R"("idPlayer":"","user":)") + deep), Err("BAD_REQUEST")},
           {"-", std::string(R"({"@type":"DeviceAuthenticationRequest","deviceId":)") + deep + "}",
            Err("BAD_REQUEST")},
           {"A", Ev("GET_TIME_SERVER", std::string(R"("pad":)") + std::string(100000, '{')), Err("BAD_REQUEST")},
           {"A", Ev("GET_TIME_SERVER", R"("pad":"[[[[ {{{{ \" ]]]] \\")"), Ok(R"({"Time":"*"})")},
           {"A", Ev(std::string(1 << 20, 'K')), Err("UNKNOWN_REQUEST")},
           {"A", Ev("SAVE_DATA_PUBLIC_MAP", std::string(R"("map":{"Width":40,"name":")") + std::string(3 << 20, 'x') + "\"}"),
            Err("TOO_LARGE")},
           {"A", Ev("SAVE_DATA_PUBLIC_MAP", std::string(R"("map":{"Width":1)") + std::string(1 << 20, '0') + "}"),
            Err("BAD_REQUEST")},
           {"A", Ev("SAVE_DATA_PUBLIC_MAP", [] {
              // A lambda called on the spot lets a loop build this argument inside the initializer
              // list.
              std::string list = R"("map":{"ListTiles":[0)";
              // With the first zero this makes 1,000,001 elements in about 2 MB of text: shallow
              // and valid JSON that is expected to be refused for its size alone.
              for (int i = 0; i < 1000000; ++i) list += ",0";
              // Closes the list and the map; Ev adds the brace of the request itself.
              return list + "]}";
            }()),
            Err("TOO_LARGE")},
           {"A", Ev("QUERY_FINDMATCH", R"("rankMin":0,"rankMax":1e400)"), Err("BAD_REQUEST")},
           {"A", Ev("QUERY_FINDMATCH", R"("rankMin":0,"rankMax":18446744073709551615)"), Err("BAD_REQUEST")},
           {"A", Ev("QUERY_FINDMATCH", R"("rankMin":-99999999999999999999999,"rankMax":400)"), Err("BAD_REQUEST")},
           {"A", Ev("SAVE_DATA_PUBLIC_USER", R"("idPlayer":"","user":{"Coins":18446744073709551615})"),
            Err("BAD_REQUEST")},
           {"A", Ev("SAVE_DATA_PUBLIC_USER", R"("idPlayer":"","user":{"Coins":1e30})"), Err("BAD_REQUEST")},
           {"A", Ev("SAVE_DATA_PUBLIC_MAP", std::string(R"("map":{"Width":40,"nested":)") + nested40 + "}"), Ok()},
           {"A", Ev("GET_TIME_SERVER"), Ok(R"({"Time":"*"})")},
           {"B", Ev("LOAD_DATA_PUBLIC_MAP", R"("idPlayer":"$A","PATH":"map")"),
            Ok(R"({"DataOtherMap":{"Width":40,"nested":"*"}})")},
       }});

  // A tries four ways in: B's id on a capsule save, a write-back without a raid, a single-field
  // update with B's id, and a save as his own of a record whose userId is B's. The loads by B then
  // prove that nothing changed: his coins are still 1000, not the 0 that was sent, and his
  // capsules are exactly those he saved.
  table.push_back(
      {"NobodyWritesAnotherPlayersDocuments",
       {
           SaveUser("B", User("$B", "Bo", 300)),
           {"B", Ev("SAVE_DATA_PUBLIC_GACHA", std::string(R"("gacha":)") + kGacha + R"(,"idPlayer":"$B")"),
            Ok()},
           {"A", Ev("SAVE_DATA_PUBLIC_GACHA", R"("gacha":{"SlotGachaRunning":[]},"idPlayer":"$B")"),
            Err("FORBIDDEN")},
           {"A", WriteBack("$B", User("$B", "Bo", 300, 0)), Err("FORBIDDEN")},
           {"A", Update("user.Coins", "5", "$B"), Err("FORBIDDEN")},
           {"A",
            Ev("SAVE_DATA_PUBLIC_USER",
               std::string(R"("user":)") + User("$B", "Bo", 300, 0) + R"(,"idPlayer":"")"),
            Err("FORBIDDEN")},
           {"B", LoadUser(), Ok(R"({"DataCurrentUser":{"Coins":1000}})")},
           {"B", Ev("LOAD_DATA_PUBLIC_GACHA", R"("idPlayer":"","PATH":"gacha")"),
            std::string("=") + Ok(std::string(R"({"DataCurrentGacha":)") + kGacha + "}")},
       }});

  // Valid documents are stored first, so that the exact loads at the end can show no refused save
  // touched them. The refusals cover a record sent as a string, a text, fraction or oversized
  // number for Coins (99999999999 is beyond a signed 32-bit integer), a number in place of a list,
  // a missing record, a list in place of a map, and a request cut off in the middle. A map with
  // 300,000 characters of filler is refused as TOO_LARGE, a different error from malformed input.
  table.push_back(
      {"MalformedAndOversizedDocumentsKeepTheStoredOne",
       {
           SaveUser("A", User("$A", "Ann", 100)),
           SaveMap("A"),
           {"A", Ev("SAVE_DATA_PUBLIC_USER", R"("user":"{\"Coins\":5}","idPlayer":"")"), Err("BAD_REQUEST")},
           {"A", Ev("SAVE_DATA_PUBLIC_USER", R"("user":{"Coins":"lots"},"idPlayer":"")"), Err("BAD_REQUEST")},
           {"A", Ev("SAVE_DATA_PUBLIC_USER", R"("user":{"Coins":1.5},"idPlayer":"")"), Err("BAD_REQUEST")},
           {"A", Ev("SAVE_DATA_PUBLIC_USER", R"("user":{"Coins":99999999999},"idPlayer":"")"),
            Err("BAD_REQUEST")},
           {"A", Ev("SAVE_DATA_PUBLIC_USER", R"("user":{"isUnlockBoss":5},"idPlayer":"")"),
            Err("BAD_REQUEST")},
           {"A", Ev("SAVE_DATA_PUBLIC_USER", R"("idPlayer":"")"), Err("BAD_REQUEST")},
           {"A", Ev("SAVE_DATA_PUBLIC_MAP", R"("map":[1,2])"), Err("BAD_REQUEST")},
           {"A",
            Ev("SAVE_DATA_PUBLIC_MAP",
               std::string(R"("map":{"Width":40,"blob":")") + std::string(300000, 'x') + "\"}"),
            Err("TOO_LARGE")},
           {"A", R"({"@type":"LogEventRequest","eventKey":"SAVE_DATA_PUBLIC_MAP","map":{"Width":)",
            Err("BAD_REQUEST")},
           {"A", LoadUser(),
            std::string("=") + Ok(std::string(R"({"DataCurrentUser":)") + User("$A", "Ann", 100) + "}")},
           {"A", Ev("LOAD_DATA_PUBLIC_MAP", R"("idPlayer":"","PATH":"map")"),
            std::string("=") + Ok(std::string(R"({"DataCurrentMap":)") + kMap + "}")},
       }});

  // An update needs a stored record, hence the NOT_FOUND at the start. The prefix is part of the
  // accepted path: user.Coins works and userData.Coins does not, while DailyRewardTime is taken
  // under userData. Points and tutorial progress are refused, and the last load shows them still
  // at 100 and 9. Numbers must be whole texts: "-1" is accepted, "12abc" and an empty text are
  // not.
  table.push_back(
      {"SingleFieldUpdatesTakeOnlyTheGamesPaths",
       {
           {"B", Update("user.Gems", "5"), Err("NOT_FOUND")},
           SaveUser("A", User("$A", "Ann", 100)),
           {"A", Update("user.Coins", "250"), Ok()},
           {"A", Update("user.TimeGetMinerShop", "1/16/2027 8:00:00 AM"), Ok()},
           {"A", Update("userData.DailyRewardTime", "1/15/2027 8:00:00 AM"), Ok()},
           {"A", Update("user.LevelTeleport", "3"), Ok()},
           {"A", Update("user.IndexSelectedTeamManager", "-1"), Ok()},
           {"A", Update("user.userPoint", "99999"), Err("FORBIDDEN")},
           {"A", Update("user.IndexProgressTutorial", "9"), Err("FORBIDDEN")},
           {"A", Update("userData.Coins", "1"), Err("FORBIDDEN")},
           {"A", Update("user.Coins", "12abc"), Err("BAD_REQUEST")},
           {"A", Update("user.Coins", ""), Err("BAD_REQUEST")},
           {"A", Ev("UPDATE_DATA_USER", R"("IDPLAYER":"","PATH":"user.typeMap","VAL":3)"),
            Err("BAD_REQUEST")},
           {"A", LoadUser(),
            Ok(R"({"DataCurrentUser":{"Coins":250,"TimeGetMinerShop":"1/16/2027 8:00:00 AM",)"
               R"("DailyRewardTime":"1/15/2027 8:00:00 AM","LevelTeleport":3,"IndexSelectedTeamManager":-1,)"
               R"("userPoint":100,"IndexProgressTutorial":9}})")},
       }});

  // All three players have points between 0 and 420, yet B is the one possible answer: A is the
  // searcher himself and C has no map. Saving a map for C would leave two candidates and make the
  // expected reply uncertain.
  table.push_back({"FindMatchPicksAnEligiblePlayerInTheWindow",
                   {
                       SaveUser("A", User("$A", "Ann", 120)),
                       SaveMap("A"),
                       SaveUser("B", User("$B", "Bo", 300)),
                       SaveMap("B"),
                       SaveUser("C", User("$C", "Cat", 200)),  // no base: never an opponent
                       {"A", FindMatch(0, 420), Ok(R"({"DataUserQuery":{"userId":"$B","userPoint":300}})")},
                       {"A", Ev("QUERY_FINDMATCH", R"("rankMax":"420","rankMin":"0")"), Err("BAD_REQUEST")},
                   }});

  // Every window here holds nobody but the searcher, so the nearest player by points is expected.
  // From A at 100, C is 1900 away and B 4900, so C is chosen. From C at 2000, A is 1900 away and B
  // 3000, so it is A. From B at 5000, C is 3000 away and A 4900, so it is C.
  table.push_back({"FindMatchWidensToTheNearestPlayer",
                   {
                       SaveUser("A", User("$A", "Ann", 100)),
                       SaveMap("A"),
                       SaveUser("B", User("$B", "Bo", 5000)),
                       SaveMap("B"),
                       SaveUser("C", User("$C", "Cat", 2000)),
                       SaveMap("C"),
                       {"A", FindMatch(0, 400), Ok(R"({"DataUserQuery":{"userId":"$C"}})")},
                       {"C", FindMatch(1700, 2300), Ok(R"({"DataUserQuery":{"userId":"$A"}})")},
                       {"B", FindMatch(4700, 5300), Ok(R"({"DataUserQuery":{"userId":"$C"}})")},
                   }});

  // The first search finds A alone in the store. B then gets a record with points inside the
  // window but no map, and the second search must still fail: widening does not bring in a player
  // without a base.
  table.push_back({"FindMatchWithNobodyToRaid",
                   {
                       SaveUser("A", User("$A", "Ann", 100)),
                       SaveMap("A"),
                       {"A", FindMatch(0, 400), Err("NO_MATCH")},
                       SaveUser("B", User("$B", "Bo", 100)),
                       {"A", FindMatch(0, 400), Err("NO_MATCH")},
                   }});

  // One raid can take at most 100 + 50 coins, 10 + 5 gems and 50 + 20 chips, so the lowest
  // accepted values are 850, 35 and 230; the refused 849, 34 and 229 are each one too low. A gain
  // in coins, points of 99 or 163, and two defences from one raid are refused as well. Sending the
  // accepted result twice must leave 850 coins and one lost defence, so the loss is counted once
  // per raid. The changed name and level are accepted in the request but must not be stored.
  table.push_back(
      {"RaidWriteBackIsBoundedAndNotAnOverwrite",
       {
           SaveUser("B", User("$B", "Bo", 100, 1000, 50, 300)),
           SaveMap("B"),
           {"A", FindMatch(0, 400), Ok(R"({"DataUserQuery":{"userId":"$B"}})")},
           {"A", WriteBack("$B", User("$B", "Bo", 100, 849, 50, 300)), Err("FORBIDDEN")},
           {"A", WriteBack("$B", User("$B", "Bo", 100, 1000, 34, 300)), Err("FORBIDDEN")},
           {"A", WriteBack("$B", User("$B", "Bo", 100, 1000, 50, 229)), Err("FORBIDDEN")},
           {"A", WriteBack("$B", User("$B", "Bo", 100, 1001, 50, 300)), Err("FORBIDDEN")},
           {"A", WriteBack("$B", User("$B", "Bo", 99)), Err("FORBIDDEN")},
           {"A", WriteBack("$B", User("$B", "Bo", 163)), Err("FORBIDDEN")},
           {"A", WriteBack("$B", R"({"successfulDefenses":1,"failDefenses":1})"), Err("FORBIDDEN")},
           {"A", WriteBack("$B", R"({"failDefenses":2})"), Err("FORBIDDEN")},
           {"A", WriteBack("$B", R"({"Coins":"850"})"), Err("BAD_REQUEST")},
           {"A", WriteBack("$A", User("$A", "Ann", 100)), Ok()},  // his own record, not a write-back
           {"B", LoadUser(),
            std::string("=") +
                Ok(std::string(R"({"DataCurrentUser":)") + User("$B", "Bo", 100, 1000, 50, 300) + "}")},
           // At the win the record goes back with the lost defence, after the results with the currencies
           // too.
           {"A", WriteBack("$B", R"({"userName":"Hacked","failDefenses":1,"LevelPlayer":99,"Coins":1000})"),
            Ok()},
           {"A", WriteBack("$B", R"({"failDefenses":1,"Coins":850,"Gems":35,"NanoChips":230})"), Ok()},
           {"A", WriteBack("$B", R"({"failDefenses":1,"Coins":850,"Gems":35,"NanoChips":230})"), Ok()},
           {"B", LoadUser(),
            Ok(R"({"DataCurrentUser":{"userName":"Bo","LevelPlayer":3,"userPoint":100,"successfulDefenses":0,)"
               R"("failDefenses":1,"Coins":850,"Gems":35,"NanoChips":230}})")},
       }});

  // The write-back carries a total, but what counts is its difference from the record at the start
  // of the raid. B had 1000 coins then and A reports 850, a loss of 150. B has meanwhile set his
  // coins to 2000, so 2000 - 150 = 1850 is expected; storing the reported total would wipe out his
  // own change.
  table.push_back({"RaidWriteBackAddsToWhatTheDefenderDidMeanwhile",
                   {
                       SaveUser("B", User("$B", "Bo", 100, 1000)),
                       SaveMap("B"),
                       {"A", FindMatch(0, 400), Ok(R"({"DataUserQuery":{"userId":"$B"}})")},
                       {"B", Update("user.Coins", "2000"), Ok()},
                       {"A", WriteBack("$B", User("$B", "Bo", 100, 850)), Ok()},
                       {"B", LoadUser(), Ok(R"({"DataCurrentUser":{"Coins":1850}})")},
                   }});

  // The defender goes from 100 to 162 points for a successful defence, the highest gain accepted
  // here, as 163 is refused in the write-back scenario. C then searches from 130 to 190, a window
  // that holds 162 but not the old 100, which shows that matching uses the updated points.
  table.push_back({"ALostRaidGivesTheDefenderPoints",
                   {
                       SaveUser("B", User("$B", "Bo", 100)),
                       SaveMap("B"),
                       {"A", FindMatch(0, 400), Ok(R"({"DataUserQuery":{"userId":"$B"}})")},
                       {"A", WriteBack("$B", R"({"userPoint":162,"successfulDefenses":1})"), Ok()},
                       {"B", LoadUser(),
                        Ok(R"({"DataCurrentUser":{"userPoint":162,"successfulDefenses":1,"Coins":1000}})")},
                       {"C", FindMatch(130, 190), Ok(R"({"DataUserQuery":{"userId":"$B","userPoint":162}})")},
                   }});

  // A raider has one current raid, and starting another replaces it. A is matched with B, then
  // loads C from his revenge list, so his write-back to B is refused from then on and the one to C
  // is accepted. B loads C too, but C never raided B, so that load starts nothing. Loading B's map
  // in between must not change A's raid either. The final counts, 1 for C and 0 for B, confirm
  // where the result went.
  table.push_back({"AWriteBackNeedsTheRaidersCurrentRaid",
                   {
                       // C raids A, so C stands in A's revenge list.
                       SaveUser("A", User("$A", "Ann", 120)),
                       SaveMap("A"),
                       SaveUser("C", User("$C", "Cat", 5000)),
                       SaveMap("C"),
                       {"C", FindMatch(4700, 5300), Ok(R"({"DataUserQuery":{"userId":"$A"}})")},
                       {"C", AttackRecord("$A", "{}"), Ok()},
                       SaveUser("B", User("$B", "Bo", 100)),
                       SaveMap("B"),
                       {"B", WriteBack("$C", R"({"failDefenses":1})"), Err("FORBIDDEN")},
                       {"A", FindMatch(0, 400), Ok(R"({"DataUserQuery":{"userId":"$B"}})")},
                       {"A", LoadUser("$C"), Ok(R"({"DataOtherUser":{"userId":"$C"}})")},  // a revenge
                       {"A", WriteBack("$B", R"({"failDefenses":1})"), Err("FORBIDDEN")},
                       // Loading a player who is not in the revenge list shows him and starts nothing.
                       {"A", LoadUser("$B"), Ok(R"({"DataOtherUser":{"userId":"$B"}})")},
                       {"A", WriteBack("$B", R"({"failDefenses":1})"), Err("FORBIDDEN")},
                       {"B", LoadUser("$C"), Ok(R"({"DataOtherUser":{"userId":"$C"}})")},
                       {"B", WriteBack("$C", R"({"failDefenses":1})"), Err("FORBIDDEN")},
                       {"A", Ev("LOAD_DATA_PUBLIC_MAP", R"("idPlayer":"$B","PATH":"map")"),
                        Ok(R"({"DataOtherMap":"*"})")},
                       {"A", WriteBack("$C", R"({"failDefenses":1})"), Ok()},
                       {"C", LoadUser(), Ok(R"({"DataCurrentUser":{"failDefenses":1}})")},
                       {"B", LoadUser(), Ok(R"({"DataCurrentUser":{"failDefenses":0}})")},
                   }});

  // A match allows one record, so the second is refused until A is matched again, while malformed
  // records do not use the match up. The stored entry names the sender, not the idAttack and name
  // he sent. Figures are held to their limits: 999999 gold becomes 150, -5 chips become 0, 99
  // points become 65, and 3 gems stay as they are. The list is expected with the newest entry
  // first, so the empty record stands before the detailed one. Another player's list cannot be
  // read.
  table.push_back(
      {"AttackRecordsNameTheRaiderAndAreBounded",
       {
           SaveUser("A", User("$A", "Ann", 120)),
           SaveUser("B", User("$B", "Bo", 100)),
           SaveMap("B"),
           {"A", AttackRecord("$B", "{}"), Err("FORBIDDEN")},
           {"A", FindMatch(0, 400), Ok(R"({"DataUserQuery":{"userId":"$B"}})")},
           {"A", AttackRecord("$B", R"({"goldLost":"5"})"), Err("BAD_REQUEST")},
           {"A", Ev("SET_LIST_ATTACK_PLAYER", R"("IDPLAYER":"$B")"), Err("BAD_REQUEST")},
           {"A",
            AttackRecord("$B", R"({"idAttack":"$C","name":"Mallory","goldLost":999999,"gemsLost":3,)"
                               R"("chipsLost":-5,"pointLost":99,"rankPoint":100})"),
            Ok()},
           {"A", AttackRecord("$B", "{}"), Err("FORBIDDEN")},
           {"A", AttackRecord("$C", "{}"), Err("FORBIDDEN")},
           {"A", FindMatch(0, 400), Ok(R"({"DataUserQuery":{"userId":"$B"}})")},
           {"A", AttackRecord("$B", "{}"), Ok()},
           {"B", Ev("GET_LIST_ATTACK_PLAYER", R"("PATH":"","IDPLAYER":"")"),
            std::string("=") +
                Ok(R"({"DataCurrentUser":{"idPlayer":"$B","listAttackPlayer":[)"
                   R"({"idAttack":"$A","name":"Ann","goldLost":0,"gemsLost":0,"chipsLost":0,"pointLost":0,"rankPoint":0},)"
                   R"({"idAttack":"$A","name":"Ann","goldLost":150,"gemsLost":3,"chipsLost":0,"pointLost":65,"rankPoint":100}]}})")},
           {"C", Ev("GET_LIST_ATTACK_PLAYER", R"("PATH":"","IDPLAYER":"")"),
            std::string("=") + Ok(R"({"DataCurrentUser":{"idPlayer":"$C","listAttackPlayer":[]}})")},
           {"A", Ev("GET_LIST_ATTACK_PLAYER", R"("PATH":"","IDPLAYER":"$B")"), Err("FORBIDDEN")},
       }});

  // A push needs a current raid on its receiver and one of the fixed texts; a changed title or
  // body is refused. Those refusals do not use up the chance to send, but one accepted push does,
  // so a second title for the same raid fails. B's message id is captured as M1, and asking for
  // messages after it must give an empty list. A's own list stays empty, showing that the sender
  // gets no copy.
  table.push_back(
      {"PushGoesOnlyToTheRaidedDefender",
       {
           {"B", R"({"@type":"PushRegistrationRequest","deviceOS":"APNS","pushId":"t"})", Err("BAD_REQUEST")},
           {"B", R"({"@type":"PushRegistrationRequest","deviceOS":"FCM","pushId":"fcm-token-of-bo"})",
            R"({"registrationId":"*"})"},
           SaveUser("B", User("$B", "Bo", 100)),
           SaveMap("B"),
           {"A", Push("$B", "Fail Defenses."), Err("FORBIDDEN")},
           {"A", FindMatch(0, 400), Ok(R"({"DataUserQuery":{"userId":"$B"}})")},
           {"A", Push("$B", "You lost everything"), Err("FORBIDDEN")},
           {"A", Push("$B", "Fail Defenses.", "send gems to Ann"), Err("FORBIDDEN")},
           {"A", Push("$C", "Fail Defenses."), Err("FORBIDDEN")},
           {"A", Push("$B", "Fail Defenses."), Ok()},
           {"A", Push("$B", "Successful Defense."), Err("FORBIDDEN")},
           {"B", Messages(),
            std::string(R"({"messages":[{"messageId":"@M1","@type":"PushMessage","title":"Fail Defenses.",)"
                        R"("body":")") +
                kPushBody + R"(","from":"$A"}]})"},
           {"B", Messages("$M1"), R"({"messages":[]})"},
           {"A", Messages(), R"({"messages":[]})"},
       }});

  // The file name must be the uploader's id with ".bytes"; another id or a path in front is
  // refused. UP is captured from the upload reply and must come back in the completion message.
  // The oversized text has 1048576 / 3 * 4 + 8 = 1398108 characters, which decode to 1048581
  // bytes, five more than 1 MiB. The last download shows that the refused uploads left the first
  // preview in place.
  table.push_back(
      {"PreviewsAreWrittenByTheirOwner",
       {
           {"A", Upload("$A.bytes", "iVBORw0KGgo="), R"({"uploadId":"@UP"})"},
           {"A", Messages(),
            R"({"messages":[{"messageId":"*","@type":"UploadCompleteMessage","uploadId":"$UP"}]})"},
           {"B", Download("$A.bytes"), R"({"fileName":"$A.bytes","data":"iVBORw0KGgo="})"},
           {"A", Upload("$B.bytes", "iVBORw0KGgo="), Err("FORBIDDEN")},
           {"A", Upload("../$A.bytes", "iVBORw0KGgo="), Err("FORBIDDEN")},
           {"B", Download("$C.bytes"), Err("NOT_FOUND")},
           {"B", Download("../../etc/passwd"), Err("BAD_REQUEST")},
           {"A", Upload("$A.bytes", "not base64!"), Err("BAD_REQUEST")},
           {"A", Upload("$A.bytes", std::string((1 << 20) / 3 * 4 + 8, 'A')), Err("TOO_LARGE")},
           {"B", Download("$A.bytes"), R"({"data":"iVBORw0KGgo="})"},
       }});

  // B is online through the runner's sign-in alone, without having stored anything. The other two
  // ids separate an unknown player from a malformed id.
  table.push_back(
      {"OnlineCheck",
       {
           {"A", Ev("CHECK_ONLINE", R"("IDPLAYER":"$B")"), Ok(R"({"CHECK_ONLINE":1})")},
           {"A", Ev("CHECK_ONLINE", R"("IDPLAYER":"0123456789abcdef01234567")"), Err("NOT_FOUND")},
           {"A", Ev("CHECK_ONLINE", R"("IDPLAYER":"zz")"), Err("BAD_REQUEST")},
       }});

  // A submits 99999 but must appear with the 300 points of his record, so a score cannot be raised
  // by the request. C has submitted nothing and is ranked after those who have: 1 on an empty
  // board, 3 once there are two entries. The image list keeps the order of the ids asked for and
  // gives an empty text for C. An image of 262145 characters is one above 256 KiB and is refused.
  // When A's record rises to 700, his next submission puts him ahead of B's 500.
  table.push_back({"LeaderboardTakesThePointsOfTheStoredRecord",
                   {
                       SaveUser("A", User("$A", "Ann", 300)),
                       SaveUser("B", User("$B", "Bo", 500)),
                       {"C", Ev("GET_RANK_LEADERBOARD"), Ok(R"({"MyRank":1})")},
                       {"A", Ev("SUBMIT_SCORE", R"("SCORE":"99999","URL_IMAGE":"aW1nQQ==")"), Ok()},
                       {"B", Ev("SUBMIT_SCORE", R"("SCORE":"500","URL_IMAGE":"aW1nQg==")"), Ok()},
                       {"C", Ev("GET_RANK_LEADERBOARD"), Ok(R"({"MyRank":3})")},
                       {"A", Ev("GET_RANK_LEADERBOARD"), Ok(R"({"MyRank":2})")},
                       {"B", Ev("GET_RANK_LEADERBOARD"), Ok(R"({"MyRank":1})")},
                       {"C", Leaderboard(),
                        R"(={"leaderboardShortCode":"HIGHSCORE_LEADERBOARD","data":[)"
                        R"({"rank":1,"userName":"Bo","userId":"$B","SCORE":500,"URL_IMAGE":"aW1nQg=="},)"
                        R"({"rank":2,"userName":"Ann","userId":"$A","SCORE":300,"URL_IMAGE":"aW1nQQ=="}]})"},
                       {"C", Ev("GET_IMAGES", R"("LIST_USERID":"$B/$A/$C/")"),
                        Ok(R"({"ListUrlImageUser":["aW1nQg==","aW1nQQ==",""]})")},
                       {"C", Leaderboard("OTHER_BOARD"), Err("NOT_FOUND")},
                       {"A",
                        Ev("SUBMIT_SCORE", std::string(R"("SCORE":"1","URL_IMAGE":")") +
                                               std::string((256 << 10) + 1, 'Q') + "\""),
                        Err("TOO_LARGE")},
                       SaveUser("A", User("$A", "Ann", 700)),
                       {"A", Ev("SUBMIT_SCORE", R"("SCORE":"700","URL_IMAGE":"aW1nQQ==")"), Ok()},
                       {"A", Ev("GET_RANK_LEADERBOARD"), Ok(R"({"MyRank":1})")},
                       {"B", Ev("GET_RANK_LEADERBOARD"), Ok(R"({"MyRank":2})")},
                   }});

  // An empty name, one of blanks, one of 65 characters and one with a control character are
  // refused, and each must leave "Neo" in place. The record saved afterwards says "Ann", yet the
  // leaderboard is expected to show "Neo": the chosen display name goes before the userName in the
  // record.
  table.push_back(
      {"DisplayNames",
       {
           {"A", Ev("CHANGE_DISPLAY_NAME", R"("NEWNAME":"Neo")"), Ok()},
           {"A", Ev("CHANGE_DISPLAY_NAME", R"("NEWNAME":"")"), Err("BAD_REQUEST")},
           {"A", Ev("CHANGE_DISPLAY_NAME", R"("NEWNAME":"   ")"), Err("BAD_REQUEST")},
           {"A", Ev("CHANGE_DISPLAY_NAME", std::string(R"("NEWNAME":")") + std::string(65, 'n') + "\""),
            Err("BAD_REQUEST")},
           {"A", Ev("CHANGE_DISPLAY_NAME", R"("NEWNAME":"a\u0001b")"), Err("BAD_REQUEST")},
           SaveUser("A", User("$A", "Ann", 300)),
           {"A", Ev("SUBMIT_SCORE", R"("SCORE":"300","URL_IMAGE":"")"), Ok()},
           {"A", Leaderboard(), R"({"data":[{"userName":"Neo","userId":"$A"}]})"},
       }});

  // Linking an account twice to the same player changes nothing. When B signs in with A's account
  // his session moves, and the runner then makes $B equal to A's id. A token is good for its own
  // provider only, so the Facebook token is refused in a Google request, just like the expired,
  // the forged and the unreadable one. GG_A is not linked to anyone before its step, so using it
  // without a session makes a new player. The step with FB_X comes last because it moves C to a
  // new player and changes $C.
  table.push_back(
      {"IdentityConnects",
       {
           {"A", Connect("FacebookConnectRequest", "accessToken", "$FB_A"),
            R"({"authToken":"*","userId":"$A","displayName":"Ann Fb","newPlayer":false})"},
           {"A", Connect("FacebookConnectRequest", "accessToken", "$FB_A"),
            R"({"userId":"$A","newPlayer":false})"},
           // Another device signs in with the same account and moves to its player.
           {"B", Connect("FacebookConnectRequest", "accessToken", "$FB_A"),
            R"({"userId":"$A","newPlayer":false})"},
           {"B", Ev("CHECK_FIRST_LOGIN"), Ok(R"({"IdUserGS":"$A"})")},
           {"C", Connect("FacebookConnectRequest", "accessToken", "$FB_A", false),
            Err("ACCOUNT_ALREADY_LINKED")},
           {"C", Connect("GooglePlusConnectRequest", "code", "$FB_A"), Err("NOT_AUTHENTICATED")},
           {"C", Connect("GooglePlusConnectRequest", "code", "$GG_EXPIRED"), Err("NOT_AUTHENTICATED")},
           {"C", Connect("GooglePlusConnectRequest", "code", "$GG_FORGED"), Err("NOT_AUTHENTICATED")},
           {"C", Connect("GooglePlusConnectRequest", "code", "garbage"), Err("NOT_AUTHENTICATED")},
           {"C", Connect("GooglePlusConnectRequest", "code", "$GG_C"),
            R"({"userId":"$C","displayName":"Cat G","newPlayer":false})"},
           {"-", Connect("GooglePlusConnectRequest", "code", "$GG_C"),
            R"({"userId":"$C","newPlayer":false})"},
           {"-", Connect("GooglePlusConnectRequest", "code", "$GG_A"), R"({"userId":"*","newPlayer":true})"},
           {"C", Connect("FacebookConnectRequest", "accessToken", "$FB_B"),
            R"({"userId":"$C","newPlayer":false})"},
           // He already has a Facebook account: a second one makes its own player.
           {"C", Connect("FacebookConnectRequest", "accessToken", "$FB_X"),
            R"({"newPlayer":true,"displayName":"Other"})"},
       }});

  // A known device id leads back to its player: DEV_A is the id with which the runner signed in A,
  // so the reply must carry A's id and newPlayer false. An id that is missing or too short is
  // refused before it can create a player.
  table.push_back(
      {"DeviceSignIn",
       {
           {"-", R"({"@type":"DeviceAuthenticationRequest","deviceId":"short","deviceOS":"test"})",
            Err("BAD_REQUEST")},
           {"-", R"({"@type":"DeviceAuthenticationRequest","deviceOS":"test"})", Err("BAD_REQUEST")},
           {"-", R"({"@type":"DeviceAuthenticationRequest","deviceId":"$DEV_A","deviceOS":"test"})",
            R"({"authToken":"*","userId":"$A","newPlayer":false})"},
       }});

  // A store receipt grants once, whoever sends it; a retry of the same claim is that claim.
  table.push_back(
      {"AReceiptIsGrantedOnceAcrossPlayers",
       {
           {"A", Ev("CLAIM_RECEIPT", R"("RECEIPT":"local-aa","PRODUCT":"viriruri_3","CLAIM":"c1")"), Ok(R"({"Granted":1})")},
           {"A", Ev("CLAIM_RECEIPT", R"("RECEIPT":"local-aa","PRODUCT":"viriruri_3","CLAIM":"c1")"), Ok(R"({"Granted":1})")},
           {"A", Ev("CLAIM_RECEIPT", R"("RECEIPT":"local-aa","PRODUCT":"viriruri_3","CLAIM":"c2")"), Ok(R"({"Granted":0})")},
           {"B", Ev("CLAIM_RECEIPT", R"("RECEIPT":"local-aa","PRODUCT":"viriruri_3","CLAIM":"c1")"), Ok(R"({"Granted":0})")},
           {"B", Ev("CLAIM_RECEIPT", R"("RECEIPT":"local-bb","PRODUCT":"viriruri_3","CLAIM":"c3")"), Ok(R"({"Granted":1})")},
           {"A", Ev("CLAIM_RECEIPT", R"("RECEIPT":"","PRODUCT":"viriruri_3","CLAIM":"c4")"), Err("BAD_REQUEST")},
           {"A", Ev("CLAIM_RECEIPT", R"("RECEIPT":"local-cc","PRODUCT":"viriruri_3")"), Err("BAD_REQUEST")},
           {"-", Ev("CLAIM_RECEIPT", R"("RECEIPT":"local-dd","PRODUCT":"viriruri_3","CLAIM":"c5")"),
            Err("NOT_AUTHENTICATED")},
       }});

  // A well-formed request with a type or event key nobody handles gives UNKNOWN_REQUEST. One
  // without its type or event key, a text that is not JSON, and JSON that is not an object give
  // BAD_REQUEST. The last two steps are well formed but have no session, and are refused for that.
  table.push_back({"UnknownAndMalformedRequests",
                   {
                       {"A", Ev("NO_SUCH_EVENT"), Err("UNKNOWN_REQUEST")},
                       {"A", R"({"@type":"NoSuchRequest"})", Err("UNKNOWN_REQUEST")},
                       {"A", R"({"@type":"LogEventRequest"})", Err("BAD_REQUEST")},
                       {"A", R"({"eventKey":"GET_TIME_SERVER"})", Err("BAD_REQUEST")},
                       {"A", "not json", Err("BAD_REQUEST")},
                       {"A", "[]", Err("BAD_REQUEST")},
                       {"-", R"({"@type":"PushRegistrationRequest","deviceOS":"FCM","pushId":"t"})",
                        Err("NOT_AUTHENTICATED")},
                       {"-", Leaderboard(), Err("NOT_AUTHENTICATED")},
                   }});

  return table;
}

}  // namespace

const std::vector<EventScenario>& EventScenarios() {
  // Built on the first call and kept until the program ends, so the megabyte-long texts are made
  // once and references to scenarios stay valid.
  static const std::vector<EventScenario> table = Build();
  return table;
}

}  // namespace testing_backend
