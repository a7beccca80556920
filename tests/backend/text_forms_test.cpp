/*
 * Checks the text forms the backend reads and writes: dates, Base64, signed identity tokens,
 * identity key files and raid rule tables. The tests call the backend functions directly, with
 * fixed times passed in as arguments, so no server and no clock takes part. The token test is the
 * longest: it signs one set of claims, verifies them against a list of public keys, then spoils
 * the token, the key list or the time in turn. Malformed input shows up as an empty result from
 * the decoder and the verifier, but as an exception from the signer and the parsers.
 */
#include <gtest/gtest.h>

#include "backend/IdentityToken.hpp"
#include "backend/Settings.hpp"
#include "backend/util/Base64.hpp"
#include "backend/util/DateTimeText.hpp"
#include "tests/support/TestPaths.hpp"
#include "tests/support/backend/TestBackend.hpp"

#include <fstream>
#include <sstream>

namespace {

// Binary mode keeps line endings as they are on disk. A file that can't be opened gives an empty
// string rather than an error here; the key functions then throw on it, as the checks for empty
// input below show.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Minutes and seconds have two digits, while month, day and hour have no leading zero. Midnight is
// 12 AM and noon is 12 PM. The values 1798761599 and 1798761600 lie on either side of a new year,
// so a slip of one second changes every field.
TEST(DateTimeText, OneFixedFormOnTheTwelveHourClock) {
  const struct {
    std::int64_t seconds;
    const char* text;
  } cases[] = {
      {1797606309, "12/18/2026 3:05:09 PM"}, {0, "1/1/1970 12:00:00 AM"},
      {1835438400, "2/29/2028 12:00:00 PM"}, {1798761599, "12/31/2026 11:59:59 PM"},
      {1798761600, "1/1/2027 12:00:00 AM"},
  };
  for (const auto& c : cases) EXPECT_EQ(backend::FormatDateTimeText(c.seconds), c.text) << c.seconds;
}

TEST(Base64, RoundTripsAndRefusesMalformedText) {
  // The explicit length 10 keeps the embedded zero byte, which would otherwise end the string. Ten
  // bytes leave one over after three groups of three, so padding is needed, and that last 0xff
  // begins with six set bits, the value 63, whose character differs between the standard and the
  // URL alphabet.
  const std::string bytes("\x89PNG\r\n\x1a\n\0\xff", 10);
  EXPECT_EQ(backend::base64::Decode(backend::base64::Encode(bytes)), bytes);
  EXPECT_EQ(backend::base64::DecodeUrl(backend::base64::EncodeUrl(bytes)), bytes);
  // In order: a length that is no multiple of four, a character after padding, too much padding, a
  // character outside the alphabet, and spare bits that are not zero. In "QR==" the R is 17,
  // binary 010001, and its last four bits belong to no byte.
  for (const char* bad : {"abc", "ab=c", "a===", "ab!d", "QR=="})
    EXPECT_FALSE(backend::base64::Decode(bad)) << bad;
}

TEST(IdentityToken, OnlyAnUnexpiredTokenSignedByATrustedKeyPasses) {
  constexpr std::int64_t kNow = 1800000000;
  const std::vector<std::string> trusted =
      backend::ParseIdentityKeys(ReadText(testing_backend::TestIdentityKeysPath()));
  ASSERT_EQ(trusted.size(), 2u);
  const backend::IdentityClaims claims{"google", "subject-1", "Ann", kNow + 60};
  const std::string token = backend::SignIdentityToken(claims, testing_backend::TestSigningKey());
  const auto good = backend::VerifyIdentityToken(token, trusted, kNow);
  ASSERT_TRUE(good);
  EXPECT_EQ(good->provider, "google");
  EXPECT_EQ(good->subject, "subject-1");
  EXPECT_EQ(good->name, "Ann");
  const std::string ecdsaKey = ReadText(TestFixturesDir() + "/backend/identity_signing_key_ecdsa.pem");
  EXPECT_TRUE(backend::VerifyIdentityToken(backend::SignIdentityToken(claims, ecdsaKey), trusted, kNow))
      << "an ECDSA P-256 provider key is trusted too";

  // A token is the payload, one dot, then the signature. Taking it apart here lets the cases below
  // exchange or shorten one half and keep the other valid.
  const std::string body = token.substr(0, token.find('.'));
  const std::string signature = token.substr(token.find('.') + 1);
  // The expiry lies well after kNow, so only the mismatch with the borrowed signature can refuse
  // this payload.
  const std::string otherBody =
      backend::base64::EncodeUrl(R"({"provider":"google","sub":"subject-2","name":"Ann","exp":1900000000})");
  const std::string untrustedKey = backend::NewIdentitySigningKey();
  const std::vector<std::string> none;  // no key trusted
  // The first row sets now equal to the expiry, kNow + 60, and is refused: a token is valid only
  // before that second, not during it.
  const struct {
    std::string token;
    std::vector<std::string> keys;
    std::int64_t now;
    const char* why;
  } refused[] = {
      {token, trusted, kNow + 60, "expired"},
      {backend::SignIdentityToken(claims, untrustedKey), trusted, kNow, "signed by a key the server does not trust"},
      {token, {backend::IdentityPublicKey(untrustedKey)}, kNow, "its key is not trusted"},
      {token, none, kNow, "no key trusted"},
      {otherBody + "." + signature, trusted, kNow, "payload swapped"},
      {body + "." + signature.substr(1), trusted, kNow, "signature cut"},
      {body, trusted, kNow, "no signature"},
      {token + ".x", trusted, kNow, "three parts"},
      {"", trusted, kNow, "empty"},
  };
  for (const auto& c : refused) {
    std::string why;
    EXPECT_FALSE(backend::VerifyIdentityToken(c.token, c.keys, c.now, &why)) << c.why;
    EXPECT_FALSE(why.empty()) << c.why;
    // Searching for an empty string succeeds at position 0, so the row with the empty token would
    // fail this check for no reason.
    if (!c.token.empty()) {
      EXPECT_EQ(why.find(c.token), std::string::npos) << "a refusal must not quote the token";
    }
  }
  EXPECT_THROW(backend::SignIdentityToken(claims, ""), std::invalid_argument);
  EXPECT_THROW(backend::SignIdentityToken(claims, "not a key"), std::invalid_argument);
}

TEST(IdentityToken, AKeyFileHoldsOnlyPublicKeysOfTheTwoKinds) {
  // An empty key file is an error rather than an empty list, so a server can't start out with no
  // trusted key unnoticed.
  EXPECT_THROW(backend::ParseIdentityKeys(""), std::runtime_error);
  EXPECT_THROW(backend::ParseIdentityKeys("secret"), std::runtime_error);
  // A signing key in the key file is refused: the server never holds one.
  EXPECT_THROW(backend::ParseIdentityKeys(testing_backend::TestSigningKey()), std::runtime_error);
  // The same key twice counts as two entries: the parser neither merges duplicates nor minds the
  // extra newline between blocks.
  const std::string key = backend::IdentityPublicKey(backend::NewIdentitySigningKey());
  EXPECT_EQ(backend::ParseIdentityKeys(key + "\n" + key).size(), 2u);
}

TEST(RaidRules, LeaguesHaveStrictBoundsAndMalformedTablesAreRefused) {
  const backend::RaidRules rules = backend::ParseRaidRules(
      R"({"rankOfGame":[{"rankMin":-1,"rankMax":1000},{"rankMin":1000,"rankMax":2000}],)"
      R"("listRaidRewardRanks":[{"golds":1,"gems":2,"nanoChips":3},{"golds":4,"gems":5,"nanoChips":6}],)"
      R"("raidPickupCap":{"golds":7,"gems":8,"nanoChips":9}})");
  EXPECT_EQ(rules.LeagueOf(999), 0);
  EXPECT_EQ(rules.LeagueOf(1000), 0);  // on neither side of a strict bound: league 0
  EXPECT_EQ(rules.LeagueOf(1001), 1);
  EXPECT_EQ(rules.LeagueOf(2000), 0);
  // 1500 points fall into league 1, so the reward comes from the second entry of the list, with 4
  // golds.
  EXPECT_EQ(rules.RewardAt(1500).golds, 4);
  EXPECT_EQ(rules.pickupCap.nanoChips, 9);
  for (const char* bad :
       {"[]", R"({"rankOfGame":[],"listRaidRewardRanks":[],"raidPickupCap":{}})",
        R"({"rankOfGame":[{"rankMin":0,"rankMax":1}],"listRaidRewardRanks":[],"raidPickupCap":{}})",
        R"({"rankOfGame":[{"rankMin":0,"rankMax":1}],"listRaidRewardRanks":[{"golds":-1,"gems":0,)"
        R"("nanoChips":0}],"raidPickupCap":{"golds":0,"gems":0,"nanoChips":0}})"})
    EXPECT_THROW(backend::ParseRaidRules(bad), std::runtime_error) << bad;
}

}  // namespace
