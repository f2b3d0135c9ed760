#pragma once

// Small commands that help the user get to a field: the next field with an error (10008) of a form window, and the
// work-list option (12214) of a document.

#include "app/uikit/zafCmdTarget.h"

class zfmFormEditor;
class zfmFormHost;
class CCmdUI;

class zfmCmdNextErrorField : public zafCmdTarget {
public:
    static constexpr char kName[] = "zfmCmdNextErrorField";

    zfmCmdNextErrorField(zfmFormHost& host, zfmFormEditor& editor)
        : zafCmdTarget(kName), m_host(host), m_editor(editor) {}

    void OnNextError();
    void OnUpdateNextError(CCmdUI* item);
    virtual void ReportNoMoreErrors();

protected:
    DECLARE_MESSAGE_MAP()

private:
    zfmFormHost& m_host;
    zfmFormEditor& m_editor;
};

class zfmSmartWorksheets : public zafCmdTarget {
public:
    static constexpr char kName[] = "zfmSmartWorksheets";

    explicit zfmSmartWorksheets(zfmFormHost& host) : zafCmdTarget(kName), m_host(host) {}

    void OnToggle();
    void OnUpdateToggle(CCmdUI* item);

protected:
    DECLARE_MESSAGE_MAP()

private:
    zfmFormHost& m_host;
};
