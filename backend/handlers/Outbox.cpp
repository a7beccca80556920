/*
 * Holds messages for clients to fetch and stores the base previews. Messages wait in the store as
 * JSON text until the client's next "after" confirms them. The halves meet in UploadFile, which
 * stores a preview and then queues a notice through Deliver that the player later collects with
 * ServerMessages.
 */
#include "backend/handlers/Outbox.hpp"

#include <cctype>

#include "backend/util/Base64.hpp"
#include "backend/util/Crypto.hpp"

namespace backend {
namespace {

constexpr int kMessagesKept = 100;  // per player; the oldest unread go first
// A client with more waiting gets the rest by asking again with the last id it handled.
constexpr int kMessagesPerReply = 50;
constexpr std::string_view kPreviewSuffix = ".bytes";

// The player a preview file name belongs to, or nothing when the name is not "<player id>.bytes".
std::optional<std::string> OwnerOf(const std::string& fileName) {
  // Besides checking the name, this keeps the subtraction below from wrapping around on names
  // shorter than the suffix.
  if (!fileName.ends_with(kPreviewSuffix)) return std::nullopt;
  return ParsePlayerId(std::string_view(fileName).substr(0, fileName.size() - kPreviewSuffix.size()));
}

}  // namespace

std::int64_t Outbox::Deliver(RequestContext& context, const std::string& playerId, Json message) {
  return context.store.AddMessage(playerId, message.dump(-1, ' ', false, Json::error_handler_t::replace),
                                  kMessagesKept);
}

Json Outbox::ServerMessages(RequestContext& context, const Json& request) {
  std::int64_t after = 0;
  if (request.contains("after")) after = NumberAttribute(request, "after");
  // Only what the client confirms is deleted; messages sent in this reply stay stored until a
  // later request names their ids or higher ones.
  context.store.DeleteMessagesUpTo(context.playerId, after);
  Json messages = Json::array();
  for (const StoredMessage& stored :
       context.store.MessagesAfter(context.playerId, after, kMessagesPerReply)) {
    // With exceptions off, a failed parse gives a discarded value, which is not an object either,
    // so the one test below covers both cases. One bad message does not block those after it.
    Json message = Json::parse(stored.body, nullptr, false);
    if (!message.is_object()) {
      context.log(LogLevel::Error,
                  "an unreadable server message for player " + context.playerId + " was skipped");
      continue;
    }
    Json withId = {{"messageId", stored.id}};
    withId.update(message);
    messages.push_back(std::move(withId));
  }
  return Json{{"messages", std::move(messages)}};
}

Json Outbox::UploadFile(RequestContext& context, const Json& request) {
  const std::string& fileName = TextAttribute(request, "fileName");
  // A malformed name yields no owner, which compares unequal to any id and is refused here as
  // well.
  if (OwnerOf(fileName) != context.playerId)
    throw BackendError(errors::kForbidden, "a player uploads only his own preview, \"<userId>.bytes\"");
  const std::string& data = TextAttribute(request, "data");
  // A cheap estimate that spares decoding oversized data. Four Base64 characters carry up to 3
  // bytes, and the 3 extra allow for padding: with a limit of 300, 404 characters give 303 and
  // pass, 408 give 306 and fail. The exact test follows after decoding.
  if (data.size() / 4 * 3 > context.settings.maxPreviewBytes + 3)
    throw BackendError(errors::kTooLarge, "the preview is larger than " +
                                              std::to_string(context.settings.maxPreviewBytes) + " bytes");
  std::optional<std::string> bytes = base64::Decode(data);
  if (!bytes) throw BackendError(errors::kBadRequest, "the preview data is not Base64");
  if (bytes->size() > context.settings.maxPreviewBytes)
    throw BackendError(errors::kTooLarge, "the preview is larger than " +
                                              std::to_string(context.settings.maxPreviewBytes) + " bytes");
  const std::string uploadId = crypto::RandomHex(12);
  context.store.PutPreview(context.playerId, *bytes, uploadId);
  // Queued after the preview is stored, so the notice never announces one that could not be saved.
  // It carries the same id as the reply, which lets the client match the two.
  Deliver(context, context.playerId, {{"@type", "UploadCompleteMessage"}, {"uploadId", uploadId}});
  return Json{{"uploadId", uploadId}};
}

// Unlike an upload, this has no ownership test: a player may fetch anyone's preview.
Json Outbox::DownloadFile(RequestContext& context, const Json& request) {
  const std::string& fileName = TextAttribute(request, "fileName");
  std::optional<std::string> owner = OwnerOf(fileName);
  if (!owner) throw BackendError(errors::kBadRequest, "a preview is named \"<userId>.bytes\"");
  std::optional<std::string> bytes = context.store.GetPreview(*owner);
  if (!bytes) throw BackendError(errors::kNotFound, "that player has no preview");
  return Json{{"fileName", fileName}, {"data", base64::Encode(*bytes)}};
}

}  // namespace backend
