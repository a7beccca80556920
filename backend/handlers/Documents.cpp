#include "backend/handlers/Documents.hpp"

#include "backend/handlers/Raids.hpp"
#include "backend/handlers/UserDocument.hpp"

namespace backend {
namespace {

void RefuseOthers(const RequestContext& context, const std::string& playerId) {
  if (!IsOwn(context, playerId))
    throw BackendError(errors::kForbidden, "a player writes only his own documents");
}

}  // namespace

Json Documents::CheckFirstLogin(RequestContext& context, const Json&) {
  const bool known = context.store.GetDocument(context.playerId, "user").has_value();
  return Json{{"IdUserGS", context.playerId}, {"CheckFirstLogin", known ? 1 : 0}};
}

Json Documents::Load(RequestContext& context, const Json& request, const DocumentLoad& load) {
  const std::string playerId = NamedPlayer(context, request, "idPlayer");
  const bool own = IsOwn(context, playerId);
  if (!own && !load.othersMayRead)
    throw BackendError(errors::kForbidden, std::string("another player's \"") + load.document +
                                               "\" document is his alone");
  std::optional<Json> document = LoadDocument(context, playerId, load.document);
  if (!document)
    throw BackendError(errors::kNotFound, std::string("no \"") + load.document + "\" document is stored");
  if (!own && std::string_view(load.document) == "user") Raids::StartOnLoad(context, playerId, *document);
  return Json{{own ? load.ownMember : load.otherMember, std::move(*document)}};
}

Json Documents::Save(RequestContext& context, const Json& request, const std::string& document) {
  RefuseOthers(context, NamedPlayer(context, request, "idPlayer"));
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
  if (!IsOwn(context, playerId)) return Raids::WriteBack(context, playerId, record);
  UserDocument::Check(record, playerId);
  Put(context, playerId, "user", record);
  return Json::object();
}

Json Documents::UpdateField(RequestContext& context, const Json& request) {
  RefuseOthers(context, NamedPlayer(context, request, "IDPLAYER"));
  const std::string& path = TextAttribute(request, "PATH");
  const std::optional<std::string> field = UserDocument::FieldOfPath(path);
  if (!field) throw BackendError(errors::kForbidden, "\"" + path + "\" is not a member the game updates");
  const std::string& value = TextAttribute(request, "VAL");
  std::optional<Json> record = LoadDocument(context, context.playerId, "user");
  if (!record) throw BackendError(errors::kNotFound, "no user record is stored");
  UserDocument::SetFromText(*record, *field, value);
  Put(context, context.playerId, "user", *record);
  return Json::object();
}

void Documents::Put(RequestContext& context, const std::string& playerId, const std::string& document,
                    const Json& body) {
  const std::string text = body.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (text.size() > context.settings.maxDocumentBytes)
    throw BackendError(errors::kTooLarge, "the \"" + document + "\" document is larger than " +
                                              std::to_string(context.settings.maxDocumentBytes) + " bytes");
  context.store.PutDocument(playerId, document, text);
  if (document == "user") context.store.SetRankPoints(playerId, UserDocument::Int(body, "userPoint"));
}

}  // namespace backend
