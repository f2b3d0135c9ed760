#pragma once

// The period and the basis of a first link to the accounting program (24215). The dates are typed as the message
// of a wrong one says, day, month and year with points ("15.04.1996"); the dialog stays open until both are dates of
// the calendar.

#include "foundation/zccDate.h"
#include "uikit/zafDialog.h"

#include <string>

class zimLinkSetupDialog : public zafDialog {
public:
    static constexpr UINT kTemplate = 24215;
    static constexpr int kBegin = 1110;
    static constexpr int kEnd = 1111;
    static constexpr int kCash = 1112;
    static constexpr int kAccrual = 1113;
    static constexpr int kFile = 1115;
    static constexpr int kMaxDateText = 10;

    // The basis is 0 for cash, 1 for accrual; the texts and the basis are changed only by OK.
    zimLinkSetupDialog(uint16_t& basis, std::string& endText, std::string& beginText, std::string path);

    BOOL OnInitDialog() override;

    // "tt.mm.jjjj", the whole text; a two-digit year is one of the 1900s.
    static bool ReadDate(std::string_view text, zccDate& date);
    static std::string DateText(const zccDate& date);

protected:
    void OnOK() override;

private:
    uint16_t& m_basis;
    std::string& m_endText;
    std::string& m_beginText;
    std::string m_path;
};
