#pragma once

// The titles of the link list's columns, in a strip above the list: at the list's tab stops, four pixels from the
// top left, in button colours, each column framed in three dimensions. The page hands it the list's stops whenever
// they change.

#include "platform/mfc/wnd.h"

#include <array>
#include <string>

class zimLinkColumnHeader : public CWnd {
public:
    static constexpr int kColumns = 5;
    static constexpr UINT kIdsFinanceName = 24322;
    static constexpr UINT kIdsAccountingName = 24323;
    static constexpr UINT kIdsAmount = 24324;
    static constexpr UINT kIdsCount = 24325;
    static constexpr UINT kIdsForm = 24326;
    static constexpr UINT kIdsLine = 24327;

    // The first title names the program's own entries: its categories or its accounts.
    explicit zimLinkColumnHeader(bool accounting);

    BOOL Create(const RECT& rect, CWnd* parent, UINT id);
    // The positions of columns 2 to 5, as the list's tab stops.
    void SetStops(const std::array<int, kColumns - 1>& stops);
    const std::string& Titles() const { return m_titles; }

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    std::string m_titles;
    std::array<int, kColumns - 1> m_stops{};
};
