#pragma once
#include <nlohmann/json.hpp>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/backend/BackendTransport.hpp"

// The table of server events, shared by the in-process tests and the server tests so both modes are held to
// the same replies.
namespace testing_backend {

// One request by an actor and the reply it must get.
// Actors "A", "B", "C" are players signed in by device when the scenario starts; "-" has no session, "?" a
// made-up one. In requests and expectations "$A", "$B", "$C" stand for their ids, "$DEV_A"... for their
// device ids, "$FB_A", "$GG_C"... for identity tokens (see the runner), and "$NAME" for a captured value.
// An expectation is a pattern: objects match when each listed member matches (others may be present), lists
// match element by element, "*" matches anything, "~regex" a matching text, "@NAME" anything and captures
// it as $NAME. An expectation starting with "=" must equal the reply exactly, member order included.
struct EventStep {
  std::string actor;
  std::string request;
  std::string expect;
};

struct EventScenario {
  std::string name;
  std::vector<EventStep> steps;
};

const std::vector<EventScenario>& EventScenarios();

// Signs the three players in on a fresh backend and runs the steps, failing the test at each reply that
// does not match.
void RunEventScenario(const EventScenario& scenario, BackendTransport& transport);

using Captures = std::map<std::string, std::string>;
bool MatchesPattern(const nlohmann::ordered_json& actual, const nlohmann::ordered_json& pattern,
                    Captures& captures, std::string& why);

inline void PrintTo(const EventScenario& scenario, std::ostream* out) {
  *out << scenario.name;
}

}  // namespace testing_backend
