#pragma once

// What the forms list shows: the forms of the return, or every form the product offers. A source fills the list and
// keeps it current; the dialog replaces it when the user switches between the two.

#include "platform/mfc/controls.h"

class zfmFormsListTarget;
class zfsForm;
struct zfdFormIndexEntry;

class zfmFormsListSource {
public:
    zfmFormsListSource(zfmFormsListTarget& target, bool showWorksheets)
        : m_target(target), m_showWorksheets(showWorksheets) {}
    virtual ~zfmFormsListSource() = default;

    virtual void Fill(CListBox& list) = 0;
    virtual void StoreSelection(CListBox& list) = 0;
    virtual void OnSelChange(CListBox&) {}
    virtual void OnFormsChanged(CListBox&, bool) {}
    virtual void OnFormTouched(CListBox&, const zfsForm*) {}
    // The category of the line's form (the colour and weight it is drawn in), 0 for none.
    virtual uint16_t CategoryOf(CListBox& list, int index) const = 0;

protected:
    // Drops a line the list refuses.
    static void AddLine(CListBox& list, const std::string& text, LPARAM data);

    zfmFormsListTarget& m_target;
    bool m_showWorksheets;
};

class zfmReturnFormsSource : public zfmFormsListSource {
public:
    using zfmFormsListSource::zfmFormsListSource;

    void Fill(CListBox& list) override;
    void StoreSelection(CListBox& list) override;
    void OnFormsChanged(CListBox& list, bool) override { Fill(list); }
    void OnFormTouched(CListBox& list, const zfsForm* form) override;
    uint16_t CategoryOf(CListBox& list, int index) const override;

private:
    int m_lastDepth = 0;
};

class zfmAllFormsSource : public zfmFormsListSource {
public:
    using zfmFormsListSource::zfmFormsListSource;

    void Fill(CListBox& list) override;
    void StoreSelection(CListBox& list) override;
    void OnSelChange(CListBox& list) override;
    uint16_t CategoryOf(CListBox& list, int index) const override;
};
