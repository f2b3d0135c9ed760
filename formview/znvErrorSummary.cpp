#include "formview/znvErrorSummary.h"

#include "formview/formcommandids.h"
#include "formview/zfmFormHost.h"
#include "platform/win/input.h"
#include "platform/win/window.h"
#include "returndata/zfsForm.h"

BEGIN_MESSAGE_MAP(znvErrorSummary, zafCmdTarget)
    ON_COMMAND(kCmdErrorList, OnErrorListCommand)
END_MESSAGE_MAP()

zccStatus znvErrorSummary::OnErrorList() {
    if (IsWindowOpen()) {
        m_window->BringToTop();
        return kStatusOk;
    }
    // A window that opens inside the frame the user works in does not take the keys from the window that has them; one
    // that comes up in a frame of its own is where the user looks next.
    const HWND focus = ::GetFocus();
    const HWND frame = ::GetActiveWindow();
    m_window = Open();
    if (focus && ::IsWindow(focus) && ::GetActiveWindow() == frame)
        ::SetFocus(focus);
    return m_window ? kStatusOk : kStatusOutOfMemory;
}

void znvErrorSummary::RefreshIfOpen() {
    if (IsWindowOpen())
        m_window->Refresh();
}

void znvErrorSummary::Clear() {
    m_texts.clear();
    m_entries.clear();
}

zccStatus znvErrorSummary::Rebuild() {
    Clear();
    const uint16_t count = m_source.Count();
    zccStatus status = kStatusOk;
    for (uint16_t index = 0; index < count && status == kStatusOk; ++index) {
        zccString text;
        Entry entry;
        status = m_source.GetText(index, text);
        if (status == kStatusOk)
            status = m_source.GetLocation(index, entry.form, entry.field, entry.row);
        if (status == kStatusOk) {
            m_texts.push_back(std::move(text));
            m_entries.push_back(entry);
        }
    }
    return status;
}

BOOL znvErrorSummary::GetErrorText(uint16_t index) const {
    if (index >= Count() || index >= m_source.Count())
        return FALSE;
    zccString live;
    return m_source.GetText(index, live) == kStatusOk && live == m_texts[index];
}

zccStatus znvErrorSummary::GoToError(uint16_t index, bool* opened) {
    if (opened)
        *opened = false;
    if (index >= Count())
        return kStatusOk;
    const Entry& wanted = m_entries[index];
    zccStatus status = kStatusOk;
    for (uint16_t live = 0; live < m_source.Count() && status == kStatusOk; ++live) {
        Entry entry;
        status = m_source.GetLocation(live, entry.form, entry.field, entry.row);
        if (status == kStatusOk && entry.form == wanted.form && entry.field == wanted.field &&
            entry.row == wanted.row) {
            const bool done = m_host.OpenForm(*entry.form, entry.field, entry.row);
            if (opened)
                *opened = done;
            return kStatusOk;
        }
    }
    // The message has gone: the window shows the list as it is now.
    RefreshIfOpen();
    return status;
}
