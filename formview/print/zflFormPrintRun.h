#pragma once

// Prints a list of forms on a printer device. Constructing the run prints: the document is started, and for each copy
// four steps run in a fixed order (backward order reverses them and the pages inside each):
//   1. the forms' own pages, page by page and band by band;
//   2. the continuation pages of the tables that did not fit (zflContinuationPages.h);
//   3. the worksheet parts, collected several to a sheet (zflWorksheetPages.h);
//   4. the continuation pages of the worksheet parts' tables.
// After a failure or a cancel the document is aborted, so nothing of it reaches the file or the queue.
//
// A single page of a form can also be printed alone at a fixed placement with only its field values, for pre-printed
// paper.

#include "formview/print/zflPrintLayout.h"
#include "formview/zweDeviceMapping.h"

#include <memory>
#include <set>
#include <span>
#include <utility>
#include <vector>

class zfsForm;
class zflFormPageSource;

// Pages (form, page from 1) that were printed alone into pre-printed forms.
using zflPagesAlone = std::set<std::pair<const zfsForm*, uint16_t>>;

// The five values of a run's placement, in this order.
struct zflPrintSettings {
    int16_t offsetX = 0;
    int16_t offsetY = 0;
    int16_t zoomDelta = 0;
    // 0 for all pages; n prints page n of the form alone at the fixed placement.
    uint16_t singlePage = 0;
    // Without a single page, these pages are left out: they went into their pre-printed forms alone. The set stays
    // the caller's.
    const zflPagesAlone* pagesPrintedAlone = nullptr;
};

class zflFormPrintRun {
public:
    // Status 0 on entry, else nothing happens; it receives the result. Off-page becomes 1 when a fixed placement put a
    // value outside the printable area.
    zflFormPrintRun(zccStatus& status, int16_t& offPage, std::span<zfsForm* const> forms, zweOutputDevice* device,
                    bool printForms, bool printWorksheets, bool forward, uint16_t copies, const char* documentName,
                    int16_t documentWord1, int16_t documentWord2, bool pagesCheck, bool worksheetCheck,
                    const zflPrintSettings& settings);
    ~zflFormPrintRun();

    zflPrintLayout& Layout() { return *m_layout; }
    zweOutputDevice& Device() { return *m_device; }
    std::span<zfsForm* const> Forms() const { return m_forms; }
    bool WorksheetCheck() const { return m_worksheetCheck; }

    // Between bands and parts: 10261 once the user has cancelled.
    zccStatus CheckCancel();
    // Sets the source resolution of the attached form and places a sheet of the given size, centred or at its
    // left margin. In form units.
    zccStatus PlaceSheet(const zfsBlock9125PageRecord& firstPage, int width, int height, bool keepLeft);
    // The band in form units, one unit larger on each side.
    zweClipRect BandClip(int left, int top, int right, int bottom) const;

private:
    zccStatus PrintCopy();
    zccStatus PrintFormsPages();
    zccStatus PrintPagesOf(zfsForm* form);
    zccStatus PrintPage(uint16_t page, uint16_t kind);
    zccStatus PrintBand(uint16_t page, uint16_t kind, int left, int top, int right, int bottom, bool first);

    std::vector<zfsForm*> m_forms;
    std::unique_ptr<zflPrintLayout> m_layout;
    zweOutputDevice* m_device = nullptr;
    bool m_printForms;
    bool m_printWorksheets;
    bool m_forward;
    bool m_pagesCheck;
    bool m_worksheetCheck;
    zflPrintSettings m_settings;
};

// Placing page n of the attached form on the sheet: 5 when n is out of range.
zccStatus SetupPrintPage(uint16_t page, zweOutputDevice& device, const zflFormPageSource& source);
// The orientation of page n of the form attached to the layout.
zccStatus GetFormPagePortrait(const zweFormLayout& layout, uint16_t page, bool& portrait);
// Whether a section of the attached layout holds entries: values the user gave, and with calculated set also the
// calculated ones.
zccStatus SectionHasEntries(const zweFormLayout& layout, const zfsLayoutSection& section, bool calculated,
                            bool& entries);
