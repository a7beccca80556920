/*
 * Reads and writes the players' JSON documents, deciding first whether the named player is the
 * caller. Whole documents go through Put, which limits their size and keeps the rank points in
 * step with the user record, while UpdateField changes one member in the stored text and writes it
 * directly. Another player's user record is the exception to plain storage: loading or saving it
 * hands over to Raids.
 */
#include "backend/handlers/Documents.hpp"

#include "backend/handlers/Raids.hpp"
#include "backend/handlers/UserDocument.hpp"

namespace backend {
namespace {

// What a new player starts with; a sign-in completes an account that lacks some of them.
constexpr const char* kFirstRecords[] = {"user", "map", "gacha", "listPlayer"};

// Save and UpdateField call this before writing and then store under context.playerId, so the
// named id never chooses whose document changes.
void RefuseOthers(const RequestContext& context, const std::string& playerId) {
  if (!IsOwn(context, playerId))
    throw BackendError(errors::kForbidden, "a player writes only his own documents");
}

}  // namespace

// Tests whether a record is stored, not whether it can be read, so a damaged one is not reported
// missing. With only "user" and "map" stored, the reply has CheckFirstLogin 1 and MissingRecords
// "gacha" and "listPlayer".
Json Documents::CheckFirstLogin(RequestContext& context, const Json&) {
  const bool known = context.store.GetDocument(context.playerId, "user").has_value();
  Json missing = Json::array();
  for (const char* name : kFirstRecords)
    if (!context.store.GetDocument(context.playerId, name)) missing.push_back(name);
  return Json{{"IdUserGS", context.playerId}, {"CheckFirstLogin", known ? 1 : 0}, {"MissingRecords", missing}};
}

Json Documents::SaveFirstRecords(RequestContext& context, const Json& request) {
  Json stored = Json::array();
  Json kept = Json::array();
  for (const char* name : kFirstRecords) {
    auto record = request.find(name);
    if (record == request.end()) continue;
    if (!record->is_object()) throw BackendError(errors::kBadRequest, std::string("\"") + name + "\" is not a document");
    // Present, even unreadable: a damaged record is the player's progress, never replaced by a new player's.
    if (context.store.GetDocument(context.playerId, name)) {
      context.log(LogLevel::Warning, std::string("a first \"") + name + "\" record of player " + context.playerId +
                                         " was refused: one is stored already and stays");
      kept.push_back(name);
      continue;
    }
    // The string_view makes this a comparison of text; comparing the bare pointers would test
    // addresses.
    if (std::string_view(name) == "user") UserDocument::CheckWhole(*record, context.playerId);
    Put(context, context.playerId, name, *record);
    stored.push_back(name);
  }
  // Records that were all kept still count as success, so a client repeating a request whose reply
  // got lost is not refused. Only a request with none of the four names fails.
  if (stored.empty() && kept.empty())
    throw BackendError(errors::kBadRequest, "no first record to store (user, map, gacha, listPlayer)");
  return Json{{"Stored", std::move(stored)}, {"Kept", std::move(kept)}};
}

Json Documents::Load(RequestContext& context, const Json& request, const DocumentLoad& load) {
  const std::string playerId = NamedPlayer(context, request, "idPlayer");
  const bool own = IsOwn(context, playerId);
  // Refused before the store is asked, so the answer does not reveal whether the other player has
  // such a document.
  if (!own && !load.othersMayRead)
    throw BackendError(errors::kForbidden, std::string("another player's \"") + load.document +
                                               "\" document is his alone");
  std::optional<Json> document = LoadDocument(context, playerId, load.document);
  if (!document)
    throw BackendError(errors::kNotFound, std::string("no \"") + load.document + "\" document is stored");
  // Must stay ahead of the return, which moves the document into the reply and would leave nothing
  // for the raid to read.
  if (!own && std::string_view(load.document) == "user") Raids::StartOnLoad(context, playerId, *document);
  return Json{{own ? load.ownMember : load.otherMember, std::move(*document)}};
}

Json Documents::Save(RequestContext& context, const Json& request, const std::string& document) {
  RefuseOthers(context, NamedPlayer(context, request, "idPlayer"));
  // An empty PATH or the document's own name means the whole campaign. A path to a part is
  // refused, because Put would replace the complete document with that part.
  if (document == "camepangea") {
    const std::string path = OptionalText(request, "PATH");
    if (!path.empty() && path != "camepangea")
      throw BackendError(errors::kBadRequest, "the campaign document is saved whole, under \"camepangea\"");
  }
  Put(context, context.playerId, document, ObjectAttribute(request, document.c_str()));
  return Json::object();
}

Json Documents::SaveUser(RequestContext& context, const Json& request) {
  const std::string playerId = NamedPlayer(context, request, "idPlayer");
  const Json& record = ObjectAttribute(request, "user");
  // A record of another player never reaches the Put below; Raids::WriteBack decides what is
  // stored and supplies the reply.
  if (!IsOwn(context, playerId)) return Raids::WriteBack(context, playerId, record);
  UserDocument::CheckWhole(record, playerId);
  Put(context, playerId, "user", record);
  return Json::object();
}

Json Documents::UpdateField(RequestContext& context, const Json& request) {
  RefuseOthers(context, NamedPlayer(context, request, "IDPLAYER"));
  const std::string& path = TextAttribute(request, "PATH");
  const std::optional<std::string> field = UserDocument::FieldOfPath(path);
  if (!field) throw BackendError(errors::kForbidden, "\"" + path + "\" is not a member the game updates");
  // The value is turned into JSON text here because the store inserts it into the record's text as
  // it stands.
  const std::string value = UserDocument::ValueFromText(*field, TextAttribute(request, "VAL")).dump();
  // The store edits the stored text: parsing the whole record here would cost many times more, on the
  // path every write waits for.
  const std::optional<std::string> record = context.store.DocumentWithMember(context.playerId, "user", *field, value);
  // Three results are told apart: no value when nothing is stored, empty text when the stored
  // record is unreadable, otherwise the edited record. The first two get the same NOT_FOUND reply,
  // but only damage is logged.
  if (record && record->empty())
    context.log(LogLevel::Error, "stored document \"user\" of player " + context.playerId + " is unreadable");
  if (!record || record->empty()) throw BackendError(errors::kNotFound, "no user record is stored");
  // This write bypasses Put, so the size limit has to be applied here too; otherwise a record
  // could grow past it one member at a time.
  if (record->size() > context.settings.maxDocumentBytes)
    throw BackendError(errors::kTooLarge, "the \"user\" document is larger than " +
                                              std::to_string(context.settings.maxDocumentBytes) + " bytes");
  // The rank points beside the record stay as they are: the game never updates them one at a time.
  context.store.PutDocument(context.playerId, "user", *record);
  return Json::object();
}

void Documents::Put(RequestContext& context, const std::string& playerId, const std::string& document,
                    const Json& body) {
  // Invalid UTF-8 is replaced instead of making dump throw. The limit below applies to this
  // compact text, not to the request as it was sent.
  const std::string text = body.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (text.size() > context.settings.maxDocumentBytes)
    throw BackendError(errors::kTooLarge, "the \"" + document + "\" document is larger than " +
                                              std::to_string(context.settings.maxDocumentBytes) + " bytes");
  context.store.PutDocument(playerId, document, text);
  // Find-match selects by the rank points kept beside the record, so they must follow each whole
  // user record that is stored.
  if (document == "user") context.store.SetRankPoints(playerId, UserDocument::Int(body, "userPoint"));
}

}  // namespace backend
