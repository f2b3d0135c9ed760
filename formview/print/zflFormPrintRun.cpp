#include "formview/print/zflFormPrintRun.h"

#include "formdefs/zccLayoutRecords.h"
#include "formdefs/zfdFormDef.h"
#include "formview/print/printconstants.h"
#include "formview/print/zflContinuationPages.h"
#include "formview/print/zflFormPageSource.h"
#include "formview/print/zflWorksheetPages.h"
#include "returndata/zfsFieldCell.h"
#include "returndata/zfsForm.h"

#include <algorithm>

namespace {

// Kinds 1 and 2 are printed as the paper form: no colours of the screen.
bool ScreenFlagOfKind(uint16_t kind) {
    return kind != 1 && kind != 2;
}

bool CountsAsEntry(const zfsFieldCell* cell, bool calculated) {
    return cell && (cell->GetFlags() & kCellHasValue) && (calculated || !(cell->GetFlags() & kCellCalculated));
}

} // namespace

zccStatus GetFormPagePortrait(const zweFormLayout& layout, uint16_t page, bool& portrait) {
    zccStatus status = kStatusOk;
    const zflFormPageSource source(status, layout);
    portrait = true;
    if (status == kStatusOk)
        status = source.GetPageOrientation(page, portrait);
    return status;
}

zccStatus SetupPrintPage(uint16_t page, zweOutputDevice& device, const zflFormPageSource& source) {
    zfsBlock9125PageRecord record;
    if (const zccStatus status = source.GetPage(page, record))
        return status;
    if (const zccStatus status = device.SetSourceResolution(static_cast<int16_t>(source.GetUnitsX()),
                                                            static_cast<int16_t>(source.GetUnitsY())))
        return status;
    return device.MapPageRect(record.GetLeft(), record.GetTop(), record.GetRight(), record.GetBottom(),
                              record.GetWidth(), record.GetHeight(), record.GetKind() != kPageKindCentred);
}

zccStatus SectionHasEntries(const zweFormLayout& layout, const zfsLayoutSection& section, bool calculated,
                            bool& entries) {
    entries = false;
    const zfsForm* form = layout.GetForm();
    const zfdFormDef* definition = layout.GetFormDef();
    if (!form || !definition)
        return kStatusItemMissing;
    const zfdTableLock lock(*definition);
    zfdFixedRecordArray fields;
    section.VisitPart(fields, zfsSectionPart::Fields);
    for (zccShortRecord number; fields.Next(number);) {
        const zfdFieldRecord* record = definition->GetFieldRecord(number.GetValue());
        if (record && zweFormLayout::IsTypeDrawn(false, true, record->type) &&
            CountsAsEntry(form->FindCell(number.GetValue(), 0), calculated)) {
            entries = true;
            return kStatusOk;
        }
    }
    zfdFixedRecordArray numbers;
    section.VisitPart(numbers, zfsSectionPart::Tables);
    if (numbers.GetCount() == 0)
        return kStatusOk;
    zfsBlock9110View tables(definition, layout.GetVariant());
    if (const zccStatus status = tables.Load())
        return status;
    zfsBlock9110Record table(layout.GetValueWidth());
    for (zfsSectionWordRecord number; numbers.Next(number);) {
        if (const zccStatus status = tables.GetRecord(number.GetValue(), table))
            return status;
        const zfdLineRecord* line = definition->GetLineRecord(table.GetLine());
        if (!line)
            continue;
        zccStatus status = kStatusOk;
        const uint16_t rows = table.IsContinued() ? form->GetRowCount(status, table.GetLine()) : table.GetLastRow();
        for (uint16_t field = line->firstField; field != 0 && field <= line->lastField; ++field) {
            const zfdFieldRecord* record = definition->GetFieldRecord(field);
            if (!record || !zweFormLayout::IsTypeDrawn(true, true, record->type))
                continue;
            for (uint16_t row = table.GetFirstRow(); row <= rows && row != 0; ++row) {
                if (CountsAsEntry(form->FindCell(field, row), calculated)) {
                    entries = true;
                    return kStatusOk;
                }
            }
        }
    }
    return kStatusOk;
}

zflFormPrintRun::zflFormPrintRun(zccStatus& status, int16_t& offPage, std::span<zfsForm* const> forms,
                                 zweOutputDevice* device, bool printForms, bool printWorksheets, bool forward,
                                 uint16_t copies, const char* documentName, int16_t documentWord1,
                                 int16_t documentWord2, bool pagesCheck, bool worksheetCheck,
                                 const zflPrintSettings& settings)
    : m_forms(forms.begin(), forms.end()),
      m_printForms(printForms),
      m_printWorksheets(printWorksheets),
      m_forward(forward),
      m_pagesCheck(pagesCheck),
      m_worksheetCheck(worksheetCheck),
      m_settings(settings) {
    if (status != kStatusOk)
        return;
    if (!device) {
        status = kStatusDeviceFailed;
        return;
    }
    m_layout = std::make_unique<zflPrintLayout>(status, device);
    if (status != kStatusOk)
        return;
    m_device = device;
    if (m_settings.singlePage != 0)
        m_device->SetFixedPlacement({m_settings.offsetX, m_settings.offsetY, m_settings.zoomDelta});
    status = m_device->StartDocument(documentName, documentWord1, documentWord2);
    if (status == kStatusOk) {
        for (uint16_t copy = 1; copy <= copies && status == kStatusOk; ++copy)
            status = PrintCopy();
        if (status != kStatusOk)
            m_device->AbortDocument();
        else
            status = m_device->EndDocument();
    }
    if (m_settings.singlePage != 0)
        m_device->ClearFixedPlacement(offPage);
}

zflFormPrintRun::~zflFormPrintRun() = default;

zccStatus zflFormPrintRun::CheckCancel() {
    return m_device->IsCancelled() ? kStatusPrintCancelled : kStatusOk;
}

zccStatus zflFormPrintRun::PlaceSheet(const zfsBlock9125PageRecord& firstPage, int width, int height, bool keepLeft) {
    if (const zccStatus status = m_device->SetSourceResolution(m_layout->GetUnitsX(), m_layout->GetUnitsY()))
        return status;
    return m_device->MapPageRect(firstPage.GetLeft(), firstPage.GetTop(), firstPage.GetRight(), firstPage.GetBottom(),
                                 width, height, keepLeft);
}

zweClipRect zflFormPrintRun::BandClip(int left, int top, int right, int bottom) const {
    int clipLeft = 0;
    int clipTop = 0;
    int clipRight = 0;
    int clipBottom = 0;
    m_device->UnmapPoint(left, top, clipLeft, clipTop);
    m_device->UnmapPoint(right, bottom, clipRight, clipBottom);
    return {clipLeft - 1, clipTop - 1, clipRight + 1, clipBottom + 1};
}

zccStatus zflFormPrintRun::PrintCopy() {
    const bool single = m_settings.singlePage != 0;
    const auto step = [&](int number) -> zccStatus {
        switch (number) {
        case 1:
            return m_printForms ? PrintFormsPages() : kStatusOk;
        case 2:
            return m_printForms && !single ? PrintContinuations(m_forms, m_forward, zflContinuationVariant::Body,
                                                                kFormsWithoutFollowing, *this)
                                           : kStatusOk;
        case 3:
            return m_printWorksheets ? PrintWorksheetParts(m_forward, *this) : kStatusOk;
        default:
            return m_printWorksheets
                       ? PrintContinuations(m_forms, m_forward, zflContinuationVariant::Worksheet, kAllForms, *this)
                       : kStatusOk;
        }
    };
    for (int i = 0; i < 4; ++i) {
        if (const zccStatus status = step(m_forward ? i + 1 : 4 - i))
            return status;
    }
    return kStatusOk;
}

zccStatus zflFormPrintRun::PrintFormsPages() {
    const bool single = m_settings.singlePage != 0;
    for (size_t i = 0; i < m_forms.size(); ++i) {
        zfsForm* form = m_forms[m_forward ? i : m_forms.size() - 1 - i];
        const bool following = !single && form && form->HasDefinitionFlag(zfdFormFlag::kContinuationFollows);
        zfsForm* const alone[] = {form};
        const auto continuation = [&]() -> zccStatus {
            return following
                       ? PrintContinuations(alone, m_forward, zflContinuationVariant::Body, kFormsWithFollowing, *this)
                       : kStatusOk;
        };
        zccStatus status = m_forward ? PrintPagesOf(form) : continuation();
        if (status == kStatusOk)
            status = m_forward ? continuation() : PrintPagesOf(form);
        if (status != kStatusOk)
            return status;
    }
    return kStatusOk;
}

zccStatus zflFormPrintRun::PrintPagesOf(zfsForm* form) {
    if (!form || form->HasDefinitionFlag(zfdFormFlag::kPrintsTablesOnly))
        return kStatusOk;
    if (const zccStatus status = m_layout->AttachForm(form))
        return status;
    zccStatus status = kStatusOk;
    const zflFormPageSource source(status, *m_layout);
    if (status != kStatusOk)
        return status;
    uint16_t count = source.GetPageCount();
    if (m_pagesCheck && count > 1 && form->HasDefinitionFlag(zfdFormFlag::kSkipsEmptyPages)) {
        bool entries = false;
        for (uint16_t page = 2; page <= count && !entries; ++page) {
            zflCopyPageSource sections(status, *m_layout);
            int offset = 0;
            size_t index = 0;
            zfsLayoutSection section(m_layout->GetValueWidth());
            if (status == kStatusOk)
                status = sections.FirstSectionOfPage(page, offset, index, section);
            for (bool found = status == kStatusOk; found && !entries && status == kStatusOk;) {
                status = SectionHasEntries(*m_layout, section, false, entries);
                if (status == kStatusOk && !entries)
                    status = sections.NextSectionOfPage(found, offset, index, section);
            }
            if (status != kStatusOk)
                return status;
        }
        if (!entries)
            count = 1;
    }
    if (m_settings.singlePage != 0) {
        uint16_t kind = 0;
        zfsBlock9125PageRecord record;
        if (const zccStatus found = source.GetPage(m_settings.singlePage, record))
            return found;
        kind = record.GetKind();
        return PrintPage(m_settings.singlePage, kind);
    }
    for (uint16_t i = 0; i < count; ++i) {
        const uint16_t page = m_forward ? i + 1 : count - i;
        uint16_t kind = 0;
        if (const zccStatus found = source.GetPageKind(page, kind))
            return found;
        if (kind == kPageKindOfficial && m_settings.pagesPrintedAlone &&
            m_settings.pagesPrintedAlone->contains({form, page}))
            continue;
        if (const zccStatus printed = PrintPage(page, kind))
            return printed;
    }
    return kStatusOk;
}

zccStatus zflFormPrintRun::PrintPage(uint16_t page, uint16_t kind) {
    bool portrait = true;
    if (const zccStatus status = GetFormPagePortrait(*m_layout, page, portrait))
        return status;
    if (const zccStatus status = m_device->ResetDevice(portrait))
        return status;
    if (const zccStatus status = m_device->StartPage())
        return CheckCancel() ? CheckCancel() : status;
    for (bool first = true;; first = false) {
        if (const zccStatus status = CheckCancel())
            return status;
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        bool done = false;
        if (const zccStatus status = m_device->NextBand(left, top, right, bottom, done))
            return CheckCancel() ? CheckCancel() : status;
        if (done)
            break;
        if (const zccStatus status = PrintBand(page, kind, left, top, right, bottom, first))
            return status;
    }
    if (const zccStatus status = m_device->EndPage())
        return CheckCancel() ? CheckCancel() : status;
    return kStatusOk;
}

zccStatus zflFormPrintRun::PrintBand(uint16_t page, uint16_t kind, int left, int top, int right, int bottom,
                                     bool first) {
    zccStatus status = kStatusOk;
    zflCopyPageSource source(status, *m_layout);
    if (status != kStatusOk)
        return status;
    if (first) {
        if (const zccStatus placed = SetupPrintPage(page, *m_device, source))
            return placed;
    }
    const zweClipRect clip = BandClip(left, top, right, bottom);
    m_layout->SetClip(clip);
    const bool screen = ScreenFlagOfKind(kind);
    int offset = 0;
    size_t index = 0;
    zfsLayoutSection section(m_layout->GetValueWidth());
    if (const zccStatus found = source.FirstSectionOfPage(page, offset, index, section))
        return found;
    for (bool found = true; found;) {
        const zccStatus painted = m_settings.singlePage != 0
                                      ? m_layout->PaintFields(clip, section, offset, *m_device, screen, true)
                                      : m_layout->PaintSection(clip, section, offset, *m_device, screen);
        if (painted != kStatusOk && !IsTextNotice(painted))
            return painted;
        if (const zccStatus next = source.NextSectionOfPage(found, offset, index, section))
            return next;
    }
    return kStatusOk;
}
