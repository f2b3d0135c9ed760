#pragma once

// The window "Formularfehler": every error of the return as a numbered line under a heading that counts them. A
// double click, Enter or "Gehe zu Fehler" opens the form at the field of the selected error; "Schließen" closes it.
//
// The lines are the copy of the program's error list that the document's error summary keeps; Refresh renews it, so
// the lines stay what they showed while the list changes. A line whose message went meanwhile is not jumped to: the
// window is refreshed.

#include "formview/znvErrorSummary.h"
#include "foundation/zccString.h"
#include "shell/zafControlHostWnd.h"

#include <memory>
#include <optional>
#include <vector>

class zafNumberedListBox;
class zafPaintedStaticText;
class zafWindowAnchor;
class zfsForm;
class CCmdUI;
class CFont;

class znvErrorListWnd : public zafControlHostWnd, public znvErrorListWindow {
public:
    // The window enters itself in the summary's window slot and clears it when it is destroyed.
    znvErrorListWnd(znvErrorSummary& summary, zafDocTarget* document);
    ~znvErrorListWnd() override;

    // The heading, the list and the icon are made here, every other control by the base.
    BOOL CreateChild(const zafDlgControlRecord& record) override;
    // After the children: the list's anchor, the heading's font, the lines and the buttons.
    BOOL Apply3dLook() override;
    // "Formularfehler".
    zccString GetTitle() const override;

    bool HasWindow() const override { return GetSafeHwnd() != nullptr; }
    void BringToTop() override;
    // Rebuilds the summary's copy from the program's error list and the lines from the copy.
    void Refresh() override { RefreshList(); }
    zccStatus RefreshList();
    void UpdateButtons();
    zccStatus SetHeading();
    zccStatus FillList();
    // Opens the form of that line at its field, or refreshes when its message went.
    void GoToError(size_t index);

    zafNumberedListBox* GetList() const { return m_list.get(); }
    size_t GetSelectedIndex() const { return m_selected; }
    znvErrorSummary& GetSummary() const { return m_summary; }

    // The lines of the list, each on the page as the list draws it, under the report's title.
    zccStatus Print();

    void OnGoTo();
    void OnPrint() { Print(); }
    void OnUpdatePrint(CCmdUI* item);
    void OnCloseWindow();
    // Floats a docked window, docks a floating one at the top.
    void OnPin();
    void OnUpdatePin(CCmdUI* item);
    void OnHelp();
    void OnUpdateGoTo(CCmdUI* item);
    void OnUpdateAlways(CCmdUI* item);

protected:
    void OnSize(UINT type, int width, int height);
    void OnPaint();
    HICON ShownIcon() const;
    void OnDestroy();
    void OnSelChange();
    LRESULT OnHelpHitTest(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    // A template item in pixels, with its distances from the edges of the template's client area.
    struct Placed {
        UINT id;
        CRect rect;
    };

    void EnableControl(UINT id, BOOL enable);
    void SetDefaultButton(UINT id, BOOL isDefault);

    znvErrorSummary& m_summary;
    bool m_inSlot = false;
    mutable std::optional<zccString> m_title;
    std::unique_ptr<zafNumberedListBox> m_list;
    std::unique_ptr<zafWindowAnchor> m_anchor;
    std::unique_ptr<zafPaintedStaticText> m_heading;
    std::unique_ptr<CFont> m_headingFont;
    HICON m_icon = nullptr;
    bool m_iconWarns = false; // the icon last asked for was the warning of errors
    CPoint m_iconPlace;
    std::vector<Placed> m_placed;
    size_t m_selected = 0;
    int m_listWidth = -1; // that the lines were measured for
};
