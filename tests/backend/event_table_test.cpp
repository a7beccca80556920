/*
 * Turns each entry of EventScenarios() into a test of its own, named after the entry, and plays it
 * through a transport built for that test alone.
 */
#include <gtest/gtest.h>

#include "tests/support/backend/EventTable.hpp"
#include "tests/support/backend/TestBackend.hpp"

namespace {

using testing_backend::EventScenario;

class EmbeddedEventTable : public testing::TestWithParam<EventScenario> {};

TEST_P(EmbeddedEventTable, RepliesAsTheTableSays) {
  testing_backend::EmbeddedTransport transport;
  testing_backend::RunEventScenario(GetParam(), transport);
}

INSTANTIATE_TEST_SUITE_P(Events, EmbeddedEventTable, testing::ValuesIn(testing_backend::EventScenarios()),
                         [](const testing::TestParamInfo<EventScenario>& info) { return info.param.name; });

}  // namespace
