/*
 * Fills the list box from one of two places and turns a line back into what it stands for. The
 * first source walks the forms of the return and stores form pointers as item data, the second
 * walks the product's form index and stores entry pointers. Each reads back only its own kind, so
 * a list must be used with the source that filled it. Choices go to the target, where they remain
 * after the dialog closes.
 */
#include "formview/zfmFormsListSource.h"

#include "formdefs/zfdOutline.h"
#include "formview/formcommandids.h"
#include "formview/zfmFormHost.h"
#include "formview/zfmFormsListTarget.h"
#include "foundation/zccResString.h"
#include "returndata/zfdFormIndex.h"
#include "returndata/zfdProductEnvironment.h"
#include "returndata/zfsFormIterator.h"

namespace {

constexpr uint16_t kStrNotFinished = 24050;
constexpr int kIndentPerLevel = 4;

// Counts the forms above this one: 0 for a form without a parent, 2 for a child of a child.
int Depth(const zfsForm& form) {
    int depth = 0;
    for (const zfsForm* parent = form.GetParentForm(); parent; parent = parent->GetParentForm())
        ++depth;
    return depth;
}

// Four spaces for each level, so depth 2 puts eight before the text.
std::string Indented(std::string_view text, int depth) {
    return std::string(static_cast<size_t>(kIndentPerLevel * depth), ' ') + std::string(text);
}

} // namespace

void zfmFormsListSource::AddLine(CListBox& list, const std::string& text, LPARAM data) {
    // The data goes to the index the list returns, so it reaches the right line wherever the list
    // put the text.
    const int index = list.AddString(text.c_str());
    if (index != LB_ERR && index != LB_ERRSPACE)
        list.SetItemData(index, data);
}

void zfmReturnFormsSource::Fill(CListBox& list) {
    zfmFormHost& host = m_target.GetHost();
    const zfsForm* current = host.GetCurrentForm();
    zfsFormSet* formSet = host.GetReturnData();
    if (!formSet)
        return;
    zccStatus status = kStatusOk;
    zfsFormIterator forms(status, *formSet,
                          {true, zfsAnchorMode::SortOnly, zfsFormOrder::kHeaderTexts, zfdFormHeader::kMessageNumber});
    // This return and the one above come before drawing is switched off, so neither leaves the
    // list frozen.
    if (status != kStatusOk)
        return;
    list.SetRedraw(FALSE);
    list.ResetContent();
    int selected = 0;
    m_lastDepth = 0;
    for (zfsForm* form = forms.FirstMatch(); form; form = forms.NextMatch()) {
        const int depth = form->IsItemization() ? m_lastDepth + 1 : Depth(*form);
        m_lastDepth = depth;
        // With worksheets switched off only forms at depth 0 get a line.
        if (depth > 0 && !m_showWorksheets)
            continue;
        std::string text = Indented(form->GetDisplayNameWithTitle(status).ToStdString(), depth);
        // A failure to get one form's name must not be carried over to the next form.
        status = kStatusOk;
        if (!form->HasNoMarkedValues())
            text += zccResString(kStrNotFinished).ToStdString();
        // Taken before the line is added, the count is the index an appended line will get: with
        // three lines present, 3. A current form that isn't listed leaves 0, the first line.
        if (form == current)
            selected = list.GetCount();
        AddLine(list, text, reinterpret_cast<LPARAM>(form));
    }
    list.SetRedraw(TRUE);
    // Changes made while drawing was off were not painted, so the whole list is invalidated and
    // painted at once.
    list.Invalidate();
    list.UpdateWindow();
    if (list.GetCount() > 0)
        list.SetCurSel(selected);
}

void zfmReturnFormsSource::StoreSelection(CListBox& list) {
    const int index = list.GetCurSel();
    if (index >= 0)
        m_target.selectedForm = reinterpret_cast<zfsForm*>(list.GetItemData(index));
}

void zfmReturnFormsSource::OnFormTouched(CListBox& list, const zfsForm* form) {
    for (int index = 0; index < list.GetCount(); ++index) {
        // Only the addresses are compared; the form itself is not read. The search stops at the
        // match, as deleting a line shifts the indexes after it.
        if (reinterpret_cast<const zfsForm*>(list.GetItemData(index)) == form) {
            list.DeleteString(index);
            return;
        }
    }
}

uint16_t zfmReturnFormsSource::CategoryOf(CListBox& list, int index) const {
    const auto* form = reinterpret_cast<const zfsForm*>(list.GetItemData(index));
    // A line without data has no form and gets category 0.
    return form ? GetDefinitionCategory(form->GetDefinition()) : 0;
}

void zfmAllFormsSource::Fill(CListBox& list) {
    zfdProductEnvironment* environment = GetProductEnvironment();
    zfsFormSet* formSet = m_target.GetHost().GetReturnData();
    list.SetRedraw(FALSE);
    // Emptied before the checks below, so a missing environment, index or return shows an empty
    // list.
    list.ResetContent();
    if (environment && environment->GetFormIndex() && formSet && formSet->GetDefinition()) {
        zccStatus status = kStatusOk;
        zfdFormIndexIterator entries(status, *formSet->GetDefinition(), *environment->GetFormIndex());
        for (const zfdFormIndexEntry* entry = status == kStatusOk ? entries.First() : nullptr; entry;
             entry = entries.Next()) {
            // The flag byte decides two things: 0 is listed in every case, a higher value only
            // with worksheets, and the same value is the depth of the indent.
            if (entry->GetFlagByte() == 0 || m_showWorksheets)
                AddLine(list, Indented(entry->GetText1().ToStdString(), entry->GetFlagByte()),
                        reinterpret_cast<LPARAM>(entry));
        }
    }
    list.SetRedraw(TRUE);
    list.Invalidate();
    list.UpdateWindow();
    // The remembered index may come from a longer list: 120 kept with worksheets falls back to 0
    // when only 40 lines remain. SetCurSel sends no selection message, so the remembered index
    // itself stays.
    if (list.GetCount() > 0)
        list.SetCurSel(m_target.selectedIndex < list.GetCount() ? m_target.selectedIndex : 0);
}

void zfmAllFormsSource::StoreSelection(CListBox& list) {
    const int index = list.GetCurSel();
    if (index >= 0)
        m_target.selectedEntry = reinterpret_cast<const zfdFormIndexEntry*>(list.GetItemData(index));
}

void zfmAllFormsSource::OnSelChange(CListBox& list) {
    // No selection is reported as -1 and kept as 0, so the stored index is not negative.
    m_target.selectedIndex = std::max(list.GetCurSel(), 0);
}

uint16_t zfmAllFormsSource::CategoryOf(CListBox& list, int index) const {
    const auto* entry = reinterpret_cast<const zfdFormIndexEntry*>(list.GetItemData(index));
    return entry ? entry->GetCategory() : 0;
}
