#pragma once

// A device of 85 x 75 character cells whose page metrics make the grid position of a cell its own column and row.
// Each page is kept as text, one string per row, so that a page can be compared with a fixture page.

#include "usreturn/print1040pc/zus1040PCDevice.h"

#include <string>
#include <vector>

class zusGridDevice : public zus1040PCDevice {
public:
    static constexpr int kWidth = 85;
    static constexpr int kHeight = 75;

    struct Page {
        bool notice = false;
        std::vector<std::string> rows;
        // The rows with emphasised text.
        std::vector<int> emphasised;
    };

    Metrics PageMetrics() const override { return {0, 0, 10, 6}; }
    void PutChar(int x, int y, char c) override;
    void PutText(int x, int y, std::string_view text) override;
    void BeginDocument() override { ++m_documents; }
    void EndDocument() override {}
    void BeginPage(bool notice) override;
    void EndPage() override {}
    void Emphasis(bool on) override { m_emphasis = on; }

    const std::vector<Page>& Pages() const { return m_pages; }
    // A page as text: its rows without trailing blanks, the empty rows at its end left out.
    std::string PageText(size_t page) const;
    int Documents() const { return m_documents; }
    void Clear() { m_pages.clear(); }

private:
    std::vector<Page> m_pages;
    bool m_emphasis = false;
    int m_documents = 0;
};
