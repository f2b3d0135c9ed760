/*
 * Hands the commands of the frame window to the handler, which reports the end of the screen in
 * the page's done, and sets up and takes down the page around that handler.
 */
#include "tests/navigatordialog/qapage.h"

#include "platform/kernel/codepage.h"

#include <gtest/gtest.h>

BOOL QAFrame::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The frame window exists before the handler is made and after it is reset, so a command can
    // arrive without one.
    if (!m_page.handler)
        return FALSE;
    zccStatus status = kStatusOk;
    uint16_t marked = 0;
    CWnd* window = CWnd::FromHandle(HandleFromNumber<HWND>(LOWORD(lParam)));
    m_page.handler->OnCommand(status, LOWORD(wParam), HIWORD(lParam), window, m_page.done, marked);
    EXPECT_EQ(status, kStatusOk) << "command " << LOWORD(wParam);
    return TRUE;
}

QAPage::QAPage(std::vector<std::string> chosen, std::string_view definitions)
    : items(std::move(chosen)), run(items, 0, definitions) {
    EXPECT_TRUE(frame.CreateEx(0, nullptr, "Wegmarin", WS_POPUP | WS_VISIBLE, 0, 0, 640, 440, nullptr, nullptr));
    font.CreateFont(-11, 0, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    handler = std::make_unique<zgdQAHandler>(madeStatus, *this, *run.interview, 1);
}

QAPage::~QAPage() {
    handler.reset();
    frame.DestroyWindow();
}

zccStatus QAPage::Start() {
    return handler->ShowDialog(run.Builder(items), 0, -1);
}
