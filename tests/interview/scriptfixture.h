#pragma once

// Small definitions whose interview scripts exercise what the shipped ones do not, and findings for them.

#include "interview/zinScriptHost.h"
#include "tests/interview/interviewreturn.h"

#include <optional>

// The checklist "Liste" with the items "Eins" (one question), "Viele" (60 questions), "Prüfen" (a question, the
// findings of MAIN.BETRAG, a question), "Pausen" (pause 1, pause 2, a question), "Kreis" (hands a call up to
// itself) and "Tief" (a subnode that calls itself).
extern const std::string kScripts;

// Findings as the tax auditor would give them: one of the given severity on MAIN.BETRAG, for the script PRUEF.
class Findings : public zinFindingSource {
public:
    explicit Findings(std::optional<uint16_t> severity) : m_severity(severity) { SetFindingSource(this); }
    ~Findings() override { SetFindingSource(nullptr); }

    std::vector<Entry> FindingsFor(zccStatus& status, zfsFormSet& formSet, const zccNameKey& form,
                                   const zccNameKey& field, const zCalcValueArray& arguments) override;

    std::vector<std::string> asked;

private:
    std::optional<uint16_t> m_severity;
};

InterviewReturn Scripted(std::vector<std::string> items, uint16_t stateId = 0);
