#pragma once

// The 1040PC print image on a printer context of the platform (a PDF file or a print queue): US Letter, a monospaced
// face at 10 characters and 6 lines an inch, bold for emphasis. The context is the caller's and must be set up for
// Letter paper; the device makes its two fonts and deletes them.

#include "platform/gdi/printer.h"
#include "usreturn/print1040pc/zus1040PCDevice.h"

#include <string>

class zusPdfDevice : public zus1040PCDevice {
public:
    static constexpr int kCharactersPerInch = 10;
    static constexpr int kLinesPerInch = 6;

    // The output file goes to the job (empty: the printer's own choice).
    zusPdfDevice(HDC printer, std::string documentName, std::string outputFile = {});
    zusPdfDevice(const zusPdfDevice&) = delete;
    zusPdfDevice& operator=(const zusPdfDevice&) = delete;
    ~zusPdfDevice() override;

    Metrics PageMetrics() const override;
    void PutChar(int x, int y, char c) override;
    void PutText(int x, int y, std::string_view text) override;
    void BeginDocument() override;
    void EndDocument() override;
    void BeginPage(bool notice) override;
    void EndPage() override;
    void Emphasis(bool on) override;

    // The last job call that failed, 0 when none did.
    int Failure() const { return m_failure; }
    // Letter paper for CreateDC.
    static DEVMODE LetterMode();

private:
    void Note(int answer) {
        if (answer <= 0 && m_failure == 0)
            m_failure = answer == 0 ? SP_ERROR : answer;
    }

    HDC m_printer;
    std::string m_documentName;
    std::string m_outputFile;
    HFONT m_normal = nullptr;
    HFONT m_bold = nullptr;
    HGDIOBJ m_previous = nullptr;
    bool m_inPage = false;
    int m_failure = 0;
};
