#pragma once

// The document's snapshot of the program's calculation and check messages, taken whenever the error list window is
// refreshed, so that the window shows stable texts and can jump to the field of an entry while recalculation changes
// the live list.

#include "foundation/zccString.h"
#include "uikit/zafCmdTarget.h"

#include <vector>

class zfmFormHost;
class zfsForm;

// What the summary reads of the live message list.
class znvMessageSource {
public:
    virtual ~znvMessageSource() = default;
    virtual uint16_t Count() const = 0;
    virtual zccStatus GetText(uint16_t index, zccString& text) const = 0;
    virtual zccStatus GetLocation(uint16_t index, zfsForm*& form, uint16_t& field, uint16_t& row) const = 0;
};

// What the summary needs of the error list window.
class znvErrorListWindow {
public:
    virtual ~znvErrorListWindow() = default;
    virtual bool HasWindow() const = 0;
    virtual void BringToTop() = 0;
    // Shows the list anew; it calls the summary's Rebuild.
    virtual void Refresh() = 0;
};

class znvErrorSummary : public zafCmdTarget {
public:
    static constexpr char kName[] = "znvErrorSummary";

    struct Entry {
        zfsForm* form = nullptr;
        uint16_t field = 0;
        uint16_t row = 0;
    };

    znvErrorSummary(zfmFormHost& host, znvMessageSource& source)
        : zafCmdTarget(kName), m_host(host), m_source(source) {}
    ~znvErrorSummary() override { Clear(); }

    // Makes the error list window for this summary; none without one.
    virtual znvErrorListWindow* Open() { return nullptr; }
    zccStatus OnErrorList();
    void OnErrorListCommand() { OnErrorList(); }

    BOOL IsWindowOpen() const { return m_window && m_window->HasWindow(); }
    // The window clears its own place when it goes.
    void SetWindow(znvErrorListWindow* window) { m_window = window; }
    znvErrorListWindow* GetWindow() const { return m_window; }
    void RefreshIfOpen();
    zccStatus Rebuild();
    // Whether entry `index` still reads as the live list's message of that index.
    BOOL GetErrorText(uint16_t index) const;
    // `opened`, when given, tells whether a form was opened at the entry's field.
    zccStatus GoToError(uint16_t index, bool* opened = nullptr);
    void Clear();

    uint16_t Count() const { return static_cast<uint16_t>(m_entries.size()); }
    const zccString& TextAt(uint16_t index) const { return m_texts.at(index); }
    const Entry& EntryAt(uint16_t index) const { return m_entries.at(index); }

protected:
    DECLARE_MESSAGE_MAP()

private:
    zfmFormHost& m_host;
    znvMessageSource& m_source;
    std::vector<zccString> m_texts;
    std::vector<Entry> m_entries;
    znvErrorListWindow* m_window = nullptr;
};
