#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/SecretText.hpp"

struct ReceiptPayload {
  std::string productId;
  std::string transactionId;
};

// Signs purchase receipts with HMAC-SHA256 and checks them: a receipt whose payload was changed,
// or that was signed with another secret, does not verify.
class ReceiptSigner {
 public:
  explicit ReceiptSigner(SecretText secret) : secret_(std::move(secret)) {}

  std::string Sign(const ReceiptPayload& payload) const;
  // The payload of a genuine receipt; nothing for a forged, tampered or malformed one.
  std::optional<ReceiptPayload> Verify(std::string_view receipt) const;

 private:
  std::string Mac(std::string_view data) const;

  SecretText secret_;
};
