#pragma once

// The program's own help window: a modeless tabbed sheet of up to four pages (tax help, instructions, reference,
// program help), each showing a page of the help file, with "&Back", "&Print" and the search. There is one at a
// time; it remembers where it stood for the next one of the program run.
//
// History: each time a page's text changes (a link, a tab, a request from outside) what it showed before, with its
// scroll position, is kept; "&Back" shows the last kept one again and drops it, and restores its scroll position
// when the page's height is still the same.

#include "foundation/zccNameKey.h"
#include "helptools/helpwindow/helpwindowconstants.h"
#include "helptools/helpwindow/zhpMenu.h"
#include "shell/zafTextViewWnd.h"
#include "uikit/zafWizardSheet.h"

#include <memory>
#include <vector>

class zfsForm;
class ztfDocument;
class zhpHelpWindow;

struct zhpHelpHistoryEntry {
    int kind = 0;
    int32_t topic = 0;
    const zfsForm* form = nullptr;
    zccNameKey name;
    int scrollPosition = 0;
    int scrollRange = 0;
};

// The view of a page: a link shows its topic in the same page.
class zhpHelpPageView : public zafTextViewWnd {
public:
    explicit zhpHelpPageView(zhpHelpWindow& window) : m_window(window) {}
    void OnPageLink(uint16_t target) override;
    // Shows the text from the line that holds the anchor, with the scroll bar there too.
    zccStatus ShowText(std::unique_ptr<zhpTextBuffer> buffer, uint32_t anchor = 0) override;

private:
    zhpHelpWindow& m_window;
};

class zhpHelpPage : public zafPropertyPage {
public:
    zhpHelpPage(zhpHelpWindow& window, int kind, UINT templateId, uint16_t captionId);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;

    // Sets the topic (kTopicDefault for the kind's default) and what it is shown for; loads it when active.
    void SetTopic(int32_t topic, const zfsForm* form, const zccNameKey& name);
    zccStatus Load();
    int GetKind() const { return m_kind; }
    int32_t GetTopic() const { return m_topic; }
    zhpHelpPageView* GetView() const { return m_view.get(); }
    zhpHelpHistoryEntry Remember() const;

protected:
    void OnSize(UINT type, int cx, int cy);
    void OnContents();
    void OnDestroy();
    // A reference page reloads after a recalculation, which announces changed forms without naming one.
    LRESULT OnFormChanged(WPARAM, LPARAM form);
    DECLARE_MESSAGE_MAP()

private:
    void PlaceView();

    zhpHelpWindow& m_window;
    int m_kind;
    int32_t m_topic = kTopicNotAsked;
    const zfsForm* m_form = nullptr;
    zccNameKey m_name;
    bool m_loaded = false;
    std::unique_ptr<zhpHelpPageView> m_view;
};

class zhpHelpWindow : public zafWizardSheet {
public:
    zhpHelpWindow(zhpMenu& menu, ztfDocument* document, bool tax);
    ~zhpHelpWindow() override;

    // Brings the open window up, or makes one with the topics of each kind and shows the page of the kind; kind 0
    // is the page active. kStatusNoHelpTarget without a menu target, kStatusHelpNotLoaded when it makes no window.
    static zccStatus CreateOrActivate(zhpMenu* menu, int kind, const zhpMenu::Topics& topics, const zfsForm* form,
                                      const zccNameKey& name);
    // The topic on the page of the kind, for the form's field when one is given.
    static zccStatus ShowTopicOfKind(int32_t topic, int kind, zhpMenu* menu, const zfsForm* form = nullptr,
                                     const zccNameKey& name = {});
    static zccStatus OpenAtTopic(zhpMenu* menu, int32_t topic);
    static void Close();
    static void ResetHelpWindowRect();
    static zhpHelpWindow* GetOpenWindow() { return s_window; }

    zhpMenu& GetMenu() const { return m_menu; }
    zhpHelpPage* PageOfKind(int kind) const;
    // The active page changes its text: what it showed is kept for "&Back".
    void Navigate(zhpHelpPage& page, int32_t topic, const zfsForm* form, const zccNameKey& name);
    size_t HistorySize() const { return m_history.size(); }

    int CreateButtons() override;
    BOOL OnInitDialog();

    void OnSearch();
    void OnBack();
    void OnPrint();
    void OnClose();

protected:
    void PostNcDestroy() override;
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void UpdateBack();

    // Program-wide: the one help window while it is open (cleared when it is destroyed), and where the user last
    // left it, for the next one to open there; both live as long as the program.
    static zhpHelpWindow* s_window;
    static CRect s_rect;

    zhpMenu& m_menu;
    ztfDocument* m_document;
    bool m_tax;
    std::vector<std::unique_ptr<zhpHelpPage>> m_pages;
    std::vector<zhpHelpHistoryEntry> m_history;
    bool m_navigating = false;
};
