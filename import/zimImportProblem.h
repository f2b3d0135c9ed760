#pragma once

#include "foundation/status.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One item an import could not apply, for the report: what went wrong, the reference number of the finance program,
// the form and line it was meant for, and its amounts. Only the report list owns one.
class zimImportProblem {
public:
    zimImportProblem(zccStatus status, uint16_t code) : m_status(status), m_code(code) {}
    virtual ~zimImportProblem() = default;

    zccStatus GetStatus() const { return m_status; }
    uint16_t GetCode() const { return m_code; }
    const std::string& GetFormTitle() const { return m_formTitle; }
    const std::string& GetLineText() const { return m_lineText; }
    const std::vector<std::string>& GetTexts() const { return m_texts; }

    void SetFormTitle(std::string_view title) { m_formTitle = title; }
    void SetLineText(std::string_view text) { m_lineText = text; }
    void AddText(std::string_view text) { m_texts.emplace_back(text); }

private:
    zccStatus m_status;
    uint16_t m_code;
    std::string m_formTitle;
    std::string m_lineText;
    std::vector<std::string> m_texts;
};

// Appends the German report text of the entry, each line ended by `separator`: the description of the error, the form
// line, the amounts when there are any, and an empty line. kStatusReportString when a text of the family file is
// missing.
zccStatus FormatProblem(std::string_view separator, std::string& text, const zimImportProblem& entry);
// The description of an error code in the report.
uint16_t ProblemStringId(zccStatus status, uint16_t code);
