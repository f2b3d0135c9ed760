#pragma once

#include "foundation/zccString.h"

// A modeless notice while the program works: a line of text, optionally an icon that the caller animates and a
// bar of blocks. It is shown at once when made and goes when destroyed.

#include "platform/mfc/controls.h"
#include "uikit/zafDialog.h"

// A bar of blocks that fills from the left.
class zafProgressBar : public CWnd {
public:
    void SetRange(uint16_t maximum, COLORREF background, COLORREF blocks);
    void SetPos(uint16_t position);
    uint16_t GetPos() const { return m_position; }
    uint16_t GetMaximum() const { return m_maximum; }

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }

    DECLARE_MESSAGE_MAP()

private:
    uint16_t m_maximum = 100;
    COLORREF m_background = GetSysColor(COLOR_BTNFACE);
    COLORREF m_blocks = GetSysColor(COLOR_ACTIVECAPTION);
    uint16_t m_position = 0;
};

class zafProgressNotice;

// Modeless but not registered: the notice that owns it destroys and deletes it.
class zafProgressNoticeDialog : public zafDialog {
public:
    zafProgressNoticeDialog(zafProgressNotice& notice, UINT templateId) : zafDialog(templateId), m_notice(notice) {}

    // Without a parent the main window is the parent.
    using zafDialog::Create;
    BOOL Create(UINT templateId, CWnd* parent) { return CDialog::Create(templateId, parent); }

    zafProgressBar m_bar;
    CStatic m_text;
    CStatic m_icon;
    HICON m_shownIcon = nullptr;

protected:
    BOOL OnInitDialog() override;

private:
    zafProgressNotice& m_notice;
};

class zafProgressNotice {
public:
    static constexpr uint16_t kStandardTemplate = 1;
    static constexpr uint16_t kOwnTemplate = 2;
    static constexpr uint16_t kWithBar = 4;
    static constexpr uint16_t kWithIcon = 8;

    // With kStandardTemplate the first number is the id of the text, else of the caller's template.
    zafProgressNotice(uint16_t textOrTemplateId, uint16_t flags, uint16_t captionId, uint16_t iconId);
    ~zafProgressNotice();

    void SetRange(uint16_t maximum, COLORREF background, COLORREF blocks);
    // Repaints at once, so the bar moves while the caller keeps the loop waiting.
    void SetPos(uint16_t position);
    void SetIcon(uint16_t iconId);

    zafProgressNoticeDialog* GetDialog() const { return m_dialog; }
    const zccString& GetText() const { return m_text; }
    bool HasBar() const { return m_flags & kWithBar; }
    bool HasIcon() const { return m_flags & kWithIcon; }
    uint16_t IconId() const { return m_iconId; }

private:
    zafProgressNoticeDialog* m_dialog = nullptr;
    uint16_t m_iconId;
    uint16_t m_flags;
    zccString m_text;
};
