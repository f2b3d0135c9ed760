#include "platform/kernel/reset.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <optional>

namespace {

// Every test starts headless, with program-wide state at its start-up value and an empty configuration directory.
class Isolation : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        setenv("XDG_CONFIG_HOME", m_configuration.emplace().Path().c_str(), 1);
        setenv("TALDOR_DISPLAY", "headless", 1);
        // SDL would join the user's session bus, or try to start one, which leaks inside the bus library.
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    }

    void OnTestEnd(const testing::TestInfo&) override {
        ResetProgramState();
        m_configuration.reset();
    }

    std::optional<TempDirectory> m_configuration;
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new Isolation);
    return RUN_ALL_TESTS();
}
