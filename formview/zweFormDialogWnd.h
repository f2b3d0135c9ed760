#pragma once

// A dialog that hosts a form editor window laid out above its buttons, and its subclass the itemization dialog
// ("Einzelaufstellung"), which shows the itemization form of an amount and removes that form again when it stays
// empty or the user asks for it.

#include "uikit/zafDialog.h"

class zfsForm;
class zfsFormSet;
class zweFormEditorWnd;

class zweFormDialogWnd : public zafDialog {
public:
    static constexpr int kIdSort = 1002;
    static constexpr int kIdRemoveRow = 1003;
    static constexpr int kIdClose = 1004;
    static constexpr int kIdPrint = 1005;
    static constexpr int kIdRemove = 1006;
    static constexpr int kIdHelp = 1007;

    zweFormDialogWnd(zfsForm& form, zfsFormSet& formSet, UINT templateId, CWnd* parent = nullptr);

    // Makes the hosted form window inside the area; may move the area's bottom up to fit the form.
    virtual zweFormEditorWnd* CreateFormWindow(RECT& area) = 0;
    BOOL OnInitDialog() override;
    zweFormEditorWnd* GetFormWindow() const { return m_formWindow; }
    zfsForm& GetForm() const { return m_form; }

protected:
    void OnClose() { EndDialog(IDOK); }
    void OnPrint();
    LRESULT OnTabOut(WPARAM backwards, LPARAM);
    DECLARE_MESSAGE_MAP()

    zfsForm& m_form;
    zfsFormSet& m_formSet;
    zweFormEditorWnd* m_formWindow = nullptr;
};

class zweItemizationWnd : public zweFormDialogWnd {
public:
    static constexpr UINT kTemplate = 10003;

    zweItemizationWnd(zfsForm& form, zfsFormSet& formSet, CWnd* parent = nullptr);
    // Runs the dialog on the itemization until the user closes it; then the windows of its parent form, whose
    // amount is the itemization's total now, repaint.
    static void Run(zfsForm& itemization);
    // Runs the dialog that `run` makes over the itemization, then repaints the parent's windows.
    static void RunDialog(zfsForm& itemization, void (*run)(zfsForm&));
    // An itemization without entries, or one the user removed, goes with the dialog; the parent's windows repaint.
    ~zweItemizationWnd() override;

    zweFormEditorWnd* CreateFormWindow(RECT& area) override;
    bool WillRemove() const { return m_removeOnClose != 0; }

protected:
    // Asks whether the itemization is to go; the document's window asks more of an imported amount.
    virtual bool ConfirmRemove();
    void OnRemove();
    // Sorting and removing a row are the commands of the table in the dialog's form window; their buttons are
    // enabled while the commands are.
    void OnSortRows();
    void OnRemoveRow();
    void OnDialogIdle() override;
    DECLARE_MESSAGE_MAP()

private:
    void RunTableCommand(UINT command);

    uint16_t m_removeOnClose = 0;
};
