#pragma once
#include <functional>
#include <string>

#include "engine/services/SecretText.hpp"

struct GoogleSignInConfiguration {
  std::string webClientId;
  bool requestIdToken = false;
  bool requestAuthCode = false;
  bool useGameSignIn = false;
};

enum class SignInStatus { Success, Canceled, Faulted };

struct GoogleSignInUser {
  std::string userId;
  std::string displayName;
  std::string email;
  std::string imageUrl;
  SecretText authCode;  // set when the configuration asks for it
  SecretText idToken;   // likewise
};

struct GoogleSignInResult {
  SignInStatus status = SignInStatus::Faulted;
  GoogleSignInUser user;  // on success
  int errorCode = 0;      // on a fault
  std::string errorMessage;
};

// The account identity provider that signs in for a server auth code. Every callback runs on the
// logic thread in a later frame.
class GoogleSignIn {
 public:
  using SignInCallback = std::function<void(const GoogleSignInResult&)>;

  virtual ~GoogleSignIn() = default;
  virtual void Configure(const GoogleSignInConfiguration& configuration) = 0;
  virtual void SignIn(SignInCallback done) = 0;
  virtual void SignOut() = 0;
  virtual void Disconnect() = 0;
};
