/*
 * Works out which calculation items must run after which, and records this as links from a source
 * item to the items that read its result. A pair of forms is linked in both directions, by item
 * numbers from the form set's link table or, failing that, by matching the fields that one form's
 * items compute against those that the other's read. CanDependOn limits which copies of a form may
 * feed which others. Where links come from fields, ApplyRemovals must run last, as it takes away
 * links already made.
 */
#include "calc/zCalcFormLinker.h"

#include "calc/status.h"
#include "formdefs/zccTextRecords.h"
#include "formdefs/zfdFormSetDef.h"
#include "returndata/zfsForm.h"

#include <algorithm>

namespace {

constexpr uint16_t kLinkTableVersion = 1;

// Whether the nearest namesake of the form, at or above the other form, is another copy.
bool IsAnotherCopyAtOrAbove(const zfsForm& form, const zfsForm& other) {
    // The walk starts at the other form itself and ends at the first namesake. It gives false when
    // that is the form itself, and also when there is no namesake at all.
    for (const zfsForm* link = &other; link; link = link->GetParentForm()) {
        if (link->GetNameKey() == form.GetNameKey())
            return link != &form;
    }
    return false;
}

// An itemization stands in for the field of its parent: whoever reads that field runs after all its items.
void LinkToItemization(zCalcFormState& itemization, zCalcItem& reader) {
    const zfsForm& form = itemization.GetForm();
    const zfsForm& parent = *form.GetParentForm();
    // The field can be read in two ways: as an own field by an item of the parent form, or by the
    // names of form and field, whatever form the reader belongs to.
    const bool reads = (&reader.GetForm() == &parent && reader.Fields().ReadsOwn(form.GetParentField())) ||
                       reader.Fields().ReadsOther({parent.GetNameKey(), form.GetParentFieldName()});
    if (!reads)
        return;
    for (const auto& item : itemization.Items())
        item->AddLink(reader);
}

// The source's tables must be locked.
void LinkToInputs(zCalcFormState& source, zCalcItem& reader, const zccNameKey& sourceName) {
    for (const zCalcFieldName& input : reader.Fields().InputsFrom(sourceName)) {
        const uint16_t field = source.GetForm().GetDefinition()->FindField(input.field);
        for (const auto& item : source.Items()) {
            if (item->Fields().Computes(field))
                item->AddLink(reader);
        }
    }
}

void LinkItemToForm(zCalcFormState& source, zCalcItem& reader) {
    const zfsForm& form = source.GetForm();
    if (form.IsItemization())
        return LinkToItemization(source, reader);
    LinkToInputs(source, reader, form.GetNameKey());
    if (reader.GetForm().GetParentForm() == &form)
        LinkToInputs(source, reader, kParentFormName);
}

bool MayRead(zccStatus& status, const zfsForm& source, const zCalcFormState& reader) {
    // The code must name the source before CanDependOn is asked, because that can set an error
    // status, which must not come from a form that the reader does not mention.
    if (!source.IsItemization())
        return reader.FindCodeIndex(source) && CanDependOn(status, source, reader.GetForm());
    const zfsForm* parent = source.GetParentForm();
    if (!parent)
        return false;
    // An itemization is judged by its parent, whose field it fills. The parent's own items need no
    // further test.
    return parent == &reader.GetForm() ||
           (reader.Tables().FindCodeName(parent->GetNameKey()) && CanDependOn(status, *parent, reader.GetForm()));
}

// Reads a list with a table of 16-bit offsets, which count from the list's start.
template <typename ReadRecord>
void ReadIndexedList(ByteReader& reader, ReadRecord read) {
    const size_t start = reader.Position();
    const uint16_t count = reader.U16();
    for (size_t index = 0; index < count && reader.Ok(); ++index) {
        // For a list at position 100, the offset at index 2 is read from 100 + 2 + 2 * 2 = 106,
        // and an offset of 8 leads to 108. Both seeks are absolute, so read may leave the position
        // anywhere, even after a nested list.
        const uint16_t offset = reader.Seek(start + sizeof(count) + index * sizeof(offset)).U16();
        reader.Seek(start + offset);
        read();
    }
}

} // namespace

bool CanDependOn(zccStatus& status, const zfsForm& source, const zfsForm& reader) {
    const uint16_t sourceKind = source.GetKind();
    const bool sourceHasCopies = sourceKind == zfdFormKind::kAttachment || sourceKind == zfdFormKind::kAssociated;
    if (sourceKind == 0 || (sourceHasCopies && reader.GetKind() == 0)) {
        status = kStatusBadFormKind;
        return false;
    }
    if (!sourceHasCopies)
        return sourceKind == zfdFormKind::kMain;
    switch (reader.GetKind()) {
    case zfdFormKind::kMain:
        return true;
    case zfdFormKind::kAttachment:
        // If an associated form hangs below copy 1 of an attachment, copy 1 may read it and copy 2
        // may not: going up from the source, the nearest namesake of copy 2 is copy 1. The case
        // below asks the same question from the other side when the source is an attachment.
        return sourceKind == zfdFormKind::kAttachment || !IsAnotherCopyAtOrAbove(reader, source);
    case zfdFormKind::kAssociated:
        return sourceKind == zfdFormKind::kAttachment ? !IsAnotherCopyAtOrAbove(source, reader)
                                                      : !IsAnotherCopyAtOrAbove(reader, source);
    case zfdFormKind::kItemization:
        return reader.GetParentForm() == &source;
    default:
        return false;
    }
}

zCalcFormLinker::zCalcFormLinker(zCalcFormState& state)
    : m_state(state), m_table(ReadLinkTable(*state.GetForm().GetFormSet())) {}

// u16 version, then an indexed list of: the reader form's name, an indexed list of: the source form's name, u16 count,
// pairs of u16 reader item and u16 source item. A table that cannot be read counts as none.
std::optional<zCalcFormLinker::LinkTable> zCalcFormLinker::ReadLinkTable(const zfsFormSet& formSet) {
    zccResourceHandle block(formSet.GetDefinition(), zfdBlockType::kFormSetLinks);
    if (block.Load() != kStatusOk)
        return std::nullopt;
    ByteReader reader(block.GetData());
    if (reader.U16() != kLinkTableVersion)
        return std::nullopt;
    LinkTable table;
    // Offsets that lead to the same records again and again must not blow the table up.
    size_t budget = block.GetData().size();
    // Each source form entry and each link costs one unit but takes up at least two bytes, so a
    // table whose records do not overlap never runs out. With a block of 40 bytes, the 41st unit
    // makes the reader fail.
    const auto spend = [&] {
        if (budget-- == 0)
            reader.Fail();
    };
    ReadIndexedList(reader, [&] {
        const zccNameKey readerName = ReadPascalName(reader);
        ReadIndexedList(reader, [&] {
            spend();
            std::vector<zfdItemLink>& links = table[{readerName, ReadPascalName(reader)}];
            // The parts of a braced list are evaluated left to right, so the reader item is read
            // before the source item. A failed read ends the loop whatever the count says.
            for (uint16_t left = reader.U16(); left > 0 && reader.Ok(); --left, spend())
                links.push_back({reader.U16(), reader.U16()});
        });
    });
    return reader.Ok() ? std::optional(std::move(table)) : std::nullopt;
}

void zCalcFormLinker::LinkWithinForm() {
    for (const zfdItemLink& link : m_state.Tables().links)
        m_state.ItemByNumber(link.source)->AddLink(*m_state.ItemByNumber(link.reader));
    ApplyRemovals(m_state, m_state);
}

zccStatus zCalcFormLinker::LinkWithAll() {
    return LinkWith(false);
}

zccStatus zCalcFormLinker::LinkWithSharedForms() {
    return LinkWith(true);
}

zccStatus zCalcFormLinker::LinkWith(bool sharedOnly) {
    for (const zfsForm* form : m_state.GetForm().GetFormSet()->GetForms()) {
        zCalcFormState* other = zCalcFormState::Of(*form);
        if (!other || other == &m_state || (sharedOnly && form->GetKindClass() == kKindClassOwn))
            continue;
        if (const zccStatus status = LinkPair(*other))
            return status;
    }
    return kStatusOk;
}

zccStatus zCalcFormLinker::LinkPair(zCalcFormState& other) {
    zccStatus status = kStatusOk;
    // Itemizations go by their fields even beside a table, since their links depend on the parent
    // field they fill.
    if (!m_table || m_state.GetForm().IsItemization() || other.GetForm().IsItemization()) {
        status = LinkReader(m_state, other);
        return status != kStatusOk ? status : LinkReader(other, m_state);
    }
    if (CanDependOn(status, m_state.GetForm(), other.GetForm())) {
        LinkByTable(m_state, other);
        LinkByTable(other, m_state);
    }
    return status;
}

void zCalcFormLinker::LinkByTable(zCalcFormState& source, zCalcFormState& reader) const {
    // The dependency is noted as soon as the code names the source, even if the table holds no
    // links for this pair.
    if (reader.FindCodeIndex(source.GetForm()))
        reader.AddDependency(source.GetForm());
    const auto links = m_table->find({reader.GetForm().GetNameKey(), source.GetForm().GetNameKey()});
    if (links == m_table->end())
        return;
    for (const zfdItemLink& link : links->second) {
        zCalcItem* sourceItem = source.ItemByNumber(link.source);
        zCalcItem* readerItem = reader.ItemByNumber(link.reader);
        if (sourceItem && readerItem)
            sourceItem->AddLink(*readerItem);
    }
}

zccStatus zCalcFormLinker::LinkReader(zCalcFormState& source, zCalcFormState& reader) const {
    zccStatus status = kStatusOk;
    if (!MayRead(status, source.GetForm(), reader))
        return status;
    // Held until the return, because LinkToInputs looks up fields in the source's definition.
    const zfdTableLock tables(*source.GetForm().GetDefinition());
    if (tables.GetStatus() != kStatusOk)
        return tables.GetStatus();
    reader.AddDependency(source.GetForm());
    for (const auto& item : reader.Items())
        LinkItemToForm(source, *item);
    // Between copies of one form, a removal is about the form's own items.
    if (source.GetForm().GetNameKey() != reader.GetForm().GetNameKey())
        ApplyRemovals(source, reader);
    return kStatusOk;
}

// A ready-made table has no false links to remove.
void zCalcFormLinker::ApplyRemovals(zCalcFormState& source, zCalcFormState& reader) const {
    if (m_table)
        return;
    for (const zCalcLinkRemoval& removal : reader.Tables().removals) {
        const zCalcItem* readerItem = reader.ItemByNumber(removal.reader);
        if (!readerItem || removal.sourceForm != source.GetForm().GetNameKey())
            continue;
        // The source item is found by name and the reader by number; the first item of that name
        // loses the link.
        const auto named = std::find_if(source.Items().begin(), source.Items().end(),
                                        [&](const auto& item) { return item->GetName() == removal.sourceItem; });
        if (named != source.Items().end())
            (*named)->RemoveLink(*readerItem);
    }
}

void zCalcFormLinker::Unlink(zCalcFormState& state) {
    for (const zfsForm* form : state.GetForm().GetFormSet()->GetForms()) {
        zCalcFormState* other = zCalcFormState::Of(*form);
        if (!other)
            continue;
        // This takes away what the other forms hold about this one; what it holds about them goes
        // after the loop.
        other->RemoveDependency(state.GetForm());
        for (const auto& item : other->Items())
            item->RemoveLinksTo(state);
    }
    state.RemoveAllDependencies();
    for (const auto& item : state.Items())
        item->RemoveOtherFormLinks();
}
