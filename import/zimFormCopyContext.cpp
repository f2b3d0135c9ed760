#include "import/zimFormCopyContext.h"

#include "returndata/zfsCalcServices.h"
#include "returndata/zfsFieldCell.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsFormSet.h"

#include <vector>

zimFormCopyContext::~zimFormCopyContext() {
    if (zfsCalcServices* engine = m_target.GetCalcServices())
        static_cast<void>(engine->CalcQueueAllForms(m_target));
}

bool MayReplaceCopiedValue(uint16_t cellFlags) {
    return !(cellFlags & kCellHasValue) || (cellFlags & (kCellConverted | kCellImported));
}

namespace {

// The target's form at one level below `parent` (none: the top), found by name and copy, an itemization by the
// name of its parent's field and its row.
zfsForm* FindLevel(zfsFormSet& target, zfsForm* parent, const zfsForm& level) {
    if (!parent)
        return target.FindForm(level.GetNameKey(), level.GetCopyNumber());
    if (level.IsItemization()) {
        const uint16_t field = parent->FindField(level.GetParentFieldName());
        return field ? parent->FindItemizationForm(field, level.GetParentRow()) : nullptr;
    }
    return parent->FindChildForm(level.GetNameKey(), level.GetCopyNumber());
}

} // namespace

zfsForm* FindOrCreateMatchingForm(zccStatus& status, const zfsForm& source, zimFormCopyContext& context,
                                  bool& created) {
    created = false;
    if (status != kStatusOk)
        return nullptr;
    std::vector<const zfsForm*> chain;
    for (const zfsForm* level = &source; level; level = level->GetParentForm())
        chain.insert(chain.begin(), level);
    zfsForm* parent = nullptr;
    for (size_t i = 0; i + 1 < chain.size(); ++i) {
        parent = FindLevel(context.GetTarget(), parent, *chain[i]);
        if (!parent) {
            status = kStatusNoObject;
            return nullptr;
        }
    }
    if (zfsForm* found = FindLevel(context.GetTarget(), parent, source))
        return found;
    zfsForm* made = nullptr;
    if (!parent)
        made = zfsForm::Create(status, context.GetTarget(), source.GetNameKey(), source.GetCopyNumber());
    else if (source.IsItemization())
        made = zfsForm::zfsFormForParentField(status, *parent, source.GetNameKey(),
                                              parent->FindField(source.GetParentFieldName()), source.GetParentRow());
    else
        made = zfsForm::zfsFormChild(status, *parent, source.GetNameKey(), source.GetCopyNumber());
    created = made != nullptr;
    return made;
}

zccStatus CopyCellIfFree(const zfsForm& source, const zfsFieldCell& cell, zfsForm& target, bool created,
                         uint16_t flags) {
    const zfsFieldCell* existing = target.FindCell(cell.GetFieldIndex(), cell.GetRow(), true);
    if (!created && existing && !MayReplaceCopiedValue(existing->GetFlags()))
        return kStatusOk;
    zccStatus status = kStatusOk;
    zfsValuePtr value = source.GetFieldValue(status, cell.GetFieldIndex(), cell.GetRow(), true);
    if (status != kStatusOk)
        return status;
    return target.SetFieldValue(cell.GetFieldIndex(), cell.GetRow(), std::move(value), {.cellFlags = flags});
}

zccStatus CopyFormTree(const zfsForm& source, zfsForm& target, bool created, zimFormCopyContext& context) {
    std::vector<const zfsFieldCell*> cells;
    const_cast<zfsForm&>(source).GetCellTable()->ForEachCell([&](zfsFieldCell& cell) {
        if (cell.HasValue())
            cells.push_back(&cell);
    });
    zccStatus status = kStatusOk;
    for (const zfsFieldCell* cell : cells) {
        const bool itemized = source.FindItemizationForm(cell->GetFieldIndex(), cell->GetRow()) != nullptr;
        status =
            CopyCellIfFree(source, *cell, target, created, itemized ? kCellImported | kCellItemized : kCellImported);
        if (status != kStatusOk)
            return status;
    }
    for (const zfsForm* child : source.GetChildren()) {
        if (child->IsItemization()) {
            const zfsFieldCell* there = target.FindCell(child->GetParentField(), child->GetParentRow(), true);
            if (there && !created && !MayReplaceCopiedValue(there->GetFlags()))
                continue;
        }
        bool made = false;
        zfsForm* matching = FindOrCreateMatchingForm(status, *child, context, made);
        if (!matching)
            return status != kStatusOk ? status : kStatusOutOfMemory;
        if ((status = CopyFormTree(*child, *matching, made, context)) != kStatusOk)
            return status;
    }
    return kStatusOk;
}
