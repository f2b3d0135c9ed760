#pragma once

// The application's main frame, made and shown for the tests of the windows that live in it, and destroyed with
// this object.

#include "shell/zafMainFrame.h"
#include "tests/platform/win/support/user.h"
#include "tests/shell/support/testapp.h"

class ShownMainFrame {
public:
    ShownMainFrame(TestApp& app, User& user)
        : m_user(user), m_frame(dynamic_cast<zafAppMainFrame*>(app.CreateMainFrame())) {
        app.m_pMainWnd = m_frame;
        app.zafAppBase::ShowMainWindow();
        m_user.Settle();
    }
    ~ShownMainFrame() {
        m_frame->DestroyWindow();
        m_user.Settle();
    }
    ShownMainFrame(const ShownMainFrame&) = delete;
    ShownMainFrame& operator=(const ShownMainFrame&) = delete;

    zafAppMainFrame* Get() const { return m_frame; }

private:
    User& m_user;
    zafAppMainFrame* m_frame;
};
