/*
 * Checks the three ids, looks the receipt up, and writes a row for it only when none exists yet,
 * so one receipt leads to one grant.
 */
#include "backend/handlers/Purchases.hpp"

namespace backend {
namespace {

const std::string& IdAttribute(const Json& request, const char* name) {
  const std::string& id = TextAttribute(request, name);
  // size() counts bytes, so a character of several UTF-8 bytes uses up more than one of the 128.
  if (id.empty() || id.size() > Purchases::kMaxIdBytes)
    throw BackendError(errors::kBadRequest, std::string("\"") + name + "\" must be 1 to 128 bytes");
  return id;
}

}  // namespace

Json Purchases::ClaimReceipt(RequestContext& context, const Json& request) {
  const std::string& receipt = IdAttribute(request, "RECEIPT");
  const std::string& product = IdAttribute(request, "PRODUCT");
  const std::string& claim = IdAttribute(request, "CLAIM");
  if (std::optional<ReceiptRow> granted = context.store.FindReceipt(receipt)) {
    // Both must match the kept row: the same claim id sent from another account gets 0.
    if (granted->playerId == context.playerId && granted->claim == claim) return Json{{"Granted", 1}};
    context.log(LogLevel::Warning, "a receipt granted before was claimed again by player " + context.playerId +
                                       "; it grants nothing");
    return Json{{"Granted", 0}};
  }
  context.store.PutReceipt(receipt, {context.playerId, claim, product, context.now});
  return Json{{"Granted", 1}};
}

}  // namespace backend
