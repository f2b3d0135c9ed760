#pragma once

// Dialog 12007 "Druckeinstellungen": the forms print job opens it once it has collected the forms and made the
// printer device. It lists the forms, and for printing into pre-printed official forms each of their pages, lets the
// user choose what to print and then prints: everything that is not official in one go, and each official page alone,
// so that the user can put the form into the printer, look at the result, correct the page's alignment and print it
// again. The alignment of each page (right, down in millimetres, the size in percent) is kept in the profile
// (zflPrintAdjustments.h).
//
// Two modes, whose names a coloured banner shows:
//
//     selection mode --"Seite drucken" / "Formulare drucken"--> print mode: record 0
//     print mode --"Zur nächsten Seite"--> the next record; on the last official page it prints the rest
//     print mode --"Abbrechen", a failure, the rest printed, a change of the choice--> selection mode (with a summary)
//
// The dialog ends only from selection mode. Its result tells the job how the last print went: 0 when it printed,
// kStatusPrintRefused when it failed (the dialog has told the user), kStatusPrintCancelled when the user cancelled it
// or printed nothing, so that a caller who only asks whether anything was printed learns it without a second message.

#include "formview/print/zflPageContext.h"
#include "formview/print/zflPrintAdjustments.h"
#include "formview/print/zflPrintSelectionList.h"
#include "formview/print/zflPrintSettingsRecord.h"
#include "uikit/zafColumnListBox.h"
#include "uikit/zafDialog.h"
#include "uikit/zafSpinnerFrame.h"

#include <memory>
#include <string>
#include <vector>

class zflPrinterDevice;

class zflPrintRunDialog : public zafDialog {
public:
    zflPrintRunDialog(UINT templateId, zflPrintSettingsRecord& settings, zflPrinterDevice& renderer);
    ~zflPrintRunDialog() override;

    BOOL OnInitDialog() override;

    zflPrintSelectionListBox& List() { return m_list; }
    bool InPrintMode() const { return m_printMode; }
    zccStatus GetResult() const { return m_result; }

    // The choices "Diesen Dialog nicht wieder anzeigen" hold for the whole run of the program.
    static void ForgetDoNotShowAgain();

protected:
    void OnCancel() override;
    void OnPrint();
    void OnNextPage();
    void OnEndButton();
    void OnAllPages();
    void OnChooseNone();
    void OnChooseAll();
    void OnHelp();
    void OnPaint();
    LRESULT OnSelectionChanged(WPARAM row, LPARAM);
    LRESULT OnCaretMoved(WPARAM row, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    struct PageRecord {
        std::string text;
        bool official = false;
        int listIndex = 0;
        int selectionIndex = 0;
        uint16_t page = 0;
    };

    void AddForm(zfsForm* form, int selectionIndex);
    void EnterSelectionMode(bool fromPrintMode);
    // False when the user wants to stay in print mode.
    bool GiveSummary();
    void StartPrintMode();
    void GoToRecord(int index);
    void PrintRest();
    void PrintOfficialRecord();
    void Refresh();
    void RefreshStatusLine(const std::string& rowText);
    void RefreshAdjustments();
    void SetBanner(UINT textId);
    void SetButton(UINT id, UINT textId, bool shown, bool enabled);
    void ReturnFromPrintMode();
    void NoteResult(zccStatus status);
    std::string RowText(int row) const;
    zflPrintAdjustment SpinnerValues() const;

    zflPrintSelectionListBox m_list;
    zafColumnHeadings m_headings;
    zafSpinnerFrame m_right;
    zafSpinnerFrame m_down;
    zafSpinnerFrame m_size;
    zflPrintSettingsRecord& m_settings;
    zflPrinterDevice& m_renderer;
    zccStatus m_status = kStatusOk;
    zccStatus m_result = kStatusPrintCancelled;
    int16_t m_nameColumn = 0;
    int16_t m_typeColumn = 420;
    std::vector<zfsForm*> m_printList;
    std::unique_ptr<zflPageContext> m_context;
    std::vector<PageRecord> m_records;
    std::vector<int> m_chosenRows;
    std::string m_banner;
    int m_adjustmentState = -1;
    int m_savedTop = 0;
    int m_savedCaret = 0;
    bool m_printMode = false;
    bool m_pagePrinted = false;
    bool m_selectionNotEmpty = false;
    bool m_firstChosenOfficial = false;
    bool m_focusedOfficial = false;
    bool m_lastOfficialPage = false;
    bool m_formsPrinted = true;
    int m_recordIndex = 0;
    int m_recordCount = 0;
    int m_officialPages = 0;
};
