#pragma once
#include <cstddef>

#include "backend/handlers/RequestContext.hpp"

namespace backend {

// Store purchases: the ids of granted receipts, so that a receipt grants once whatever device or
// account sends it.
class Purchases {
 public:
  static constexpr std::size_t kMaxIdBytes = 128;

  // "CLAIM_RECEIPT" with "RECEIPT" (the store's transaction id), "PRODUCT" and "CLAIM" (the client's
  // random id of this claim): {"Granted": 1} when the receipt is new (it is kept as the player's) or
  // when this same claim asks again (its first reply was lost); {"Granted": 0} when it was granted
  // before, to anyone.
  static Json ClaimReceipt(RequestContext& context, const Json& request);
};

}  // namespace backend
