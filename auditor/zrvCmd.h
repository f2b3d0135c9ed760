#pragma once

// The tax auditor of a return document ("zrvCmd"): "Steuerpr&üfer" (command 10019) runs the options dialog and then
// opens the window "Steuerprüfer" docked along the top of the main window; while that window is open, the command
// brings it to the top. It is offered only where the return's definition has the auditor flag. The document
// registers the navigator-aware kind, which hands the command to the navigator's auditor step where the kind of
// return offers the navigator.

#include "auditor/zrvFindingCursor.h"
#include "uikit/zafCmdTarget.h"

#include <memory>

class CCmdUI;
class CWnd;
class zafDocTarget;
class zafDlgControlRecord;
class zfdDefinition;
class zfmFormHost;
class zrvAuditorWnd;
class zrvCmd;
class zrvHelpTextView;
class zrvOptionsDlg;

// What the auditor makes, in this order: the cursor over the document's return, the options dialog over a cursor,
// the window in the target's slot, and the help text view of the window.
class zrvCmdFactory {
public:
    zrvCmdFactory(zafDocTarget& document, zfmFormHost& host) : m_document(document), m_host(host) {}
    virtual ~zrvCmdFactory() = default;

    virtual std::unique_ptr<zrvAuditorCursor> CreateCursor(zccStatus& status);
    virtual std::unique_ptr<zrvOptionsDlg> CreateOptionsDialog(zrvFindingCursor& cursor);
    // The window enters itself in the target's slot. Null when it cannot be made.
    virtual zrvAuditorWnd* CreateAuditorWindow(zccStatus& status, zrvCmd& target);
    virtual std::unique_ptr<zrvHelpTextView> CreateHelpTextView(CWnd& parent, const zafDlgControlRecord& record);

    zafDocTarget& GetDocument() const { return m_document; }
    zfmFormHost& GetHost() const { return m_host; }

private:
    zafDocTarget& m_document;
    zfmFormHost& m_host;
};

class zrvCmd : public zafCmdTarget {
public:
    static constexpr char kName[] = "zrvCmd";

    zrvCmd(zafDocTarget& document, std::unique_ptr<zrvCmdFactory> factory);
    ~zrvCmd() override;

    void OnAuditor();
    void OnUpdateAuditor(CCmdUI* item);

    zrvCmdFactory& GetFactory() const { return *m_factory; }
    zafDocTarget& GetDocument() const { return m_document; }
    zrvAuditorWnd* GetWindow() const { return m_window; }
    // The window enters itself here and clears the slot when it goes.
    void SetWindow(zrvAuditorWnd* window) { m_window = window; }

protected:
    DECLARE_MESSAGE_MAP()

private:
    zafDocTarget& m_document;
    std::unique_ptr<zrvCmdFactory> m_factory;
    // The options dialog's cursor while the dialog is up.
    std::unique_ptr<zrvAuditorCursor> m_optionsCursor;
    zrvAuditorWnd* m_window = nullptr;
    // The command state is tested again only for another definition.
    const zfdDefinition* m_testedDefinition = nullptr;
    bool m_offered = false;
};

// The kind the document registers: where the kind of return offers the navigator, the command goes to the
// navigator's auditor step, and is always enabled.
class zrvCmdNavAware : public zrvCmd {
public:
    using zrvCmd::zrvCmd;

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;
};

// Registers the auditor in a return document whose forms open through the host.
void RegisterAuditorTargets(zafDocTarget& document, zfmFormHost& host);
