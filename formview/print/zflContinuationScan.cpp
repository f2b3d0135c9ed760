/*
 * Walks the forms, their sections and each section's table numbers with three cursors that keep
 * their place between calls, so FindNext resumes behind the table it last reported. A table
 * becomes pending when its line uses more rows than the form shows, and the variant decides how
 * the shown rows are counted. The layout blocks of the current form are cached and replaced when
 * the scan reaches another form. GetTableCapacity gives the capacity of one table without a scan.
 */
#include "formview/print/zflContinuationScan.h"

#include "formdefs/zfdFormDef.h"
#include "formview/print/zflPrintLayout.h"
#include "returndata/zfsForm.h"

namespace {

// On a failed lookup the capacity is left as it was, so both callers set it to 0 first.
zccStatus CapacityIn(const zweFormLayout& layout, uint16_t line, uint16_t& capacity) {
    zfsBlock9110Record record(layout.GetValueWidth());
    if (const zccStatus found = layout.FindTableRecord(line, record))
        return found;
    capacity = static_cast<uint16_t>(record.GetShownRows());
    return kStatusOk;
}

} // namespace

zccStatus GetTableCapacity(zfsForm* form, uint16_t line, uint16_t& capacity) {
    capacity = 0;
    if (!form)
        return kStatusItemMissing;
    zccStatus status = kStatusOk;
    zweFormLayout layout(status, form, true);
    if (status != kStatusOk)
        return status;
    return CapacityIn(layout, line, capacity);
}

// The views share one definition and variant, and the form pointer tells LoadBlocks whose blocks
// these are.
struct zflContinuationScan::FormBlocks {
    FormBlocks(zccStatus& status, zfsForm& scanned, const zfdFormDef* definition, uint16_t variant)
        : form(&scanned),
          header(status, definition, variant),
          records(definition, variant),
          tables(definition, variant) {
        // Each step runs only if the ones before it succeeded, so the status keeps the first
        // failure.
        if (status == kStatusOk)
            status = header.Load();
        if (status == kStatusOk)
            status = header.CopyEntriesTo(sections);
        if (status == kStatusOk)
            status = records.Load();
        if (status == kStatusOk)
            status = tables.Load();
    }

    zfsForm* form;
    zfsBlock9125View header;
    zfdFixedRecordArray sections;
    zfsBlock9120View records;
    zfsBlock9110View tables;
    std::unique_ptr<zweFormLayout> printLayout; // made when a table's capacity is first asked for
};

// The form pointers are copied, so the span may go away, but the forms and the layout must outlive
// the scan.
zflContinuationScan::zflContinuationScan(std::span<zfsForm* const> forms, zflContinuationVariant variant,
                                         uint16_t filter, zflPrintLayout& layout)
    : m_forms(forms.begin(), forms.end()), m_variant(variant), m_filter(filter), m_layout(layout) {}

// Defined here because the unique_ptr can only delete FormBlocks where that type is complete.
zflContinuationScan::~zflContinuationScan() = default;

// The cached blocks stay, so a new pass that starts with the same form need not load them again.
void zflContinuationScan::Reset() {
    m_form = 0;
    m_section = 0;
    m_record = 0;
    m_found = false;
    m_pending = {};
}

bool zflContinuationScan::Passes(const zfsForm* form) const {
    if (!form)
        return false;
    const bool following = form->HasDefinitionFlag(zfdFormFlag::kContinuationFollows);
    // With kFormsWithFollowing both sides must be true. With kFormsWithoutFollowing the left side
    // is false, so only forms without the flag match.
    return m_filter == kAllForms || (m_filter == kFormsWithFollowing) == following;
}

zccStatus zflContinuationScan::FindNext() {
    m_found = false;
    // Section and record return to 0 only on the step to another form. A find returns before that
    // step, so the next call goes on inside the same form.
    for (; m_form < m_forms.size(); ++m_form, m_section = 0, m_record = 0) {
        zfsForm* form = m_forms[m_form];
        // Printing the pages between two finds attaches the layout to other forms.
        if (!Passes(form) || (m_layout.GetForm() != form && m_layout.AttachScreenForm(form) != kStatusOk))
            continue;
        bool found = false;
        if (const zccStatus status = ScanForm(form, found))
            return status;
        if (found)
            return kStatusOk;
    }
    return kStatusOk;
}

zccStatus zflContinuationScan::LoadBlocks(zfsForm* form) {
    if (m_blocks && m_blocks->form == form)
        return kStatusOk;
    // The old blocks go first, so a failed load leaves the cache empty instead of holding another
    // form's blocks.
    m_blocks.reset();
    zccStatus status = kStatusOk;
    // Definition and variant come from the attached layout, so FindNext must have attached this
    // form before.
    auto blocks = std::make_unique<FormBlocks>(status, *form, m_layout.GetFormDef(), m_layout.GetVariant());
    if (status == kStatusOk)
        m_blocks = std::move(blocks);
    return status;
}

zccStatus zflContinuationScan::GetCapacity(zfsForm* form, uint16_t line, uint16_t& capacity) {
    capacity = 0;
    // Needs the blocks that ScanForm has loaded. Worksheet scans and forms that print only tables
    // never get here, so they build no print layout.
    if (!m_blocks->printLayout) {
        zccStatus status = kStatusOk;
        auto layout = std::make_unique<zweFormLayout>(status, form, true);
        if (status != kStatusOk)
            return status;
        m_blocks->printLayout = std::move(layout);
    }
    return CapacityIn(*m_blocks->printLayout, line, capacity);
}

zccStatus zflContinuationScan::ScanForm(zfsForm* form, bool& found) {
    if (const zccStatus status = LoadBlocks(form))
        return status;
    const zfdFixedRecordArray& sections = m_blocks->sections;
    zfsBlock9120View& records = m_blocks->records;
    zfsBlock9110View& tables = m_blocks->tables;
    const uint16_t wanted =
        m_variant == zflContinuationVariant::Body ? zfsBlock9125Entry::kAlways : zfsBlock9125Entry::kCollapsible;
    for (; m_section < sections.GetCount(); ++m_section, m_record = 0) {
        zfsBlock9125Entry entry;
        sections.ReadRecord(m_section, entry);
        if (entry.GetCondition() != wanted)
            continue;
        zfsLayoutSection section(m_layout.GetValueWidth());
        if (const zccStatus read = records.GetRecord(m_section, section))
            return read;
        zfdFixedRecordArray numbers;
        section.VisitPart(numbers, zfsSectionPart::Tables);
        zfsBlock9110Record table(m_layout.GetValueWidth());
        zfsSectionWordRecord number;
        while (m_record < numbers.GetCount()) {
            // The cursor moves on before any test, so every way out leaves it behind this table.
            // Otherwise the next call would find the same table again.
            numbers.ReadRecord(m_record++, number);
            if (const zccStatus read = tables.GetRecord(number.GetValue(), table))
                return read;
            if (!table.IsContinued())
                continue;
            const uint16_t line = table.GetLine();
            zccStatus counted = kStatusOk;
            const uint16_t used = form->GetRowCount(counted, line);
            uint16_t first = 0;
            if (m_variant == zflContinuationVariant::Worksheet) {
                // A table whose shown rows can't be determined is passed over, while a failed read
                // of a section or table record ends the scan.
                if (m_layout.GetTableRowCount(line, first) != kStatusOk)
                    continue;
            } else if (form->HasDefinitionFlag(zfdFormFlag::kPrintsTablesOnly)) {
                first = 1;
            } else if (GetCapacity(form, line, first) != kStatusOk) {
                continue;
            }
            // With 10 rows shown and 14 used, the table is pending from row 10. With 10 used, 10 <
            // 10 fails and nothing continues.
            if (first < used) {
                m_pending = {form, m_section, line, first, used};
                m_found = found = true;
                return kStatusOk;
            }
        }
    }
    return kStatusOk;
}
