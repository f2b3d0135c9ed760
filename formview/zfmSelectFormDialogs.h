#pragma once

#include "uikit/zafDialog.h"

#include <vector>

struct zfdFormIndexEntry;
class zfdFormIndexIterator;
class zfmFormHost;
class zfsForm;

// Dialog 12205 "Bitte Formular auswählen": the sections of the form index, by their second text; the one selected
// shows its first text in the edit box. OK with a selection leaves the entry in the caller's variable.
class zfmSelectFormDialog : public zafDialog {
public:
    static constexpr UINT kTemplate = 12205;
    static constexpr int kList = 1000;
    static constexpr int kEdit = 1002;

    zfmSelectFormDialog(zfdFormIndexIterator& entries, const zfdFormIndexEntry*& chosen)
        : zafDialog(kTemplate), m_entries(entries), m_chosen(chosen) {}

    BOOL OnInitDialog() override;

protected:
    void OnOK() override;
    void OnSelChange();
    void OnListDblClk() { OnOK(); }
    DECLARE_MESSAGE_MAP()

private:
    zfdFormIndexIterator& m_entries;
    const zfdFormIndexEntry*& m_chosen;
};

// Dialog 12209 "Aktive Formulare": the forms in use (a marker field other than 0), in the order of the return's copy
// list, " (UNVOLLSTÄNDIG)" behind those with an estimated or imported value. OK opens every selected form.
class zfmFormsInUseDialog : public zafDialog {
public:
    static constexpr int kList = 1004;

    zfmFormsInUseDialog(UINT templateId, zfmFormHost& host) : zafDialog(templateId), m_host(host) {}

    BOOL OnInitDialog() override;
    // What OK opened, in list order.
    const std::vector<zfsForm*>& GetOpened() const { return m_opened; }

protected:
    void OnOK() override;
    void OnListDblClk() { OnOK(); }
    DECLARE_MESSAGE_MAP()

private:
    zfmFormHost& m_host;
    std::vector<zfsForm*> m_opened;
};

// Whether any value of the form is an estimate of the user's or came from a finance program.
bool HasEstimatedOrImportedValue(zfsForm& form);
