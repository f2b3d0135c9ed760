#pragma once

// How many print pages a form has and what kind each is, and the page printer, which hands a list of forms to the form
// printing run (zflFormPrintRun.h): all of it, or one page of a form for pre-printed paper alone at a fixed placement.
//
// A page layout for these questions is a print layout without a device, attached to the form with the print variant
// preferred; it lives for one question.

#include "formview/print/zflFormPrintRun.h"
#include "foundation/zccObject.h"

#include <memory>
#include <vector>

// None, and status kStatusNullArgument, without a form; none with the attach's status when the form has no layout.
std::unique_ptr<zflPrintLayout> OpenFormPageLayout(zccStatus& status, zfsForm* form);
// 0 on failure.
void GetFormPageCount(zccStatus& status, uint16_t& count, zfsForm* form);
// The kind of page n (from 1; kPageKindOfficial for pre-printed paper); kStatusNullArgument for a page outside the
// form.
void GetFormPageKind(zccStatus& status, uint16_t& kind, zfsForm* form, uint16_t page);

// Whether page n of the form is for pre-printed paper; false for no form and on any failure.
bool IsOfficialPage(zfsForm* form, uint16_t page);

// The flags word of a page printer: a page alone, only its values, at a fixed placement.
inline constexpr uint16_t kPagePrinterSinglePage = 0x0001;

// What a run of the page printer prints besides its list of forms.
struct zflPageRunOptions {
    bool printForms = true;
    bool printWorksheets = false;
    bool forward = true;
    uint16_t copies = 1;
    const char* documentName = "";
    int16_t documentWord1 = 0;
    int16_t documentWord2 = 0;
    // The pages for pre-printed paper that were printed alone and are left out; none leaves out nothing.
    const zflPagesAlone* pagesPrintedAlone = nullptr;
};

class zflPagePrinter : public zccObject {
public:
    // The forms stay the caller's.
    explicit zflPagePrinter(std::vector<zfsForm*> forms = {}) : m_forms(std::move(forms)) {}

    std::vector<zfsForm*>& Forms() { return m_forms; }
    uint16_t GetFlags() const { return m_flags; }
    void SetFlags(uint16_t flags) { m_flags = flags; }

    // The run's result; off-page becomes 1 when a fixed placement put a value outside the printable area.
    void Print(zccStatus& status, int16_t& offPage, zweOutputDevice* device, const zflPageRunOptions& options,
               const zflPrintSettings& placement = {});
    // Page n of one listed form alone, only its values, with the origin at (x, y) device units and the zoom changed by
    // the delta; kStatusNullArgument for a form that is not listed, a page beyond its count or of another kind than
    // kPageKindOfficial.
    void PrintSpecialPage(zccStatus& status, int16_t& offPage, zweOutputDevice* device, const char* documentName,
                          zfsForm* form, uint16_t page, int16_t x, int16_t y, int16_t zoomDelta);

private:
    std::vector<zfsForm*> m_forms;
    uint16_t m_flags = 0;
};
