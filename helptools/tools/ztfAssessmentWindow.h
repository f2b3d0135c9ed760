#pragma once

// The tax assessment ("Steuerbescheid"): the forms that the definitions list for it (block 4340, in page order), one
// tab page each, in a modeless sheet. Each page holds a live form window of the return, so the assessment shows
// what the forms show, and its form can be printed. While it is open, opening a listed form any other way shows it
// at its page instead.

#include "foundation/zccNameKey.h"
#include "uikit/zafCmdTarget.h"
#include "uikit/zafWizardSheet.h"

class CCmdUI;
class zfsForm;
class ztfReturnDocument;
class zweFormEditorWnd;

// A page that shows one form of the return in a form window of its own.
class ztfFormPage : public zafPropertyPage {
public:
    ztfFormPage(ztfReturnDocument* document, zfsForm* form);

    zfsForm* GetForm() const { return m_form; }
    zweFormEditorWnd* GetFormWindow() const { return m_window; }

    BOOL OnInitDialog() override;

protected:
    void OnNcDestroy();
    DECLARE_MESSAGE_MAP()

private:
    ztfReturnDocument* m_document;
    zfsForm* m_form;
    zweFormEditorWnd* m_window = nullptr; // the window system's; forgotten when the page goes
};

// A sheet of form pages.
class ztfFormSheet : public zafWizardSheet {
public:
    ztfFormSheet(UINT captionId, ztfReturnDocument* document);
    ~ztfFormSheet() override;

    // False when the form has no definition in the return's set or cannot be had.
    bool AddFormPage(const zccNameKey& name);
    ztfFormPage* GetFormPage(int index) const;

protected:
    ztfReturnDocument* m_document;
    std::vector<std::unique_ptr<ztfFormPage>> m_pages;
};

class ztfAssessmentWindow : public ztfFormSheet {
public:
    explicit ztfAssessmentWindow(ztfReturnDocument* document);

    // The page of the form in the assessment, or -1 when the definitions do not list it.
    static int FindFormIndex(const ztfReturnDocument& document, const zfsForm& form);
    // The names of block 4340, in page order.
    static std::vector<zccNameKey> ListedForms(const ztfReturnDocument& document);

    int CreateButtons() override;
    BOOL PreTranslateMessage(MSG* message) override;

    void OnPrint();
    void OnClose();
    void OnHelp();

protected:
    void OnSysCommand(UINT command, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// "S&teuerbescheid" of a return document (Ctrl+T), and the closing of its window.
class ztfMultTaxSummary : public zafCmdTarget {
public:
    static constexpr char kName[] = "ztfMultTaxSummary";

    explicit ztfMultTaxSummary(ztfReturnDocument* document);
    ~ztfMultTaxSummary() override;

    // Makes or raises the window and shows the page.
    void ShowAssessment(int page);
    ztfAssessmentWindow* GetWindow() const { return m_window; }

    void OnAssessment() { ShowAssessment(0); }
    void OnUpdateAssessment(CCmdUI* item);
    void OnCloseAssessment();

protected:
    DECLARE_MESSAGE_MAP()

private:
    enum class Enabled : uint8_t { kNotKnown, kYes, kNo };

    ztfReturnDocument* m_document;
    ztfAssessmentWindow* m_window = nullptr; // deletes itself when its window goes
    Enabled m_enabled = Enabled::kNotKnown;
};
