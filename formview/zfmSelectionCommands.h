#pragma once

// Small commands that help the user get to a form or a field: choosing a form of the catalogue (12209) and the forms in
// use (12211) of a document, the next field with an error (10008) and a line (12210) of a form window, and the
// work-list option (12214) of a document. No menu of the program gives 12209 or 12211; a window that sends them
// reaches them through the document.

#include "foundation/status.h"
#include "uikit/zafCmdTarget.h"

#include <memory>

class zfdFormIndex;
struct zfdFormIndexEntry;
class zfdFormIndexIterator;
class zfmFormEditor;
class zfmFormHost;
class zafDialog;
class CCmdUI;

class zfmSelectForm : public zafCmdTarget {
public:
    static constexpr char kName[] = "zfmSelectForm";

    // Without an index the environment's is taken when the command runs.
    explicit zfmSelectForm(zfmFormHost& host, zfdFormIndex* index = nullptr)
        : zafCmdTarget(kName), m_host(host), m_index(index) {}

    void OnSelectForm();
    // Dialog 12205 over the entries; OK leaves the chosen one in `chosen`.
    virtual std::unique_ptr<zafDialog> CreateSelectDialog(zfdFormIndexIterator& entries,
                                                          const zfdFormIndexEntry*& chosen);

protected:
    DECLARE_MESSAGE_MAP()

private:
    zfmFormHost& m_host;
    zfdFormIndex* m_index;
};

class zfmFormsInUse : public zafCmdTarget {
public:
    static constexpr char kName[] = "zfmFormsInUse";
    static constexpr UINT kTemplate = 12209;

    explicit zfmFormsInUse(zfmFormHost& host, UINT templateId = kTemplate)
        : zafCmdTarget(kName), m_host(host), m_template(templateId) {}

    void OnFormsInUse();

protected:
    DECLARE_MESSAGE_MAP()

private:
    zfmFormHost& m_host;
    UINT m_template;
};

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
