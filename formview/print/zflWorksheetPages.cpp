#include "formview/print/zflWorksheetPages.h"

#include "formdefs/zccTextListHandle.h"
#include "formdefs/zfdFormSetDef.h"
#include "formview/print/printconstants.h"
#include "formview/print/zflContinuationPages.h"
#include "formview/print/zflFormPageSource.h"
#include "formview/print/zflFormPrintRun.h"
#include "formview/zweFormUnitDevice.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsFormSet.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

constexpr int kFirstPartTop = 2;
constexpr int kMinimumGaps = 5;

zccStatus DrawSmallText(std::string_view text, int y, zflFormPrintRun& run) {
    if (text.empty())
        return kStatusOk;
    zweFormUnitDevice grid(run.Device());
    const zfsTextRun part{static_cast<uint8_t>(kSmallPrintFont), text};
    const zccStatus status = ::DrawText(grid, {0, y, kSmallTextWidth, 1},
                                        {{&part, 1}, zfsTextAlignment::Left, zfsTextFill::None, true, true, 0});
    return IsTextNotice(status) ? kStatusOk : status;
}

zccStatus PrintWorksheetTitle(zfsForm& form, int y, zflFormPrintRun& run) {
    const zfsFormSet* formSet = form.GetFormSet();
    if (!formSet || !formSet->GetDefinition())
        return kStatusNotSupported;
    std::string title;
    zccTextListHandle list(formSet->GetDefinition(), zfdBlockType::kPrintModuleTexts);
    zccString item;
    if (list.Load() == kStatusOk && list.GetString(kPrintTextWorksheetTitle, item) == kStatusOk && !item.IsEmpty())
        title = std::string(item.CStr()) + " ";
    zccStatus status = kStatusOk;
    title += form.GetDisplayNameWithTitle(status).CStr();
    return DrawSmallText(title, y, run);
}

zccStatus PrintWorksheetFrame(const zCalcRefStack& stack, int height, zflFormPrintRun& run) {
    zfsForm* form = nullptr;
    uint16_t section = 0;
    int16_t y = 0;
    if (stack.GetCount() == 0 || stack.Get(0, form, section, y) != kStatusOk)
        return kStatusOk;
    std::string header;
    std::string footer;
    if (const zccStatus status = GetPageHeaderTexts(*form, header, footer))
        return status;
    if (const zccStatus status = DrawSmallText(header, 0, run))
        return status;
    return DrawSmallText(footer, height - 1, run);
}

zccStatus PrintWorksheetSection(uint16_t index, int y, const zweClipRect& clip, zflFormPrintRun& run) {
    zflPrintLayout& layout = run.Layout();
    zccStatus status = kStatusOk;
    const zflCopyPageSource source(status, layout);
    zfsLayoutSection section(layout.GetValueWidth());
    if (status == kStatusOk)
        status = source.ReadSectionRecord(index, section);
    if (status != kStatusOk)
        return status;
    const zccStatus painted = layout.PaintSection(clip, section, y, run.Device(), true);
    return IsTextNotice(painted) ? kStatusOk : painted;
}

} // namespace

zccStatus FillWorksheetPage(zCalcRefStack& stack, zflWorksheetCursor& cursor, int& height, int& gap,
                            zflFormPrintRun& run) {
    zflPrintLayout& layout = run.Layout();
    const std::span<zfsForm* const> forms = run.Forms();
    int y = kFirstPartTop;
    stack.Clear();
    std::optional<zflLayoutKey> pageKey;
    for (; cursor.form < forms.size(); ++cursor.form, cursor.section = 0) {
        zfsForm* form = forms[cursor.form];
        if (!form || layout.AttachScreenForm(form) != kStatusOk)
            continue;
        const zflLayoutKey key = GetLayoutKey(layout);
        if (pageKey && key != *pageKey)
            return kStatusOk;
        zccStatus status = kStatusOk;
        const zflCopyPageSource source(status, layout);
        if (status != kStatusOk)
            return status;
        for (; cursor.section < source.GetSectionCount(); ++cursor.section) {
            uint16_t partHeight = 0;
            bool worksheet = false;
            if (const zccStatus read = source.ReadSection(cursor.section, partHeight, worksheet))
                return read;
            if (!worksheet)
                continue;
            if (run.WorksheetCheck()) {
                zfsLayoutSection section(layout.GetValueWidth());
                bool entries = false;
                if (const zccStatus read = source.ReadSectionRecord(cursor.section, section))
                    return read;
                if (const zccStatus checked = SectionHasEntries(layout, section, true, entries))
                    return checked;
                if (!entries)
                    continue;
            }
            if (stack.GetCount() == 0) {
                pageKey = key;
                int width = 0;
                if (const zccStatus extent = run.Device().GetPrintableExtent(width, height))
                    return extent;
                height = std::max<int>(height, partHeight);
                int units = 0;
                run.Device().UnmapY(run.Device().PointsToDeviceY(kWorksheetGapPoints), units);
                int origin = 0;
                run.Device().UnmapY(0, origin);
                gap = std::max(units - origin, 1);
                if (height < kMinimumGaps * gap)
                    return kStatusNotSupported;
            } else if (y + gap + partHeight > height - 2) {
                return kStatusOk;
            }
            bool full = false;
            if (const zccStatus pushed = stack.Push(form, cursor.section, static_cast<int16_t>(y), full))
                return pushed;
            if (full) {
                ++cursor.section;
                return kStatusOk;
            }
            y += partHeight + 2 * gap;
        }
    }
    return kStatusOk;
}

zccStatus PrintWorksheetPage(const zCalcRefStack& stack, int height, zflFormPrintRun& run) {
    zflPrintLayout& layout = run.Layout();
    zweOutputDevice& device = run.Device();
    zfsForm* first = nullptr;
    uint16_t section = 0;
    int16_t y = 0;
    if (const zccStatus status = stack.Get(0, first, section, y))
        return status;
    if (const zccStatus status = layout.AttachScreenForm(first))
        return status;
    bool portrait = true;
    if (const zccStatus status = GetFormPagePortrait(layout, 1, portrait))
        return status;
    zccStatus status = kStatusOk;
    zfsBlock9125PageRecord firstPage;
    {
        const zflFormPageSource source(status, layout);
        if (status == kStatusOk)
            status = source.GetPage(1, firstPage);
    }
    if (status != kStatusOk)
        return status;
    if (const zccStatus reset = device.ResetDevice(portrait))
        return reset;
    if (const zccStatus started = device.StartPage())
        return run.CheckCancel() ? run.CheckCancel() : started;
    for (bool firstBand = true;; firstBand = false) {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        bool done = false;
        if (const zccStatus cancelled = run.CheckCancel())
            return cancelled;
        if (const zccStatus band = device.NextBand(left, top, right, bottom, done))
            return run.CheckCancel() ? run.CheckCancel() : band;
        if (done)
            break;
        zfsForm* attached = nullptr;
        for (uint16_t i = 0; i < stack.GetCount(); ++i) {
            if (const zccStatus cancelled = run.CheckCancel())
                return cancelled;
            zfsForm* form = nullptr;
            stack.Get(i, form, section, y);
            if (form != attached) {
                if (const zccStatus attach = layout.AttachScreenForm(form))
                    return attach;
                attached = form;
            }
            if (firstBand && i == 0) {
                if (const zccStatus placed = run.PlaceSheet(firstPage, layout.GetPageWidth(), height, false))
                    return placed;
            }
            const zweClipRect clip = run.BandClip(left, top, right, bottom);
            if (const zccStatus printed = PrintWorksheetSection(section, y + 1, clip, run))
                return printed;
            if (const zccStatus titled = PrintWorksheetTitle(*form, y, run))
                return titled;
        }
        if (const zccStatus framed = PrintWorksheetFrame(stack, height, run))
            return framed;
    }
    if (const zccStatus ended = device.EndPage())
        return run.CheckCancel() ? run.CheckCancel() : ended;
    return kStatusOk;
}

zccStatus PrintWorksheetParts(bool forward, zflFormPrintRun& run) {
    // Backward order needs the pages before it prints the last: they are filled once, then printed in reverse.
    struct Page {
        zCalcRefStack stack;
        int height = 0;
    };
    std::vector<Page> pages;
    zflWorksheetCursor cursor;
    for (;;) {
        Page page;
        int gap = 0;
        if (const zccStatus status = FillWorksheetPage(page.stack, cursor, page.height, gap, run))
            return status;
        if (page.stack.GetCount() == 0)
            break;
        if (forward) {
            if (const zccStatus status = PrintWorksheetPage(page.stack, page.height, run))
                return status;
        } else {
            pages.push_back(page);
        }
    }
    for (auto page = pages.rbegin(); page != pages.rend(); ++page) {
        if (const zccStatus status = PrintWorksheetPage(page->stack, page->height, run))
            return status;
    }
    return kStatusOk;
}
