#pragma once

// The shell started over returns of the test's own definitions, on the headless display: the application with the
// given parts has made its first return. Its settings go to a directory of their own.

#include "platform/kernel/module.h"
#include "shell/zafApp.h"
#include "shell/zafAppBase.h"
#include "tests/formdefs/support/testproduct.h"
#include "tests/platform/win/support/user.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

class DocumentApp : public testing::Test {
protected:
    // The definitions are in the language of tools/formc.
    DocumentApp(std::string_view definitions, zafAppParts parts) : program(definitions), app(std::move(parts)) {
        setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
        std::filesystem::copy(ShippedDirectory() / "MEDIA", program.Path() / "MEDIA",
                              std::filesystem::copy_options::recursive);
        SetProgramDirectory(program.Path());
    }
    ~DocumentApp() override {
        app.CloseAllDocuments();
        if (app.m_pMainWnd && IsWindow(app.m_pMainWnd->GetSafeHwnd()))
            app.m_pMainWnd->DestroyWindow();
        user.Settle();
        unsetenv("XDG_CONFIG_HOME");
    }
    // Starts the application; its accelerators and dialog keys work as in the program's own message loop.
    void SetUp() override {
        ASSERT_EQ(app.CheckFormCache(TRUE), kStatusOk);
        ASSERT_TRUE(app.InitApplication() && app.InitInstance());
        user.SetPreTranslate([this](MSG& message) { return app.PreTranslateMessage(&message) != FALSE; });
        user.Settle();
        ASSERT_NE(app.GetActiveDocument(), nullptr);
    }
    void Run(UINT command) {
        SendCommandToMainWindow(command);
        user.Settle();
    }

    TestProgram program;
    TempDirectory config;
    User user;
    zafApp app;
};
