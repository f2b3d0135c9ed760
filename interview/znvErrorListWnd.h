#pragma once

// The window "Formularfehler": every error of the return as a numbered line under a heading that counts them. A
// double click, Enter or "Gehe zu Fehler" opens the form at the field of the selected error; "Schließen" closes it.
//
// The window keeps its own copy of the program's error list, rebuilt by Refresh, so that the lines stay what they
// showed while the list changes. A line whose message went meanwhile is not jumped to: the window is refreshed.

#include "app/zafControlHostWnd.h"
#include "foundation/zccString.h"

#include <functional>
#include <memory>
#include <vector>

class zafNumberedListBox;
class zafPaintedStaticText;
class zafWindowAnchor;
class zfsForm;
class CCmdUI;
class CFont;

class znvErrorListWnd : public zafControlHostWnd {
public:
    // One line of the copy.
    struct Line {
        zfsForm* form = nullptr;
        uint16_t field = 0;
        uint16_t row = 0;
        zccString text;
    };
    // What opens a form of the window's document at a field; the form windows install it.
    using FieldOpener = std::function<void(zafDocTarget* document, zfsForm& form, uint16_t field, uint16_t row)>;

    // The window clears the slot when it is destroyed.
    znvErrorListWnd(znvErrorListWnd** slot, zafDocTarget* document);
    ~znvErrorListWnd() override;

    // The heading, the list and the icon are made here, every other control by the base.
    BOOL CreateChild(const zafDlgControlRecord& record) override;
    // After the children: the list's anchor, the heading's font, the lines and the buttons.
    BOOL Apply3dLook() override;
    // "Formularfehler".
    zccString GetTitle() const override;

    // Rebuilds the copy from the program's error list and the lines from the copy.
    zccStatus Refresh();
    void UpdateButtons();
    zccStatus SetHeading();
    zccStatus FillList();
    // Opens the form of that line at its field, or refreshes when its message went.
    void GoToError(size_t index);

    const std::vector<Line>& Lines() const { return m_lines; }
    zafNumberedListBox* GetList() const { return m_list.get(); }
    size_t GetSelectedIndex() const { return m_selected; }

    static void SetFieldOpener(FieldOpener opener);

    // The lines under the report's title, through the text print job.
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

    zccStatus Rebuild();
    void EnableControl(UINT id, BOOL enable);
    void SetDefaultButton(UINT id, BOOL isDefault);

    znvErrorListWnd** m_slot;
    std::vector<Line> m_lines;
    std::unique_ptr<zafNumberedListBox> m_list;
    std::unique_ptr<zafWindowAnchor> m_anchor;
    std::unique_ptr<zafPaintedStaticText> m_heading;
    std::unique_ptr<CFont> m_headingFont;
    HICON m_icon = nullptr;
    CPoint m_iconPlace;
    std::vector<Placed> m_placed;
    size_t m_selected = 0;
};
