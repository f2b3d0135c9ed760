#pragma once

// The class "LISTBOX". The combo box builds its list on it.

#include "platform/win/control.h"

#include <optional>
#include <string>
#include <vector>

class ListBox : public Control {
public:
    using Control::Control;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // The entry that a point of the client area lies on, or -1.
    int ItemAt(POINT point) const;
    bool IsTracking() const { return m_trackedPoint.has_value(); }
    // Makes the selection follow the mouse until EndTracking.
    void BeginTracking(POINT point, WPARAM keys);
    void EndTracking();
    void SelectOnly(int index);
    virtual bool ShowsCaret() const { return m_hasFocus; }

private:
    struct Item {
        std::string text;
        LPARAM data = 0;
        int height = 0; // only where the heights differ
        bool isSelected = false;
    };

    Answer HandleLife(UINT message, WPARAM wParam, LPARAM lParam);
    Answer HandleContents(UINT message, WPARAM wParam, LPARAM lParam);
    Answer HandleSelection(UINT message, WPARAM wParam, LPARAM lParam);
    Answer HandleView(UINT message, WPARAM wParam, LPARAM lParam);
    Answer HandleInput(UINT message, WPARAM wParam, LPARAM lParam);

    int Count() const { return static_cast<int>(m_items.size()); }
    bool IsItem(int index) const { return index >= 0 && index < Count(); }
    bool IsOwnerDrawn() const { return HasStyle(LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE); }
    bool HasStrings() const { return !IsOwnerDrawn() || HasStyle(LBS_HASSTRINGS); }
    bool IsMultiple() const { return HasStyle(LBS_MULTIPLESEL | LBS_EXTENDEDSEL); }
    UINT Id() const { return static_cast<WORD>(GetDlgCtrlID(m_window)); }

    // Contents. A `value` is a text, or the data of an entry without one.
    int Insert(int index, LPARAM value);
    void Delete(int index);
    int SortedPlace(LPARAM value) const;
    int Compare(LPARAM value, int index) const;
    int Find(int after, LPARAM value, bool isExact) const;
    LRESULT CopyText(int index, LPARAM buffer) const;
    int Measure(int index, LPARAM data) const;

    // Selection
    int FirstSelected() const;
    void SelectRange(int from, int to, bool isSelected);
    LRESULT CopySelection(int room, int* indexes) const;
    void MoveCaret(int index);
    void ChooseByKey(int index, bool extends);
    void OnKey(UINT key);
    std::optional<int> ItemForKey(UINT key) const;
    void OnCharacter(char character);
    int AskOwnerForItem(UINT message, WPARAM key) const;
    void TrackTo(POINT point);
    void NotifyUserChange(UINT code) const;

    // View
    int HeightOf(int index) const;
    RECT ItemRect(int index) const;
    // The top entry of a view that ends with this one.
    int TopForBottom(int index) const;
    int LastTop() const { return TopForBottom(Count() - 1); }
    int PageSize() const;
    int LastScrollX() const;
    void ScrollTo(int top, int scrollX);
    void Refresh();
    void UpdateScrollBar(int bar, int position, int last) const;
    void FitHeight();
    void OnFontChanged() override;
    void Paint(HDC dc) override;
    void PaintItem(HDC dc, int index, const RECT& rect) const;
    void AskOwnerToDraw(HDC dc, int index, UINT action, const RECT& rect) const;

    std::vector<Item> m_items;
    int m_caret = 0;
    int m_anchor = 0;
    int m_top = 0;
    int m_scrollX = 0;
    int m_contentWidth = 0;
    int m_itemHeight = 1;
    std::vector<int> m_tabStops;
    DWORD m_scrollStyles = 0; // the bars it may show; the window's style tells which it shows now
    int m_requestedHeight = 0;
    int m_fittedHeight = -1;
    bool m_redraws = true;
    bool m_hasFocus = false;
    std::optional<POINT> m_trackedPoint;
};
