#pragma once

// The message map of the navigator's commands: "Gehe zu Wegmarin", "Gehe zu Formulare", the six steps, the resume
// of a return saved with the navigator running, and the click option.

#include "navigator/zgdCmdBase.h"

class zgdStepCmd : public zgdCmdBase {
public:
    using zgdCmdBase::zgdCmdBase;

protected:
    void OnGoToNavigator();
    void OnGoToForms();
    void OnLeave();
    void OnResume();
    void OnClickOption();
    void OnStepStart();
    void OnStepImport();
    void OnStepInterview();
    void OnStepAuditor();
    void OnStepPrint();
    void OnStepGoal();
    void OnUpdateGoToNavigator(CCmdUI* item);
    void OnUpdateGoToForms(CCmdUI* item);
    void OnUpdateClickOption(CCmdUI* item);
    void OnUpdateStep(CCmdUI* item);

    DECLARE_MESSAGE_MAP()
};
