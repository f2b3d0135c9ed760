/*
 * Shows a new form error in a modal box and lets the user turn further boxes off. ShowAlert stores
 * the alert, checks the list's switch, the message number and the form in view, then runs
 * znvErrorAlertDlg and passes its tick on to the list. OnToggle flips the same switch from the
 * menu, so alerts hidden through the box can be turned on again there.
 */
#include "interview/znvErrorAlert.h"

#include "interview/constants.h"
#include "interview/znvAlertingErrorList.h"
#include "platform/mfc/dc.h"
#include "shell/zafDocTarget.h"
#include "shell/zafDocumentApp.h"

namespace {

constexpr int kHideBox = 1000;
constexpr int kMessageText = 1001;

// Holds background recalculation back while the alert is up.
class BusyWhileUp {
public:
    BusyWhileUp() {
        if (zafDocumentApp* app = GetDocumentApp())
            app->BeginBusy();
    }
    // A copy would call EndBusy a second time for one BeginBusy, so copying is ruled out.
    BusyWhileUp(const BusyWhileUp&) = delete;
    BusyWhileUp& operator=(const BusyWhileUp&) = delete;
    ~BusyWhileUp() {
        if (zafDocumentApp* app = GetDocumentApp())
            app->EndBusy();
    }
};

} // namespace

BEGIN_MESSAGE_MAP(znvErrorAlert, zafCmdTarget)
    ON_COMMAND(kCmdToggleErrorAlerts, OnToggle)
    ON_UPDATE_COMMAND_UI(kCmdToggleErrorAlerts, OnUpdateToggle)
END_MESSAGE_MAP()

znvErrorAlert::znvErrorAlert(zafDocTarget* document) : zafCmdTarget(kName), m_document(document) {}

zccStatus znvErrorAlert::ShowAlert(uint16_t number, zfsForm* form, const zccString& text) {
    // Stored before the tests below, so the getters tell of the latest alert even when no dialog
    // came up for it.
    m_form = form;
    m_number = number;
    m_text = text;
    znvAlertingErrorList* list = GetAlertingErrorList();
    if (!list || !list->AlertsEnabled() || number >= kFirstEngineMessage || !form || !m_document)
        return kStatusOk;
    zfsForm* current = nullptr;
    uint16_t field = 0;
    uint16_t row = 0;
    if (!m_document->GetCurrentField(current, field, row) || current != form)
        return kStatusOk;

    int result = IDCANCEL;
    bool hide = false;
    {
        // Declared before the dialog and therefore destroyed after it: the busy state covers the
        // dialog's whole life, on every way out of the block.
        const BusyWhileUp busy;
        znvErrorAlertDlg dialog(text);
        result = dialog.DoModal();
        hide = dialog.HideFurther();
    }
    // The tick counts however the user leaves the alert: Esc and the close box are his way of saying OK to a box
    // that offers nothing else.
    if (hide)
        list->SetAlertsEnabled(false);
    return result == IDOK ? kStatusMessageNotAdded : kStatusOk;
}

void znvErrorAlert::OnToggle() {
    if (znvAlertingErrorList* list = GetAlertingErrorList())
        list->SetAlertsEnabled(!list->AlertsEnabled());
}

void znvErrorAlert::OnUpdateToggle(CCmdUI* item) {
    const znvAlertingErrorList* list = GetAlertingErrorList();
    item->Enable(list != nullptr);
    item->SetCheck(list && list->AlertsEnabled() ? 1 : 0);
}

znvErrorAlertDlg::znvErrorAlertDlg(const zccString& text, CWnd* parent)
    : zafDialog(kIddErrorAlert, parent), m_text(text) {}

znvErrorAlertDlg::~znvErrorAlertDlg() = default;

BOOL znvErrorAlertDlg::OnInitDialog() {
    zafDialog::OnInitDialog();
    CWnd* message = GetDlgItem(kMessageText);
    if (message) {
        CRect client;
        message->GetClientRect(&client);
        CRect measured(0, 0, client.Width(), 0);
        {
            CClientDC dc(this);
            // Measured in the dialog's own font, or the height would not match the text as shown.
            // The old font goes back in before the device context is released.
            CFont* old = dc.SelectObject(GetFont());
            ::DrawText(dc.GetSafeHdc(), m_text.CStr(), -1, &measured, DT_CALCRECT | DT_WORDBREAK);
            dc.SelectObject(old);
        }
        // The width is fixed and the height follows from the wrapping. A text measured at 65 in a
        // control 26 high gives 65 - 26 + 2 = 41 more; one measured at 13 gives -11, and the
        // dialog shrinks.
        const int extra = measured.Height() - client.Height() + 2;

        CRect dialog;
        GetWindowRect(&dialog);
        SetWindowPos(nullptr, 0, 0, dialog.Width(), dialog.Height() + extra, SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW);
        CRect place;
        message->GetWindowRect(&place);
        // GetWindowRect answers in screen coordinates, while a child window is placed in its
        // parent's client coordinates.
        ScreenToClient(&place);
        message->SetWindowPos(nullptr, place.left, place.top, place.Width(), place.Height() + extra,
                              SWP_NOZORDER | SWP_NOREDRAW);
        // The box and the OK button move by the same amount as the text grows, which keeps their
        // distance to it and to the lower edge.
        for (const int id : {kHideBox, static_cast<int>(IDOK)}) {
            if (CWnd* control = GetDlgItem(id)) {
                control->GetWindowRect(&place);
                ScreenToClient(&place);
                control->SetWindowPos(nullptr, place.left, place.top + extra, 0, 0,
                                      SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW);
            }
        }
        SetDlgItemText(kMessageText, m_text.CStr());
    }
    Place(0, 0);
    return TRUE;
}

void znvErrorAlertDlg::OnOK() {
    // Read while the controls still exist; ShowAlert asks for the member after DoModal, when the
    // window is gone.
    m_hideFurther = IsDlgButtonChecked(kHideBox) != 0;
    zafDialog::OnOK();
}

void znvErrorAlertDlg::OnCancel() {
    m_hideFurther = IsDlgButtonChecked(kHideBox) != 0;
    zafDialog::OnCancel();
}
