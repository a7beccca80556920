/*
 * Plays a scenario's requests in order over a transport and checks each reply. Three fresh players
 * sign in first; then every step has its $NAMES filled in, is sent with its actor's session token
 * and is compared with the expected JSON. One map of names is shared by the whole run, so a value
 * captured from one reply can be used by later steps, and the order of steps matters.
 */
#include <gtest/gtest.h>

#include <regex.h>

#include "backend/IdentityToken.hpp"
#include "backend/util/Crypto.hpp"
#include "tests/support/backend/EventTable.hpp"
#include "tests/support/backend/TestBackend.hpp"

namespace testing_backend {
namespace {

using Json = nlohmann::ordered_json;

// POSIX extended regular expressions (std::regex trips -Wmaybe-uninitialized in this libstdc++).
bool RegexMatches(const std::string& text, const std::string& expression) {
  // An expression that does not compile counts as no match, so a bad pattern fails its step.
  regex_t compiled;
  if (regcomp(&compiled, expression.c_str(), REG_EXTENDED | REG_NOSUB) != 0) return false;
  const bool matched = regexec(&compiled, text.c_str(), 0, nullptr, 0) == 0;
  regfree(&compiled);
  return matched;
}

// Long enough for the fixed clock and for a server on the real one.
constexpr std::int64_t kTokenExpiry = 4000000000;

// A name starts with a capital and runs on over capitals, digits and underscores, so "$A.bytes"
// uses the name A. A $ before anything else stays, as at the end of a regular expression. Inserted
// values are not scanned again; an unknown name is left in the text and reported through
// `unknown`.
std::string Substitute(const std::string& text, const Captures& vars, std::string& unknown) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '$' || i + 1 >= text.size() || !std::isupper(static_cast<unsigned char>(text[i + 1]))) {
      out.push_back(text[i]);
      continue;
    }
    std::size_t end = i + 1;
    while (end < text.size() && (std::isupper(static_cast<unsigned char>(text[end])) ||
                                 std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '_'))
      ++end;
    const std::string name = text.substr(i + 1, end - i - 1);
    auto found = vars.find(name);
    if (found == vars.end()) {
      unknown = name;
      out.append(text, i, end - i);
    } else {
      out += found->second;
    }
    // The loop's own increment then moves to the first character after the name.
    i = end - 1;
  }
  return out;
}

std::string Token(std::string_view provider, const char* subject, const char* name, std::int64_t expiry,
                  const std::string& signingKey = TestSigningKey()) {
  return backend::SignIdentityToken({std::string(provider), subject, name, expiry}, signingKey);
}

}  // namespace

// Compares by the pattern's shape: objects may hold extra members, lists must have the same
// length, other values must be equal. In strings, "*" takes anything, "@NAME" captures and "~"
// starts a regular expression. Captures made before a later mismatch stay in the map.
bool MatchesPattern(const Json& actual, const Json& pattern, Captures& captures, std::string& why) {
  if (pattern.is_string()) {
    const std::string& text = pattern.get_ref<const std::string&>();
    if (text == "*") return true;
    if (text.size() > 1 && text[0] == '@') {
      // A value that is not a string is captured as its JSON text, so the number 7 becomes "7".
      captures[text.substr(1)] = actual.is_string() ? actual.get<std::string>() : actual.dump();
      return true;
    }
    if (text.size() > 1 && text[0] == '~') {
      if (actual.is_string() && RegexMatches(actual.get<std::string>(), text.substr(1))) return true;
      why = actual.dump() + " does not match " + text.substr(1);
      return false;
    }
  }
  if (pattern.is_object()) {
    if (!actual.is_object()) {
      why = actual.dump() + " is not an object";
      return false;
    }
    for (auto it = pattern.begin(); it != pattern.end(); ++it) {
      auto member = actual.find(it.key());
      if (member == actual.end()) {
        why = "member \"" + it.key() + "\" is missing";
        return false;
      }
      if (!MatchesPattern(*member, it.value(), captures, why)) {
        // Each level puts its key in front on the way out, giving a path such as "scriptData:
        // Coins: 5 is not 6".
        why = it.key() + ": " + why;
        return false;
      }
    }
    return true;
  }
  if (pattern.is_array()) {
    if (!actual.is_array() || actual.size() != pattern.size()) {
      why = actual.dump() + " is not a list of " + std::to_string(pattern.size());
      return false;
    }
    for (std::size_t i = 0; i < pattern.size(); ++i)
      if (!MatchesPattern(actual[i], pattern[i], captures, why)) {
        why = std::string("[").append(std::to_string(i)).append("]: ").append(why);
        return false;
      }
    return true;
  }
  if (actual == pattern) return true;
  why = actual.dump() + " is not " + pattern.dump();
  return false;
}

void RunEventScenario(const EventScenario& scenario, BackendTransport& transport) {
  Captures vars;
  // "-" sends no session; "?" sends a token no sign-in returned.
  std::map<std::string, std::string> tokens = {{"-", ""}, {"?", "made-up-session-token"}};
  for (const char* actor : {"A", "B", "C"}) {
    // The random part makes a new player on each run, even against a server that kept earlier
    // records.
    const std::string device = std::string("device-") + actor + "-" + backend::crypto::RandomHex(8);
    const Json reply = Json::parse(transport.Send(
        "",
        Json{{"@type", "DeviceAuthenticationRequest"}, {"deviceId", device}, {"deviceOS", "test"}}.dump()));
    ASSERT_TRUE(reply.contains("authToken")) << reply.dump();
    tokens[actor] = reply["authToken"].get<std::string>();
    vars[actor] = reply["userId"].get<std::string>();
    vars[std::string("DEV_") + actor] = device;
  }
  vars["FB_A"] = Token(backend::kProviderFacebook, "fb-ann", "Ann Fb", kTokenExpiry);
  vars["FB_B"] = Token(backend::kProviderFacebook, "fb-bo", "Bo Fb", kTokenExpiry);
  vars["FB_X"] = Token(backend::kProviderFacebook, "fb-other", "Other", kTokenExpiry);
  vars["GG_A"] = Token(backend::kProviderGoogle, "g-ann", "Ann G", kTokenExpiry);
  vars["GG_C"] = Token(backend::kProviderGoogle, "g-cat", "Cat G", kTokenExpiry);
  vars["GG_EXPIRED"] = Token(backend::kProviderGoogle, "g-cat", "Cat G", 1000);
  // Signed by a key the backend does not trust.
  vars["GG_FORGED"] =
      Token(backend::kProviderGoogle, "g-cat", "Cat G", kTokenExpiry, backend::NewIdentitySigningKey());

  for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
    const EventStep& step = scenario.steps[i];
    std::string unknown;
    const std::string request = Substitute(step.request, vars, unknown);
    std::string expectText = Substitute(step.expect, vars, unknown);
    // Names are filled in before the request is sent, so a step cannot use a value that its own
    // reply captures.
    ASSERT_TRUE(unknown.empty()) << "step " << i << " uses the unknown $" << unknown;
    ASSERT_TRUE(tokens.count(step.actor)) << "step " << i << " has the unknown actor " << step.actor;
    const std::string replyText = transport.Send(tokens[step.actor], request);
    // Parsing without exceptions turns an unreadable reply into a mismatch that shows its text.
    const Json reply = Json::parse(replyText, nullptr, false);
    // Some requests in the table are megabytes long, so the failure message shows the first 300
    // characters.
    const std::string shownRequest = request.size() > 300 ? request.substr(0, 300) + "..." : request;
    std::string why;
    if (!expectText.empty() && expectText[0] == '=') {
      // With "=" the reply must be equal in full, and since ordered_json keeps members in
      // sequence, their order counts too.
      const Json expected = Json::parse(expectText.substr(1));
      EXPECT_EQ(reply, expected) << "step " << i << " by " << step.actor << ": " << shownRequest;
    } else {
      const Json expected = Json::parse(expectText);
      EXPECT_TRUE(MatchesPattern(reply, expected, vars, why))
          << "step " << i << " by " << step.actor << ": " << shownRequest << "\n  reply: " << replyText
          << "\n  " << why;
    }
    // A sign-in reply may move the actor to another player.
    if (reply.is_object() && reply.contains("authToken") && step.actor != "-" && step.actor != "?") {
      tokens[step.actor] = reply["authToken"].get<std::string>();
      // From here on $NAME means the new player: when B signs in to A's account, $B becomes A's
      // id.
      vars[step.actor] = reply["userId"].get<std::string>();
    }
  }
}

}  // namespace testing_backend
