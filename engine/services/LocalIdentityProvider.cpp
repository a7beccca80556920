/*
 * Answers Facebook and Google sign-ins from one local identity and one signer. A sign-in takes its
 * scripted outcome at once; a posted callback then builds the identity, asks the signer for tokens
 * and hands the result to the caller. The Facebook side keeps state: the callback of Init must
 * have run before a login can succeed, and the token of the last login decides what IsLoggedIn and
 * Api answer. The Google side remembers no sign-in.
 */
#include "engine/services/LocalIdentityProvider.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"
#include "engine/services/RandomId.hpp"
#include "engine/services/SecureStore.hpp"
#include "engine/services/Services.hpp"

namespace {
constexpr const char* kScriptedFault = "local sign-in fault";
constexpr const char* kNoSigner = "no identity token could be made (no signer)";
constexpr const char* kSubjectEntry = "identity.localSubject";

// Each installation is its own player: the subject is made at random once and kept in the secure store.
std::string InstallationSubject() {
  SecureStore& secure = Services::Secure();
  // An empty entry counts as none, so a new subject is made and stored under the same key.
  if (auto kept = secure.Get(kSubjectEntry); kept && !kept->empty()) return kept->Reveal();
  std::string subject = "local-" + RandomHex(16);
  secure.Set(kSubjectEntry, SecretText(subject));
  return subject;
}
}  // namespace

LocalIdentityProvider::LocalIdentityProvider(TokenSigner signer)
    : scope_(Services::SharedQueue()), signer_(std::move(signer)) {}

LocalIdentityProvider::Identity LocalIdentityProvider::LocalIdentity() {
  // Read for each request, so a changed setting takes effect at the next one.
  std::string subject = Settings::GetString("signin.localUser");
  if (subject.empty()) subject = InstallationSubject();
  return {std::move(subject), Settings::GetString("signin.localName", "Pilot")};
}

LocalIdentityProvider::Outcome LocalIdentityProvider::Next(std::deque<Outcome>& script) {
  // A used-up script means success: with one Cancel scripted, the first sign-in is cancelled and
  // the second takes the normal path.
  if (script.empty()) return Outcome::Success;
  Outcome outcome = script.front();
  script.pop_front();
  return outcome;
}

SecretText LocalIdentityProvider::Sign(const char* provider, const Identity& identity) const {
  // An empty token is how callers learn of failure, whether no signer is set or the signer
  // returned an empty string.
  if (!signer_) return {};
  return SecretText(signer_(provider, identity.subject, identity.name));
}

void LocalIdentityProvider::Init(InitCallback done) {
  scope_.Post([this, done = std::move(done)] {
    facebookInitialized_ = true;
    if (done) done();
  });
}

void LocalIdentityProvider::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                     LoginCallback done) {
  // Taken at the call, not in the callback, so outcomes follow the order of the calls. It is used
  // up even if the login then fails for want of Init.
  const Outcome outcome = Next(facebookScript_);
  scope_.Post([this, permissions, outcome, done = std::move(done)] {
    FacebookLoginResult result;
    const Identity identity = LocalIdentity();
    if (!facebookInitialized_) {
      result.error = "the provider is not initialised";
    } else if (outcome == Outcome::Cancel) {
      result.cancelled = true;
    } else if (outcome == Outcome::Fault) {
      result.error = kScriptedFault;
    } else if (SecretText token = Sign(kFacebook, identity); token.empty()) {
      result.error = kNoSigner;
    } else {
      result.accessToken = {identity.subject, std::move(token), permissions};
    }
    if (result.loggedIn()) {
      facebookToken_ = result.accessToken;
      Log::Info("signin: ", kFacebook, " login as ", identity.subject);
    } else {
      // A failed or cancelled login also drops the token of an earlier one, so IsLoggedIn turns
      // false.
      facebookToken_ = {};
      Log::Warning("signin: ", kFacebook, " login ",
                   result.cancelled ? "cancelled" : "failed: " + result.error);
    }
    done(result);
  });
}

void LocalIdentityProvider::Api(const std::string& query, ApiCallback done) {
  scope_.Post([this, query, done = std::move(done)] {
    FacebookApiResult result;
    // Only the path is compared: "/me?fields=name" gives "/me", and a query without '?' is kept
    // whole because find returns npos. Whatever follows the '?' does not change the answer.
    const std::string path = query.substr(0, query.find('?'));
    if (!IsLoggedIn()) {
      result.error = "not logged in";
    } else if (path != "/me" && path != "me") {
      result.error = "unknown query";
    } else {
      const Identity identity = LocalIdentity();
      result.rawResult = nlohmann::json{{"id", identity.subject}, {"name", identity.name}}.dump();
    }
    done(result);
  });
}

void LocalIdentityProvider::SignIn(SignInCallback done) {
  const Outcome outcome = Next(googleScript_);
  // The configuration is copied at the call, so a later Configure does not alter a sign-in already
  // under way.
  scope_.Post([this, outcome, config = googleConfig_, done = std::move(done)] {
    GoogleSignInResult result;
    const Identity identity = LocalIdentity();
    if (outcome == Outcome::Cancel) {
      result.status = SignInStatus::Canceled;
    } else if (outcome == Outcome::Fault) {
      result.status = SignInStatus::Faulted;
      result.errorCode = kFaultCode;
      result.errorMessage = kScriptedFault;
    } else {
      GoogleSignInUser& user = result.user;
      user.userId = identity.subject;
      user.displayName = identity.name;
      user.imageUrl = kPictureAddress + identity.subject;
      if (config.requestAuthCode) user.authCode = Sign(kGoogle, identity);
      if (config.requestIdToken) user.idToken = Sign(kGoogle, identity);
      // Only a token that was asked for can be missing; with neither requested, the sign-in
      // succeeds without a signer.
      const bool missing = (config.requestAuthCode && user.authCode.empty()) ||
                           (config.requestIdToken && user.idToken.empty());
      if (missing) {
        // The user was partly filled in above; the reset keeps those details out of a failed
        // result.
        result = {};
        result.status = SignInStatus::Faulted;
        result.errorCode = kFaultCode;
        result.errorMessage = kNoSigner;
      } else {
        result.status = SignInStatus::Success;
      }
    }
    if (result.status == SignInStatus::Success)
      Log::Info("signin: ", kGoogle, " signed in as ", identity.subject);
    else
      Log::Warning("signin: ", kGoogle, " sign-in ",
                   result.status == SignInStatus::Canceled ? "cancelled" : "failed: " + result.errorMessage);
    done(result);
  });
}
