#pragma once
#include <cstdint>
#include <string>

#include "backend/handlers/RequestContext.hpp"

namespace backend {

// Messages the server holds for a client until it has read them (push messages, upload-complete notices),
// and the base preview objects "<userId>.bytes".
class Outbox {
 public:
  // Queues a message for the player; returns its id. The message is a JSON object with an "@type".
  static std::int64_t Deliver(RequestContext& context, const std::string& playerId, Json message);
  // {"after": id of the last message the client handled} -> {"messages":[{"messageId",...}...]}; every
  // message up to "after" is dropped, so a lost reply is fetched again.
  static Json ServerMessages(RequestContext& context, const Json& request);
  // {"fileName":"<own id>.bytes","data":"<Base64>"} -> {"uploadId"}, and an upload-complete message.
  static Json UploadFile(RequestContext& context, const Json& request);
  // {"fileName":"<id>.bytes"} -> {"fileName","data":"<Base64>"}; NOT_FOUND when there is none.
  static Json DownloadFile(RequestContext& context, const Json& request);
};

}  // namespace backend
