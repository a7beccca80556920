#pragma once
#include <deque>
#include <functional>
#include <string>

#include "engine/services/FacebookSignIn.hpp"
#include "engine/services/GoogleSignIn.hpp"
#include "engine/services/ServiceScope.hpp"

// Stands in for both identity providers on this machine. The player's subject is made at random once
// per installation and kept in the secure store (the setting "signin.localUser", when set, names it
// instead), his display name is the setting "signin.localName"; the access token,
// auth code and id token come from the signer, whose tokens the backend verifies. Tests script
// the next sign-ins to be cancelled or to fail.
class LocalIdentityProvider : public FacebookSignIn, public GoogleSignIn {
 public:
  // Makes an identity token for (provider, subject, display name); empty when it cannot.
  using TokenSigner = std::function<std::string(const std::string& provider, const std::string& subject,
                                                const std::string& name)>;
  enum class Outcome { Success, Cancel, Fault };
  static constexpr const char* kFacebook = "facebook";
  static constexpr const char* kGoogle = "google";
  static constexpr int kFaultCode = 8;
  static constexpr const char* kPictureAddress = "local://picture/";

  explicit LocalIdentityProvider(TokenSigner signer = {});
  void SetSigner(TokenSigner signer) { signer_ = std::move(signer); }
  // The next sign-ins of that provider end so, in turn; later ones succeed.
  void ScriptFacebook(Outcome outcome) { facebookScript_.push_back(outcome); }
  void ScriptGoogle(Outcome outcome) { googleScript_.push_back(outcome); }

  // FacebookSignIn
  bool IsInitialized() const override { return facebookInitialized_; }
  void Init(InitCallback done) override;
  void ActivateApp() override {}
  void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginCallback done) override;
  bool IsLoggedIn() const override { return !facebookToken_.tokenString.empty(); }
  const FacebookAccessToken& CurrentAccessToken() const override { return facebookToken_; }
  void LogOut() override { facebookToken_ = {}; }
  void Api(const std::string& query, ApiCallback done) override;
  std::string GraphAddress() const override { return kPictureAddress; }

  // GoogleSignIn
  void Configure(const GoogleSignInConfiguration& configuration) override { googleConfig_ = configuration; }
  void SignIn(SignInCallback done) override;
  // Nothing is kept between sign-ins here, so there is nothing to forget.
  void SignOut() override {}
  void Disconnect() override {}

 private:
  struct Identity {
    std::string subject;
    std::string name;
  };
  static Identity LocalIdentity();
  static Outcome Next(std::deque<Outcome>& script);
  SecretText Sign(const char* provider, const Identity& identity) const;

  ServiceScope scope_;
  TokenSigner signer_;
  std::deque<Outcome> facebookScript_;
  std::deque<Outcome> googleScript_;
  bool facebookInitialized_ = false;
  FacebookAccessToken facebookToken_;
  GoogleSignInConfiguration googleConfig_;
};
