#pragma once

// The help files of one return document: the help directory, the help file and the index of the document's form
// set, the index items, and which topics a form has. It makes the help window and the topics window.
//
// No document registers it; the help viewer keeps one per document and switches it to the active form set before
// each request.

#include "helptools/help/zhpHelpIndex.h"
#include "uikit/zafCmdTarget.h"

#include <array>
#include <map>
#include <memory>

class CCmdUI;
class CWnd;
class ztfDocument;
class zhpHelpWindow;
class zafDialog;

class zhpMenu : public zafCmdTarget {
public:
    static constexpr char kName[] = "zhpMenu";
    using Topics = std::array<int32_t, 4>; // kinds 1 to 4

    // A document holds a tax return: its help window has four pages. A benchmark may ask for them without one.
    explicit zhpMenu(ztfDocument* document, bool tax);
    explicit zhpMenu(ztfDocument* document) : zhpMenu(document, document != nullptr) {}
    ~zhpMenu() override;

    // The help directory ([HELP] Directory of the profile, else the program's) and its first help file that opens;
    // kStatusFileNotFound when none does.
    zccStatus Initialize();
    zccStatus SwitchHelpContext(zfsFormSet* formSet);
    // The topics of the form's pages by the index's tables; kinds without one keep what they hold.
    void GetFormHelpTopics(const zfsForm* form, Topics& topics) const;

    zhpHelpIndex* AddRef();
    void Release();
    bool IsHelpFound() const { return m_helpFound; }
    bool IsHelpLoaded() const { return m_helpLoaded; }
    bool IsTax() const { return m_tax; }
    ztfDocument* GetDocument() const { return m_document; }
    const zhpIndexList& GetIndexList() const { return m_items; }
    zhpHelpIndex* GetHelpIndex() const { return m_index.get(); }

    // Whether the current form and field have help of the kind (1 to 4): a menu entry always; a tax page when the
    // form's page has an anchor, its reference when the field has one there.
    bool HasHelpOfKind(int kind);
    // The help window at the current form and field's help of the kind; a topic other than 0 replaces the kind's.
    void ShowHelpOfKind(int kind, int32_t topic = 0);
    virtual void OpenHelpWindow(int kind, const Topics& topics, const zfsForm* form, const zccNameKey& field);
    size_t CachedForms() const { return m_formCache.size(); }

    // A help window of the tax variant for a document, of the plain one without; null without a help file.
    virtual zhpHelpWindow* CreateHelpWindow(CWnd* parent);
    void OpenTopicsWindow();

    // The index's menu entries besides the program help, at most five, in the place of the placeholder item; with
    // none, the placeholder is disabled.
    void OnUpdateHelpEntries(CCmdUI* item);
    // Program help at the entry's topic.
    void OnHelpEntry(UINT command);
    void OnTaxHelp() { ShowHelpOfKind(1); }
    void OnInstructions() { ShowHelpOfKind(2); }
    void OnReference() { ShowHelpOfKind(3); }
    void OnProgramHelp() { ShowHelpOfKind(4); }
    void OnBestHelp();
    void OnSearch() { OpenTopicsWindow(); }
    void OnUpdateTaxHelp(CCmdUI* item);
    void OnUpdateInstructions(CCmdUI* item);
    void OnUpdateReference(CCmdUI* item);
    void OnUpdateFound(CCmdUI* item);
    void OnUpdateAboutForm(CCmdUI* item);
    void OnUpdateAboutField(CCmdUI* item);
    void OnUpdateSearch(CCmdUI* item);
    std::vector<const zhpMenuEntry*> HelpEntries() const;
    zafDialog* GetTopicsWindow() const { return m_topicsWindow; }

protected:
    DECLARE_MESSAGE_MAP()

private:
    // The anchors of a form's pages, one list per index item, sorted for the search by halving.
    using FormRecord = std::vector<std::vector<zccNameKey>>;

    zfsForm* CurrentForm() const;
    zccNameKey CurrentFieldName(const zfsForm& form) const;
    const FormRecord* RecordOf(const zfsForm& form);
    const zhpIndexItem* ItemOfKind(int kind) const;

    ztfDocument* m_document;
    bool m_tax;
    std::unique_ptr<zhpHelpIndex> m_index;
    zhpIndexList m_items;
    zfsFormSet* m_formSet = nullptr;
    bool m_helpFound = false;
    bool m_helpLoaded = false;
    int m_useCount = 0;
    std::map<std::string, FormRecord> m_formCache; // at most kMaxCachedForms, emptied when it would hold more
    zafDialog* m_topicsWindow = nullptr;           // registered: cleared when the window goes
};
