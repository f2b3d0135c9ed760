#pragma once

// A field status bundled with an attribute descriptor of its own, for the edit cells of link, button and current
// fields, and the link from a cell to the field's place in the layout.

#include "formview/zweFieldAttributes.h"
#include "formview/zweFieldStatus.h"

class zfsForm;
class zweFieldViewCell;
class zweFormCopy;
class zweFormHolder;
struct zweDeviceRect;

class zwePlainStatusCell : public zccObject {
public:
    zwePlainStatusCell() = default;
    // Bind, and the value copy is released; nothing happens when the status is already set.
    zwePlainStatusCell(zccStatus& status, zweFormHolder& holder, uint16_t field, uint16_t row);
    zwePlainStatusCell(zccStatus& status, zweFormCopy& copy, uint16_t field, uint16_t row);
    zwePlainStatusCell(const zwePlainStatusCell&) = delete;
    zwePlainStatusCell& operator=(const zwePlainStatusCell&) = delete;

    // Binds again; the value copy is released.
    zccStatus Load(zweFormHolder& holder, uint16_t field, uint16_t row);
    zccStatus LoadFromCopy(zweFormCopy& copy, uint16_t field, uint16_t row);

    zweFieldStatus& GetStatus() { return m_status; }
    zweFieldAttributes& GetAttributes() { return m_attributes; }

protected:
    zweFieldAttributes m_attributes;
    zweFieldStatus m_status{&m_attributes};
};

// Binding also finds the form that the link field leads to.
class zweDisplayStatusCell : public zwePlainStatusCell {
public:
    zweDisplayStatusCell() = default;
    zweDisplayStatusCell(zccStatus& status, zweFormHolder& holder, uint16_t field, uint16_t row, zccNameKey& linkName,
                         zfsForm*& linkedForm);
    zweDisplayStatusCell(zccStatus& status, zweFormCopy& copy, uint16_t field, uint16_t row, zccNameKey& linkName,
                         zfsForm*& linkedForm);

    zccStatus Load(zweFormHolder& holder, uint16_t field, uint16_t row, zccNameKey& linkName, zfsForm*& linkedForm);
    zccStatus LoadFromCopy(zweFormCopy& copy, uint16_t field, uint16_t row, zccNameKey& linkName, zfsForm*& linkedForm);

private:
    void FindLinkedForm(zccStatus& status, zccNameKey& linkName, zfsForm*& linkedForm);
};

// The current field of a form editor, with a word that binding resets.
class zweCurrentStatusCell : public zwePlainStatusCell {
public:
    zweCurrentStatusCell() = default;
    zweCurrentStatusCell(zccStatus& status, zweFormHolder& holder, uint16_t field, uint16_t row)
        : zwePlainStatusCell(status, holder, field, row) {}
    zweCurrentStatusCell(zccStatus& status, zweFormCopy& copy, uint16_t field, uint16_t row)
        : zwePlainStatusCell(status, copy, field, row) {}

    zccStatus Load(zweFormHolder& holder, uint16_t field, uint16_t row) {
        m_word = 0;
        return zwePlainStatusCell::Load(holder, field, row);
    }
    zccStatus LoadFromCopy(zweFormCopy& copy, uint16_t field, uint16_t row) {
        m_word = 0;
        return zwePlainStatusCell::LoadFromCopy(copy, field, row);
    }
    uint16_t GetWord() const { return m_word; }
    void SetWord(uint16_t word) { m_word = word; }

private:
    uint16_t m_word = 0;
};

// Where the field of a status lies: the layout of the form line navigator that holds the form.
class zweGeometryLink : public zccObject {
public:
    explicit zweGeometryLink(zweFieldStatus& target) : m_target(&target) {}

    zweFormHolder* GetFormHolder() const { return m_target->GetFormHolder(); }
    zweFormCopy* GetCopy() const { return m_target->GetCopy(); }
    // Top, left, bottom, right in device units; 6 when the holder has no page layout.
    zccStatus GetFieldRect(zweDeviceRect& rect) const;

private:
    zweFieldStatus* m_target;
};
