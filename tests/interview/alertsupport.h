/*
 * Gives the error code an application and a document to work against with no real program behind
 * them: the calls that would create or open something return null, and the status calls report
 * success. The scheduler handed to the application is passed on unchanged. Tests set the
 * document's current form and field directly, and GetCurrentField reports them with row 0.
 */
#pragma once

// A return document in a small application, for the error alerts and the error list window: the document says
// which form its current form window shows.

#include "returndata/zfsCalcServices.h"
#include "shell/zafDocTarget.h"
#include "shell/zafDocumentApp.h"
#include "tests/interview/messagereturn.h"

class AlertApp : public zafDocumentApp {
public:
    explicit AlertApp(zfsCalcServices* scheduler) : m_scheduler(scheduler) {}

    CFrameWnd* CreateMainFrame() override { return nullptr; }
    zafStatusBar* GetStatusBar() override { return nullptr; }
    zafDocTarget* NewReturn(zccStatus&, const char*, const zfdFormSetDef*) override { return nullptr; }
    zafDocTarget* OpenReturn(zccStatus&, const char*, zccStream*) override { return nullptr; }
    zccStatus CheckFormCache(BOOL) override { return kStatusOk; }
    zccStatus StartUp(const zccString*) override { return kStatusOk; }
    zfsCalcServices* GetRecalcScheduler() override { return m_scheduler; }

private:
    zfsCalcServices* m_scheduler;
};

class AlertDocument : public zafDocTarget {
public:
    explicit AlertDocument(zfsFormSet* formSet) : zafDocTarget("ztfDocument", ""), m_formSet(formSet) {}

    zfsFormSet* GetCurrentFormSet() const override { return m_formSet; }
    BOOL GetCurrentField(zfsForm*& form, uint16_t& field, uint16_t& row) const override {
        form = current;
        field = currentField;
        row = 0;
        return current != nullptr;
    }

    // Null stands for no form being worked on, and GetCurrentField then returns false. Deleting
    // the form does not clear this pointer, so the test has to.
    zfsForm* current = nullptr;
    uint16_t currentField = 0;

private:
    zfsFormSet* m_formSet;
};
