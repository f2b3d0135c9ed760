#pragma once

// Small commands that help the user get to a field: the next field with an error (10008) of a form window, and the
// work-list option (12214) of a document.

#include "app/uikit/zafCmdTarget.h"
#include "foundation/status.h"

#include <memory>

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

class zafDialog;

// "Zeile suchen" (12210, Ctrl+L): the lines of the window's form in a list, one per field, and a jump to the one
// chosen.
class zfmCmdSelectField : public zafCmdTarget {
public:
    static constexpr char kName[] = "zfmCmdSelectField";

    explicit zfmCmdSelectField(zfmFormEditor& editor);
    ~zfmCmdSelectField() override;

    void OnSelectLine();
    void OnUpdateSelectLine(CCmdUI* item);
    // Made once; kStatusOutOfMemory when it cannot be.
    virtual zccStatus CreateLineDialog();

protected:
    DECLARE_MESSAGE_MAP()

private:
    zfmFormEditor& m_editor;
    std::unique_ptr<zafDialog> m_dialog;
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
