#pragma once

#include "platform/kernel/module.h"
#include "platform/mfc/winapp.h"
#include "tests/platform/win/support/user.h"
#include "tests/support/files.h"
#include "tools/resc/compiler.h"

#include <gmock/gmock.h>

// What the handlers of a test have been called for, in order.
inline std::vector<std::string> calls;

inline std::vector<std::string> TakeCalls() {
    return std::exchange(calls, {});
}

// An application with resources of its own, and a user whose input passes its message filter.
template <typename Application = CWinApp>
class ApplicationTest : public testing::Test {
protected:
    explicit ApplicationTest(const std::string& resources) {
        calls.clear();
        const std::string includes = "#include \"platform/win/constants.h\"\n#include \"platform/mfc/ids.h\"\n";
        SetProgramResources(resc::Compile(includes + resources, m_directory.File("test.rc"), SourcePath("")));
        m_user.SetPreTranslate([this](MSG& message) { return m_app.PreTranslateMessage(&message); });
    }

    TempDirectory m_directory;
    Application m_app;
    User m_user;
};
