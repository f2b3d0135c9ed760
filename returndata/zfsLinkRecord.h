#pragma once

#include "returndata/zfsFormMemberItem.h"

#include <optional>

class zfsForm;

// The back pointer of a link field. The linked form owns it, so that the field follows when that form is renumbered
// and is emptied when it goes.
class zfsLinkRecord final : public zfsFormMemberItem {
public:
    // For a reader, which then calls SetReference.
    zfsLinkRecord(zccStatus& status, zfsForm& owner);
    zfsLinkRecord(zccStatus& status, zfsForm& owner, zfsForm& source, uint16_t field, uint16_t row);
    ~zfsLinkRecord() override;

    zccStatus GetReference(zfsFieldLocation& location) override;
    // kStatusFormDefNotFound while the source has not been read; the reference stays pending until it is needed.
    zccStatus SetReference(const zfsFieldLocation& location) override;
    zccStatus Resolve();

    zfsForm* GetSourceForm();
    uint16_t GetSourceField();
    uint16_t GetSourceRow();
    // The source form is going away: the record is of no more use and will leave it alone.
    void ForgetSource() { m_source = nullptr; }

    zccStatus ApplyLinkValue();
    zccStatus ClearLinkValue();

private:
    zfsForm& LinkedForm() const;

    zfsForm* m_source = nullptr;
    uint16_t m_field = 0;
    uint16_t m_row = 0;
    std::optional<zfsFieldLocation> m_pending;
};
