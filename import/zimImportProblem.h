#pragma once

#include "foundation/zccString.h"

#include <cstdint>

class zfsForm;

// One problem met by an import job: what went wrong, and where. Only the report list owns one.
class zimImportProblem {
public:
    zimImportProblem(uint16_t status, zccString text, const zfsForm* form = nullptr, uint16_t field = 0)
        : m_status(status), m_text(std::move(text)), m_form(form), m_field(field) {}
    virtual ~zimImportProblem() = default;

    uint16_t GetStatus() const { return m_status; }
    const zccString& GetText() const { return m_text; }
    const zfsForm* GetForm() const { return m_form; }
    uint16_t GetField() const { return m_field; }

private:
    uint16_t m_status;
    zccString m_text;
    const zfsForm* m_form;
    uint16_t m_field;
};
