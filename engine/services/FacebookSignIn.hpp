#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/services/SecretText.hpp"

struct FacebookAccessToken {
  std::string userId;
  SecretText tokenString;
  std::vector<std::string> permissions;
};

struct FacebookLoginResult {
  bool cancelled = false;
  std::string error;  // empty unless the login failed
  FacebookAccessToken accessToken;
  bool loggedIn() const { return !cancelled && error.empty(); }
};

struct FacebookApiResult {
  std::string error;      // empty on success
  std::string rawResult;  // the answer as JSON text
};

// The social identity provider with read permissions and a profile query. Every callback runs on
// the logic thread in a later frame.
class FacebookSignIn {
 public:
  using InitCallback = std::function<void()>;
  using LoginCallback = std::function<void(const FacebookLoginResult&)>;
  using ApiCallback = std::function<void(const FacebookApiResult&)>;

  virtual ~FacebookSignIn() = default;
  virtual bool IsInitialized() const = 0;
  virtual void Init(InitCallback done) = 0;
  // Marks the app active with the provider.
  virtual void ActivateApp() = 0;
  virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginCallback done) = 0;
  virtual bool IsLoggedIn() const = 0;
  // The token of the current login; empty when logged out.
  virtual const FacebookAccessToken& CurrentAccessToken() const = 0;
  virtual void LogOut() = 0;
  // A GET query of the provider's data ("/me?fields=name").
  virtual void Api(const std::string& query, ApiCallback done) = 0;
  // The provider's address; a user's picture is at this + user id + "/picture?type=large".
  virtual std::string GraphAddress() const = 0;
};
