/*
 * Fills the status bar's panes from the state of the current return. MakePaneTarget chooses a
 * target class by pane id, and the target's constructor sets id, style and width of its pane.
 * Update requests come in through OnCmdMsg, are routed to the targets and end in their OnUpdate,
 * which reads the current document anew and remembers what it shows to save work. FieldKindTextId
 * holds the rules for the field pane. Prompts take another path: they arrive as WM_SETTEXT and go
 * to pane 0.
 */
#include "shell/zafStatusBar.h"

#include "formdefs/zfdFieldBlocks.h"
#include "formdefs/zfdFieldInfo.h"
#include "formdefs/zfdFormDef.h"
#include "formdefs/zfdFormSetDef.h"
#include "formdefs/zfdKeyedBlocks.h"
#include "foundation/zccResString.h"
#include "helptools/ztfWhatIfStatus.h"
#include "platform/mfc/framewnd.h"
#include "returndata/zfsCalcServices.h"
#include "returndata/zfsFieldCell.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsFormSet.h"
#include "shell/shellconstants.h"
#include "shell/zafAppBase.h"
#include "shell/zafDocTarget.h"
#include "shell/zafIdleRecalc.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kTextPadding = 4;

// Field kinds of a field record, and the texts that name them.
struct KindText {
    uint8_t first;
    uint8_t last;
    UINT textId;
};

// Both ends of a range count. Type 21 falls into the last range and may get a finer text from its
// attribute; types outside the ranges, such as 22, get none here.
constexpr KindText kKindTexts[] = {{1, 3, 10550}, {4, 4, 10553}, {5, 5, 10551}, {6, 6, 10552},
                                   {7, 7, 10554}, {8, 8, 10555}, {9, 9, 10556}, {10, 21, 10557}};
constexpr uint8_t kFormattedNumber = 21;
constexpr uint8_t kLinkField = 22;

// Where a value came from, the first that applies.
struct OriginText {
    uint16_t cellFlag;
    UINT textId;
};

// The order is the precedence: a cell flagged both imported and overridden shows 10564, not 10566.
constexpr OriginText kOrigins[] = {{kCellFromFinanceProgram, 10563}, {0x200, 10603},           {kCellImported, 10564},
                                   {kCellConverted, 10565},          {kCellOverridden, 10566}, {kCellItemized, 10567}};

BOOL SetPane(CCmdUI* item, const char* text) {
    item->SetText(text);
    return TRUE;
}

zfsFormSet* CurrentFormSet() {
    const zafDocTarget* document = FindDocumentTarget();
    return document ? document->GetCurrentFormSet() : nullptr;
}

} // namespace

BEGIN_MESSAGE_MAP(zafStatusBar, CStatusBar)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(ztfWhatIfIndicator, zafTextButtonTarget)
    ON_COMMAND(kIdPaneWhatIf, OnCommand)
    ON_UPDATE_COMMAND_UI(kIdPaneWhatIf, OnUpdate)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(zafFormNamePane, zafTextButtonTarget)
    ON_COMMAND(kIdPaneFormName, OnForget)
    ON_UPDATE_COMMAND_UI(kIdPaneFormName, OnUpdate)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(zafRecalcPane, zafTextButtonTarget)
    ON_COMMAND(kIdPaneRecalc, OnCommand)
    ON_UPDATE_COMMAND_UI(kIdPaneRecalc, OnUpdate)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(zafFieldKindPane, zafTextButtonTarget)
    ON_COMMAND(kIdPaneFieldKind, OnCommand)
    ON_COMMAND(kCmdFieldKindChanged, OnRefresh)
    ON_UPDATE_COMMAND_UI(kIdPaneFieldKind, OnUpdate)
END_MESSAGE_MAP()

zafStatusBar::zafStatusBar(CFrameWnd* frame, int paneCount, DWORD style, UINT id) {
    if (Create(frame, style, id)) {
        // The panes start with id 0; each gets its real id when its target is made.
        const std::vector<UINT> ids(static_cast<size_t>(paneCount), 0);
        SetIndicators(ids.data(), paneCount);
    }
}

zafCmdTarget* zafStatusBar::MakePaneTarget(zafStatusBar& bar, int index, UINT id, UINT textId, int width, UINT style) {
    switch (id) {
    case kIdPaneFormName:
        return new zafFormNamePane(bar, index, id, textId, width, style);
    case kIdPaneRecalc:
        return new zafRecalcPane(bar, index, id, textId, width, style);
    case kIdPaneFieldKind:
        return new zafFieldKindPane(bar, index, id, textId, width, style);
    case kIdPaneWhatIf:
        return new ztfWhatIfIndicator(bar, index, id, textId, width, style);
    default:
        return new zafTextButtonTarget(bar, index, id, textId, width, style);
    }
}

BOOL zafStatusBar::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
    return m_targets.RouteCmdMsg(id, code, extra, info);
}

LRESULT zafStatusBar::OnSetText(WPARAM, LPARAM text) {
    std::string prompt = text ? reinterpret_cast<const char*>(text) : "";
    // Only the part before a line break is shown: "Open a file\nOpen" becomes "Open a file".
    // Without a break, find returns npos and the whole text stays.
    prompt = prompt.substr(0, prompt.find('\n'));
    return SetPaneText(0, prompt.c_str()) ? 0 : -1;
}

zafTextButtonTarget::zafTextButtonTarget(CStatusBar& bar, int index, UINT id, UINT textId, int width, UINT style)
    : zafCmdTarget(std::to_string(id).c_str()), m_bar(bar), m_index(index) {
    // When there is a text to measure, its width in the bar's font replaces the width passed in:
    // 60 pixels of text give a pane of 64. Otherwise the caller's width stands.
    if (const zccResString text(static_cast<uint16_t>(textId)); textId && text.Length() > 0 && bar.GetSafeHwnd()) {
        CClientDC dc(&bar);
        CFont* previous = dc.SelectObject(bar.GetFont());
        width = dc.GetTextExtent(text.CStr(), static_cast<int>(text.Length())).cx + kTextPadding;
        // The old font goes back in before the device context is released at the end of the block.
        dc.SelectObject(previous);
    }
    if (bar.GetSafeHwnd())
        bar.SetPaneInfo(index, id, style, width);
}

void ztfWhatIfIndicator::OnUpdate(CCmdUI* item) {
    zfsFormSet* formSet = CurrentFormSet();
    const bool whatIf = formSet && IsWhatIfReturn(formSet->GetReturnFile());
    // The text is set only when the state changes, so that repeated updates do not redraw the
    // pane.
    if (whatIf && m_showsEmpty) {
        SetPane(item, zccResString(static_cast<uint16_t>(kIdsWhatIfPane)).CStr());
        m_showsEmpty = false;
    } else if (!whatIf && !m_showsEmpty) {
        SetPane(item, "");
        m_showsEmpty = true;
    }
}

void zafFormNamePane::OnUpdate(CCmdUI* item) {
    const zfsFormSet* formSet = CurrentFormSet();
    const zfsForm* form = formSet ? formSet->GetCurrentForm() : nullptr;
    if (!form) {
        if (!m_blank) {
            SetPane(item, "");
            m_blank = true;
        }
        return;
    }
    // The name is asked for again only when the form set or the form is another object, or after
    // the pane was blank. Blanking thus also drops the kept name, and a new form that happens to
    // lie at an old address is still read.
    if (m_blank || formSet != m_formSet || form != m_form) {
        zccStatus status = kStatusOk;
        const zccString name = form->GetDisplayName(status);
        // On failure the pane and the remembered form stay as they were, so the next update tries
        // again.
        if (status != kStatusOk)
            return;
        m_text = name;
        m_blank = false;
        m_formSet = formSet;
        m_form = form;
    }
    SetPane(item, m_text.CStr());
}

zafRecalcPane::zafRecalcPane(CStatusBar& bar, int index, UINT id, UINT textId, int width, UINT style)
    : zafTextButtonTarget(bar, index, id, textId, width, style), m_text(zccResString(kIdsCalculatingPane)) {}

void zafRecalcPane::OnUpdate(CCmdUI* item) {
    const zfsCalcServices* manager = GetRecalcServices();
    // Without a recalculation manager nothing counts as pending and the pane is emptied.
    const bool pending = manager && manager->GetPendingCount() > 0;
    if (pending && m_blank) {
        SetPane(item, m_text.CStr());
        m_blank = false;
    } else if (!pending && !m_blank) {
        SetPane(item, "");
        m_blank = true;
    }
}

zafFieldKindPane::zafFieldKindPane(CStatusBar& bar, int index, UINT id, UINT textId, int width, UINT style)
    : zafTextButtonTarget(bar, index, id, textId, width, style) {
    if (!bar.GetSafeHwnd())
        return;
    // The pane must fit whatever FieldKindTextId can return, so a text added there belongs in this
    // list too; otherwise it may be cut off.
    std::vector<UINT> shown{kIdsEstimated, kIdsLinkField, kIdsCalculated, kIdsTracera};
    for (const KindText& kind : kKindTexts)
        shown.push_back(kind.textId);
    shown.insert(shown.end(), std::begin(kFormattedTexts), std::end(kFormattedTexts));
    for (const OriginText& origin : kOrigins)
        shown.push_back(origin.textId);
    UINT paneId = 0;
    UINT paneStyle = 0;
    int widest = 0;
    // The base constructor has already set the pane. Its id and style are kept, and its width is
    // the least the pane gets: 50 grows to 84 when the longest text measures 80.
    bar.GetPaneInfo(index, paneId, paneStyle, widest);
    CClientDC dc(&bar);
    CFont* previous = dc.SelectObject(bar.GetFont());
    for (const UINT shownId : shown) {
        const zccResString text(static_cast<uint16_t>(shownId));
        widest = std::max(widest, dc.GetTextExtent(text.CStr(), static_cast<int>(text.Length())).cx + kTextPadding);
    }
    dc.SelectObject(previous);
    bar.SetPaneInfo(index, paneId, paneStyle, widest);
}

void zafFieldKindPane::OnUpdate(CCmdUI* item) {
    zfsForm* form = nullptr;
    uint16_t field = 0;
    uint16_t row = 0;
    const zafDocTarget* document = FindDocumentTarget();
    // Field 0 means that no field is current, just as a missing document or form does.
    if (!document || !document->GetCurrentField(form, field, row) || !form || field == 0) {
        if (!m_blank) {
            SetPane(item, "");
            m_blank = true;
            m_formSet = m_form = nullptr;
            m_field = m_row = 0;
        }
        return;
    }
    const void* formSet = document->GetCurrentFormSet();
    // The same field is not looked up again, so a change to its cell shows only after m_refresh is
    // set. A field without a text leaves m_blank set and is looked up at every update.
    if (!m_blank && !m_refresh && formSet == m_formSet && form == m_form && field == m_field && row == m_row)
        return;
    const UINT textId = FieldKindTextId(*form, field, row);
    const zccResString text(static_cast<uint16_t>(textId));
    SetPane(item, textId ? text.CStr() : "");
    m_blank = !textId || text.Length() == 0;
    m_formSet = formSet;
    m_form = form;
    m_field = field;
    m_row = row;
    m_refresh = false;
}

// Picks one text by precedence: an estimated value, then the value's origin, a link field, a
// Tracera field, a calculated cell and last the kind from the field's definition. 0 means no text.
UINT FieldKindTextId(const zfsForm& form, uint16_t field, uint16_t row) {
    const zfdFormDef* definition = form.GetDefinition();
    // A field whose value another form of the return's kind supplies is a Tracera field.
    bool tracera = false;
    if (definition) {
        zfdDefFixedBlock links(definition, zfdBlockType::kLinkedNames);
        zfdNamePairRecord names;
        const zfdFormSetDef* kind = form.GetFormSet()->GetDefinition();
        // The checks build on one another: the names are used only once a record for the field was
        // found. A link to a form that this kind of return does not have does not count.
        tracera = links.Load() == kStatusOk && links.FindRecordByKey(field, names) == kStatusOk && kind &&
                  kind->FindFormDef(names.GetFirstName());
    }
    zccStatus status = kStatusOk;
    const zfdFieldInfo info(status, definition, field);
    // Without the field's definition nothing is shown, not even for an estimated value.
    if (status != kStatusOk)
        return 0;
    UINT kindText = 0;
    for (const KindText& kind : kKindTexts) {
        if (info.type >= kind.first && info.type <= kind.last)
            kindText = kind.textId;
    }
    // The attribute counts from 1: attribute 3 takes entry 2 of the table. 0 or a number beyond
    // the table keeps the general text 10557.
    if (info.type == kFormattedNumber && info.attribute >= 1 && info.attribute <= std::size(kFormattedTexts))
        kindText = kFormattedTexts[info.attribute - 1];
    // A field that takes no input is calculated, whatever its type.
    UINT result = info.flags & zfdFieldRecord::kInput ? kindText : kIdsCalculated;
    if (tracera)
        result = kIdsTracera;

    // There may be no cell for the field and row; the definition alone then decides.
    const zfsFieldCell* cell = form.FindCell(field, row);
    if (cell && (cell->GetValue().GetFlags() & kValueEstimated))
        return kIdsEstimated;
    for (const OriginText& origin : kOrigins) {
        if (cell && cell->HasFlags(origin.cellFlag))
            return origin.textId;
    }
    if (info.type == kLinkField)
        return kIdsLinkField;
    if (tracera)
        return kIdsTracera;
    // Concerns input fields whose present value was calculated: a type 5 field shows
    // kIdsCalculated while the flag is set and 10551 without it.
    if (cell && cell->HasFlags(kCellCalculated))
        return kIdsCalculated;
    return result;
}

BOOL IsBarVisible(const CControlBar* bar) {
    // Tests the bar's own style, so a bar inside a hidden frame still counts as visible.
    return bar && (bar->GetStyle() & WS_VISIBLE) != 0;
}

BOOL ShowBar(CControlBar* bar, BOOL show) {
    const BOOL before = IsBarVisible(bar);
    // Both sides are reduced to true or false, because a BOOL may hold other nonzero values. With
    // no bar or no change the layout is left alone.
    if (!bar || (before != FALSE) == (show != FALSE))
        return before;
    bar->ShowWindow(show ? SW_SHOW : SW_HIDE);
    // The frame must lay itself out again to give the bar its space or take it back.
    if (CFrameWnd* frame = bar->GetParentFrame())
        frame->RecalcLayout();
    // The former state is returned, so a caller can pass it to ShowBar later to restore the bar.
    return before;
}
