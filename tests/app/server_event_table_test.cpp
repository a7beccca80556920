#include <gtest/gtest.h>

#include "tests/app/ServerProcess.hpp"
#include "tests/support/backend/EventTable.hpp"

namespace {

using testing_backend::EventScenario;

class ServerEventTable : public testing::TestWithParam<EventScenario> {};

// The same table as the in-process tests, each scenario on a fresh server and store.
TEST_P(ServerEventTable, RepliesAsTheTableSays) {
  testing_server::TempFolder folder;
  testing_server::ServerProcess server(folder.File("store.db"));
  testing_server::HttpTransport transport(server.Port());
  testing_backend::RunEventScenario(GetParam(), transport);
}

INSTANTIATE_TEST_SUITE_P(Events, ServerEventTable, testing::ValuesIn(testing_backend::EventScenarios()),
                         [](const testing::TestParamInfo<EventScenario>& info) { return info.param.name; });

}  // namespace
