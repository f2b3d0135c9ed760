#pragma once

// The framed vertical scroll bar that stands beside a table whose rows do not all show. The frame is a black border
// of the handler's widths around the bar; the bar's scrolling goes to the handler unchanged.

#include "foundation/status.h"
#include "platform/mfc/controls.h"

#include <cstdint>

class zweTableScrollFrame : public CWnd {
public:
    // What the table-row handler gives the frame.
    class Handler {
    public:
        virtual ~Handler() = default;
        virtual uint16_t GetFrameWidth() const = 0;
        virtual uint16_t GetFrameHeight() const = 0;
        virtual void OnTableScroll(UINT code, int position, CWnd* bar) = 0;
    };

    explicit zweTableScrollFrame(Handler& handler) : m_handler(handler) {}
    ~zweTableScrollFrame() override;

    // kStatusNotSupported when the window cannot be made or the frame already has one.
    zccStatus Create(CWnd& parent);
    CScrollBar& GetScrollBar() { return m_bar; }

protected:
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSize(UINT kind, int width, int height);
    void OnVScroll(UINT code, int position, CWnd* bar);

    DECLARE_MESSAGE_MAP()

private:
    Handler& m_handler;
    CScrollBar m_bar;
};
