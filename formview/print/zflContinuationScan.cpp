#include "formview/print/zflContinuationScan.h"

#include "formdefs/zfdFormDef.h"
#include "formview/print/zflPrintLayout.h"
#include "returndata/zfsForm.h"

zccStatus GetTableCapacity(zfsForm* form, uint16_t line, uint16_t& capacity) {
    capacity = 0;
    if (!form)
        return kStatusItemMissing;
    zccStatus status = kStatusOk;
    zweFormLayout layout(status, form, true);
    if (status != kStatusOk)
        return status;
    zfsBlock9110Record record(layout.GetValueWidth());
    if (const zccStatus found = layout.FindTableRecord(line, record))
        return found;
    capacity = static_cast<uint16_t>(record.GetShownRows());
    return kStatusOk;
}

zflContinuationScan::zflContinuationScan(std::span<zfsForm* const> forms, zflContinuationVariant variant,
                                         uint16_t filter, zflPrintLayout& layout)
    : m_forms(forms.begin(), forms.end()), m_variant(variant), m_filter(filter), m_layout(layout) {}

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
    return m_filter == kAllForms || (m_filter == kFormsWithFollowing) == following;
}

zccStatus zflContinuationScan::FindNext() {
    m_found = false;
    for (; m_form < m_forms.size(); ++m_form, m_section = 0, m_record = 0) {
        zfsForm* form = m_forms[m_form];
        if (!Passes(form) || m_layout.AttachScreenForm(form) != kStatusOk)
            continue;
        bool found = false;
        if (const zccStatus status = ScanForm(form, found))
            return status;
        if (found)
            return kStatusOk;
    }
    return kStatusOk;
}

zccStatus zflContinuationScan::ScanForm(zfsForm* form, bool& found) {
    const zfdFormDef* definition = m_layout.GetFormDef();
    zccStatus status = kStatusOk;
    zfsBlock9125View header(status, definition, m_layout.GetVariant());
    zfdFixedRecordArray sections;
    if (status == kStatusOk)
        status = header.Load();
    if (status == kStatusOk)
        status = header.CopyEntriesTo(sections);
    zfsBlock9120View records(definition, m_layout.GetVariant());
    zfsBlock9110View tables(definition, m_layout.GetVariant());
    if (status == kStatusOk)
        status = records.Load();
    if (status == kStatusOk)
        status = tables.Load();
    if (status != kStatusOk)
        return status;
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
                if (m_layout.GetTableRowCount(line, first) != kStatusOk)
                    continue;
            } else if (form->HasDefinitionFlag(zfdFormFlag::kPrintsTablesOnly)) {
                first = 1;
            } else if (GetTableCapacity(form, line, first) != kStatusOk) {
                continue;
            }
            if (first < used) {
                m_pending = {form, m_section, line, first, used};
                m_found = found = true;
                return kStatusOk;
            }
        }
    }
    return kStatusOk;
}
