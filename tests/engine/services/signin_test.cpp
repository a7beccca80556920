/*
 * Runs Facebook and Google sign-ins against a LocalIdentityProvider and checks their results,
 * errors and log output. Two helpers turn each callback into a return value by stepping two
 * frames, and TestSigner makes tokens whose text is predictable. The tests call Init and step
 * before they expect a Facebook login to work, and call Configure before a Google one.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"
#include "engine/services/LocalIdentityProvider.hpp"
#include "tests/engine/services/ServicesWorld.hpp"

namespace {
using Outcome = LocalIdentityProvider::Outcome;

// Stands in for the backend's signer: a token that names what it was made for.
std::string TestSigner(const std::string& provider, const std::string& subject, const std::string&) {
  // For facebook and u-17 this gives tok-facebook-u-17-s3cr3t. The fixed ending lets a test search
  // the log for a leaked token from either provider.
  return "tok-" + provider + "-" + subject + "-s3cr3t";
}

std::optional<FacebookLoginResult> FacebookLogin(ServicesWorld& w, LocalIdentityProvider& id) {
  // Stays empty when no reply comes within the two frames, which tells silence apart from a login
  // that failed.
  std::optional<FacebookLoginResult> got;
  id.LogInWithReadPermissions({"public_profile", "email"}, [&](const FacebookLoginResult& r) { got = r; });
  w.Step(2);
  return got;
}

std::optional<GoogleSignInResult> GoogleLogin(ServicesWorld& w, LocalIdentityProvider& id) {
  std::optional<GoogleSignInResult> got;
  id.SignIn([&](const GoogleSignInResult& r) { got = r; });
  w.Step(2);
  return got;
}
}  // namespace

TEST(SignIn, FacebookLoginGivesASignedTokenAndTheProfileWithoutLoggingIt) {
  ServicesWorld w;
  // Both providers take the user from these settings, which is why the same id and name come back
  // from Facebook and from Google below.
  Settings::Set("signin.localUser", "u-17");
  Settings::Set("signin.localName", "Kira");
  LocalIdentityProvider id(TestSigner);
  id.Init({});
  w.Step(2);
  ASSERT_TRUE(id.IsInitialized());
  // Drops what start-up logged, so the log checks at the end see only what the sign-ins wrote.
  Log::ClearCaptured();

  auto login = FacebookLogin(w, id);
  ASSERT_TRUE(login);
  ASSERT_TRUE(login->loggedIn());
  EXPECT_EQ(login->accessToken.tokenString.Reveal(), "tok-facebook-u-17-s3cr3t");
  EXPECT_EQ(login->accessToken.userId, "u-17");
  EXPECT_TRUE(id.IsLoggedIn());
  EXPECT_EQ(id.GraphAddress() + "u-17/picture?type=large", "local://picture/u-17/picture?type=large");

  std::optional<FacebookApiResult> profile;
  // The profile needs a request of its own after the login; its result is raw JSON text that the
  // caller parses.
  id.Api("/me?fields=name", [&](const FacebookApiResult& r) { profile = r; });
  w.Step(2);
  ASSERT_TRUE(profile);
  ASSERT_TRUE(profile->error.empty());
  EXPECT_EQ(nlohmann::json::parse(profile->rawResult).at("name"), "Kira");

  id.Configure({"web-client", true, true, false});
  auto google = GoogleLogin(w, id);
  ASSERT_EQ(google->status, SignInStatus::Success);
  EXPECT_EQ(google->user.authCode.Reveal(), "tok-google-u-17-s3cr3t");
  EXPECT_EQ(google->user.displayName, "Kira");
  EXPECT_EQ(google->user.imageUrl, "local://picture/u-17");

  EXPECT_NE(Log::Captured().find("u-17"), std::string::npos);    // the sign-ins were logged...
  EXPECT_EQ(Log::Captured().find("s3cr3t"), std::string::npos);  // ...but not their tokens
}

TEST(SignIn, CancelAndFaultAreReportedThenTheNextSignInSucceeds) {
  ServicesWorld w;
  LocalIdentityProvider id(TestSigner);
  id.Init({});
  id.Configure({"web-client", false, true, false});
  w.Step(2);

  for (Outcome outcome : {Outcome::Cancel, Outcome::Fault}) {
    SCOPED_TRACE(outcome == Outcome::Cancel ? "cancel" : "fault");
    // A scripted outcome is used up by one sign-in, so after the loop both providers succeed with
    // no reset.
    id.ScriptFacebook(outcome);
    auto fb = FacebookLogin(w, id);
    EXPECT_FALSE(fb->loggedIn());
    // A cancel sets the flag and leaves the error empty, while a fault does the reverse. Neither
    // hands out a token.
    EXPECT_EQ(fb->cancelled, outcome == Outcome::Cancel);
    EXPECT_EQ(fb->error.empty(), outcome == Outcome::Cancel);
    EXPECT_TRUE(fb->accessToken.tokenString.empty());
    EXPECT_FALSE(id.IsLoggedIn());

    id.ScriptGoogle(outcome);
    auto g = GoogleLogin(w, id);
    EXPECT_EQ(g->status, outcome == Outcome::Cancel ? SignInStatus::Canceled : SignInStatus::Faulted);
    EXPECT_TRUE(g->user.authCode.empty());
    if (outcome == Outcome::Fault) {
      EXPECT_EQ(g->errorCode, LocalIdentityProvider::kFaultCode);
      EXPECT_FALSE(g->errorMessage.empty());
    }
  }
  EXPECT_TRUE(FacebookLogin(w, id)->loggedIn());
  EXPECT_EQ(GoogleLogin(w, id)->status, SignInStatus::Success);
}

TEST(SignIn, WithoutASignerNoSignInSucceeds) {
  ServicesWorld w;
  // With no signer no token can be made, so both sign-ins fail even though Init and Configure have
  // run.
  LocalIdentityProvider id;
  id.Init({});
  id.Configure({"web-client", false, true, false});
  w.Step(2);
  EXPECT_FALSE(FacebookLogin(w, id)->loggedIn());
  EXPECT_EQ(GoogleLogin(w, id)->status, SignInStatus::Faulted);

  LocalIdentityProvider notReady(TestSigner);  // logging in before the provider is initialised
  EXPECT_FALSE(FacebookLogin(w, notReady)->loggedIn());
}
