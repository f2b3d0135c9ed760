#pragma once

// The window "Steuerprüfer": one finding at a time, with a banner for its severity, the name of its check, its help
// text (whose field references are links) and buttons to step through the findings, check again, go to the field,
// print the text, dock or float the window and close it. Each finding shown opens its form at its field. After the
// last finding it shows the end message; "< &Vorheriger Posten" goes back from there to the last finding.
//
// It comes docked along the top of the main window or floats in a frame of its own, whose caption is then the
// check's name and " - Steuerprüfer"; docked, the name stands beside the banner.

#include "shell/zafControlHostWnd.h"

#include <memory>
#include <optional>
#include <vector>

class CCmdUI;
class zafBitmap;
class zafMemoryDC;
class zafPaintedStaticText;
class zafWindowAnchor;
class zfmFormHost;
class zrvAuditorCursor;
class zrvCmd;
class zrvHelpTextView;

class zrvAuditorWnd : public zafControlHostWnd {
public:
    // Enters itself in the target's window slot; the status of making its cursor.
    zrvAuditorWnd(zccStatus& status, zrvCmd& target, zafDocTarget& document, zfmFormHost& host);
    ~zrvAuditorWnd() override;

    // The banner, the text view and the name are made here, every other control by the base.
    BOOL CreateChild(const zafDlgControlRecord& record) override;
    // After the children: the text view's anchor, the first finding, the name's font.
    BOOL Apply3dLook() override;
    // A right-button press on any of the window's controls opens the context menu at that point.
    BOOL PreTranslateMessage(MSG* message) override;

    // Shows the next finding, or the end message after the last; kStatusNoCheckSelected without a text view.
    zccStatus Start();
    zccStatus NextItem() { return Start(); }
    zccStatus PreviousItem();
    zccStatus ShowItem();
    zccStatus UpdateBanner();
    zccStatus CreateAnchor();
    void DrawBanner();

    void BringToTop();
    // The target is going first: the window must not clear its slot.
    void ForgetTarget() { m_target = nullptr; }

    bool IsFinished() const { return m_finished; }
    zrvAuditorCursor& GetCursor() const { return *m_cursor; }
    zrvHelpTextView* GetTextView() const { return m_textView.get(); }
    // The picture shown (11100 to 11102), 0 before one is loaded; how often one was loaded.
    UINT GetBannerId() const { return m_bannerId; }
    int GetBannerLoads() const { return m_bannerLoads; }
    // The check's name as shown beside the banner; empty while it is hidden.
    std::string GetShownName() const;
    // The caption of the floating frame, or of a docked window the title format filled in.
    std::string GetCaption() const;

    // The help text shown, on a printer or into a PDF file.
    zccStatus Print();

    void OnNext();
    void OnPrevious();
    void OnCheckAgain();
    void OnPrint();
    void OnGoToField();
    void OnDock();
    void OnClose();
    void OnUpdateNext(CCmdUI* item);
    void OnUpdatePrevious(CCmdUI* item);
    void OnUpdateGoToField(CCmdUI* item);
    void OnUpdateDock(CCmdUI* item);
    void OnUpdateAlways(CCmdUI* item);

protected:
    void OnSize(UINT type, int width, int height);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    struct Placed {
        UINT id;
        CRect rect;
    };

    // The name of the current finding's check, or of the cursor's current check.
    std::string CheckName() const;
    void UpdateControls();
    void EnableControl(UINT id, bool enable);

    zrvCmd* m_target;
    zfmFormHost& m_host;
    std::unique_ptr<zrvAuditorCursor> m_cursor;
    std::unique_ptr<zrvHelpTextView> m_textView;
    std::unique_ptr<zafWindowAnchor> m_anchor;
    std::unique_ptr<zafPaintedStaticText> m_name;
    std::unique_ptr<CFont> m_nameFont;
    std::unique_ptr<zafMemoryDC> m_bannerDC;
    std::unique_ptr<zafBitmap> m_banner;
    std::optional<uint16_t> m_lastSeverity;
    UINT m_bannerId = 0;
    int m_bannerLoads = 0;
    CRect m_bannerRect;
    CPoint m_nameOrigin;
    int m_bannerDCWidth = 0;
    int m_bannerDCHeight = 0;
    COLORREF m_transparent = RGB(255, 0, 255);
    bool m_finished = false;
    std::string m_titleFormat;
    std::vector<Placed> m_placed;
};
