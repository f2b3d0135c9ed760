#pragma once

// The application object in tests: made without main, with a scheduler of the test's choice and a record of the
// steps of its start.

#include "returndata/zfsCalcServices.h"
#include "shell/zafApp.h"

#include <string>
#include <vector>

// A recalculation manager that works off a queue of scripted steps: each names the form whose pass it ends (or
// none) and the status it gives.
class ScriptedScheduler : public zfsCalcServices {
public:
    struct Step {
        zfsForm* changedForm = nullptr;
        zccStatus status = kStatusOk;
        // Whether the step takes its work off the queue; a failing step of the engine drops what failed.
        bool done = true;
    };

    std::vector<Step> steps;
    size_t next = 0;
    int runs = 0;
    std::vector<bool> noYield;

    uint32_t GetPendingCount() const override { return static_cast<uint32_t>(steps.size() - next); }
    zccStatus Run(zfsForm*& changedForm, bool, bool noYieldFlag) override {
        ++runs;
        noYield.push_back(noYieldFlag);
        const Step step = steps.at(next);
        if (step.done)
            ++next;
        changedForm = step.changedForm;
        return step.status;
    }

    std::unique_ptr<zfsFormCalcState> NewFormState() override { return nullptr; }
    zccStatus AddChange(zfsFormSet&, zfsForm&, uint16_t) override { return kStatusOk; }
    zccStatus NoteFieldEntered(zfsForm&, uint16_t) override { return kStatusOk; }
    zccStatus CalcQueueAllForms(zfsFormSet&) override { return kStatusOk; }
    zccStatus CalcQueueFormItems(zfsForm&, bool) override { return kStatusOk; }
    zccStatus CalcQueueFieldItem(zfsForm&, uint16_t) override { return kStatusOk; }
    zccStatus CalcMarkDependentsOfForm(zfsFormSet&, zfsForm&) override { return kStatusOk; }
    zccStatus CalcAnnounceFormChange(zfsForm&) override { return kStatusOk; }
    zccStatus CalcRefreshAllContexts() override { return kStatusOk; }
    zccStatus ForgetFormSet(zfsFormSet&) override { return kStatusOk; }
    zccStatus CalcClampValue(zfsForm&, uint16_t, uint16_t, uint16_t, zfsValueCell*, zccStatus code) override {
        return code;
    }
    void CalcRemoveFieldMessages(zfsForm&, uint16_t, uint16_t) override {}
};

class TestApp : public zafApp {
public:
    using zafApp::zafApp;

    zfsCalcServices* scheduler = nullptr;
    zfsCalcServices* GetRecalcScheduler() override { return scheduler; }

    // What the start did, in order.
    std::vector<std::string> steps;
    zccStatus cacheStatus = kStatusOk;
    zccStatus startUpStatus = kStatusOk;
    bool realCacheCheck = false;

    BOOL InitApplication() override {
        steps.push_back("profile");
        return zafApp::InitApplication();
    }
    zccStatus CheckFormCache(BOOL rebuild) override {
        steps.push_back(rebuild ? "cache rebuilt" : "cache");
        return realCacheCheck ? zafApp::CheckFormCache(rebuild) : cacheStatus;
    }
    zccStatus StartUp(const zccString* commandLine) override {
        steps.push_back("first return");
        return startUpStatus != kStatusOk ? startUpStatus : zafApp::StartUp(commandLine);
    }
    CFrameWnd* CreateMainFrame() override {
        steps.push_back("main frame");
        return zafApp::CreateMainFrame();
    }
    void OnMainFrameCreated() override {
        steps.push_back("splash");
        zafApp::OnMainFrameCreated();
    }

protected:
    BOOL CheckColours() override {
        steps.push_back("colours");
        return zafApp::CheckColours();
    }
    void CheckMediaDisc() override {
        steps.push_back("media");
        zafApp::CheckMediaDisc();
    }
};
