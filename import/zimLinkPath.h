#pragma once

#include "foundation/zccNameKey.h"

#include <string>
#include <vector>

// One field, row and text of where an imported item goes.
struct zimLinkStep {
    zccNameKey field;
    uint16_t row = 0;
    std::string text;
};

// Where one item goes: the target form, and a step for its description and for each of its values. The entries are
// kept from item to item, so that a run of items allocates its steps once.
class zimLinkPath {
public:
    void Reset() {
        m_kept = 0;
        m_next = 0;
        m_open = true;
    }
    // Drops the entries beyond the steps of the current item.
    void Finish() {
        m_open = false;
        m_steps.resize(m_kept);
    }
    void AddStep(std::string_view text, const zccNameKey& field, uint16_t row);

    const zccNameKey& GetFormName() const { return m_formName; }
    void SetFormName(const zccNameKey& name) { m_formName = name; }
    bool IsRowBased() const { return m_rowBased; }
    void SetRowBased(bool rowBased) { m_rowBased = rowBased; }
    bool IsOpen() const { return m_open; }

    size_t Count() const { return m_kept; }
    zimLinkStep& At(size_t index) { return m_steps[index]; }
    const zimLinkStep& At(size_t index) const { return m_steps[index]; }
    const zimLinkStep& First() const { return m_steps.front(); }
    const zimLinkStep& Last() const { return m_steps[m_kept - 1]; }
    // Null after the last step.
    const zimLinkStep* Next(size_t& index) const { return ++index < m_kept ? &m_steps[index] : nullptr; }
    void LastStep(zccNameKey& field, uint16_t& row) const {
        field = Last().field;
        row = Last().row;
    }
    // The last step's row on a row-based path, else 0.
    uint16_t LastRow() const { return m_rowBased && m_kept ? Last().row : 0; }
    void SetAllRows(uint16_t row);
    // The texts of the steps, for a report.
    std::vector<std::string> Texts() const;

private:
    zccNameKey m_formName;
    bool m_rowBased = false;
    std::vector<zimLinkStep> m_steps;
    size_t m_kept = 0;
    size_t m_next = 0;
    bool m_open = false;
};
