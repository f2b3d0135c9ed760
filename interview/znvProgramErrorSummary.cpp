#include "interview/znvProgramErrorSummary.h"

#include "interview/znvAlertingErrorList.h"
#include "interview/znvErrorListWnd.h"
#include "platform/mfc/winapp.h"
#include "shell/shellconstants.h"
#include "shell/zafControlBar.h"
#include "shell/zafDocTarget.h"

namespace {

constexpr UINT kDockBarId = static_cast<UINT>(-1);

class ProgramMessages final : public znvMessageSource {
public:
    uint16_t Count() const override {
        const znvAlertingErrorList* list = GetAlertingErrorList();
        return list ? list->Count() : 0;
    }
    zccStatus GetText(uint16_t index, zccString& text) const override {
        const znvAlertingErrorList* list = GetAlertingErrorList();
        return list ? list->GetMessageText(text, index, true) : kStatusNoObject;
    }
    zccStatus GetLocation(uint16_t index, zfsForm*& form, uint16_t& field, uint16_t& row) const override {
        const znvAlertingErrorList* list = GetAlertingErrorList();
        if (!list)
            return kStatusNoObject;
        zfdCalcMessageList::Entry entry;
        const zccStatus status = list->GetEntry(index, entry);
        form = entry.form;
        field = entry.field;
        row = entry.row;
        return status;
    }
};

} // namespace

znvMessageSource& znvProgramErrorSummary::ProgramMessages() {
    static ::ProgramMessages messages;
    return messages;
}

znvProgramErrorSummary::znvProgramErrorSummary(zafDocTarget& document, zfmFormHost& host)
    : znvErrorSummaryNavAware(host, ProgramMessages()), m_document(document) {}

znvProgramErrorSummary::~znvProgramErrorSummary() {
    // The document destroys its windows after its targets; the window must not clear a slot that is gone.
    if (znvErrorListWnd* window = GetListWindow(); window && window->GetSafeHwnd())
        window->DestroyWindow();
}

znvErrorListWnd* znvProgramErrorSummary::GetListWindow() const {
    return dynamic_cast<znvErrorListWnd*>(GetWindow());
}

znvErrorListWindow* znvProgramErrorSummary::Open() {
    // The window comes docked along the top of the main window.
    auto* window = new znvErrorListWnd(*this, &m_document);
    zafControlBar* bar = window->CreateDockBar();
    if (!bar) {
        delete window;
        return nullptr;
    }
    if (!bar->Create(CSize(0, 0), zafControlHostWnd::kDockTop, kDockBarId)) {
        if (!bar->GetSafeHwnd())
            delete bar;
        if (!window->GetSafeHwnd())
            delete window;
        return nullptr;
    }
    return window;
}
