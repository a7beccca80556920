#pragma once
#include <memory>
#include <string>

class EmbeddedTransport;
namespace backend {
struct Settings;
}

// Joins the phone services to the backend: the backend client (embedded by default, HTTP to a
// mechasquad-server when the setting "backend.mode" is "http", at "backend.url"), the local
// identity provider that signs tokens the backend verifies, the picture decoder of web images,
// and the push feed from the backend's server messages.
struct ServiceWiring {
  // storePath: the embedded store's file; empty for an in-memory store (tests).
  static std::shared_ptr<EmbeddedTransport> Connect(const std::string& storePath);
  // The embedded store in the user data folder.
  static std::string DefaultStorePath();
  // The limits the game and every backend read from one setting: the largest stored document
  // ("backend.maxDocumentBytes").
  static void ApplySharedLimits(backend::Settings& settings);
};
