#pragma once

// The copy of a form, with its itemizations and child forms, into the matching forms of another form set of the same
// definitions: missing forms are made, copied values are marked as imported, and a value the user entered in the
// target is never replaced. The context names the target; when it goes, every form of the target is queued for
// calculation.

#include "foundation/status.h"

#include <cstdint>
#include <memory>

class zfsFieldCell;
class zfsForm;
class zfsFormSet;

class zimFormCopyContext {
public:
    explicit zimFormCopyContext(zfsFormSet& target) : m_target(target) {}
    zimFormCopyContext(const zimFormCopyContext&) = delete;
    zimFormCopyContext& operator=(const zimFormCopyContext&) = delete;
    ~zimFormCopyContext();

    zfsFormSet& GetTarget() const { return m_target; }

private:
    zfsFormSet& m_target;
};

// Whether a copy may replace the value of a cell with these flags: it has none, or one a conversion or an import
// brought.
bool MayReplaceCopiedValue(uint16_t cellFlags);
// The target's form at the source form's place, made when missing (then `created`). kStatusNoObject when a form
// above it is missing in the target.
zfsForm* FindOrCreateMatchingForm(zccStatus& status, const zfsForm& source, zimFormCopyContext& context, bool& created);
zccStatus CopyFormTree(const zfsForm& source, zfsForm& target, bool created, zimFormCopyContext& context);
zccStatus CopyCellIfFree(const zfsForm& source, const zfsFieldCell& cell, zfsForm& target, bool created,
                         uint16_t flags);
