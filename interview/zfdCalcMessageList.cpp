#include "interview/zfdCalcMessageList.h"

#include "formdefs/enginestrings.h"
#include "formdefs/zfdFormDef.h"
#include "interview/constants.h"
#include "interview/status.h"
#include "returndata/zfdProductEnvironment.h"
#include "returndata/zfsForm.h"

#include <algorithm>
#include <cassert>

namespace {

// Message 34 on a form whose amounts are not the user's reads as a whole sentence of its own.
bool IsReplacedOverflow(const zfeCalcMessage& entry) {
    if (entry.messageNumber != kOverflowMessage || !entry.GetForm())
        return false;
    const zfdFormDef* definition = entry.GetForm()->GetDefinition();
    return definition &&
           (definition->TestFlags(0, kFormFlagDerivedAmounts) || definition->IsSecondaryField(entry.field));
}

zccStatus LoadMessageText(const zfeCalcMessage& entry, zccString& text) {
    text = zccString();
    if (entry.messageNumber == 0) {
        text = zccString(std::string_view(entry.text));
        return kStatusOk;
    }
    const uint16_t id = IsReplacedOverflow(entry) ? zfdStringId::kAmountsTooLarge
                                                  : static_cast<uint16_t>(kMessageStringBase + entry.messageNumber);
    zfdEngineServices* services = GetEngineServices();
    std::optional<zccString> loaded = services ? services->GetResourceModule()->LoadString(id) : std::nullopt;
    if (!loaded)
        return kStatusOutOfMemory;
    text = *loaded;
    return kStatusOk;
}

} // namespace

zfdCalcMessageList::zfdCalcMessageList(bool withLocation) : m_withLocation(withLocation) {}

zfdCalcMessageList::~zfdCalcMessageList() = default;

zccStatus zfdCalcMessageList::AddMessage(uint16_t code, zfsForm& form, uint16_t field, uint16_t row, uint16_t number) {
    return Add(code, form, field, row, number, {});
}

zccStatus zfdCalcMessageList::AddMessageText(uint16_t code, zfsForm& form, uint16_t field, uint16_t row,
                                             std::string_view text) {
    return Add(code, form, field, row, 0, text);
}

zccStatus zfdCalcMessageList::Add(uint16_t code, zfsForm& form, uint16_t field, uint16_t row, uint16_t number,
                                  std::string_view text) {
    std::unique_ptr<zfeCalcMessage> entry(zfeCalcMessage::Allocate());
    if (!entry)
        return kStatusOutOfMemory;
    entry->code = code;
    entry->SetForm(&form);
    entry->field = field;
    entry->row = row;
    entry->messageNumber = number;
    entry->text = std::string(text);
    entry->sortNumber = MessageSortNumberOf(form);
    if (const zccStatus status = Append(std::move(entry)))
        return status;

    zccString composed;
    if (const zccStatus status = GetMessageText(composed, Count() - 1, m_withLocation))
        return status;
    return OnMessageAdded(composed, form, number);
}

zccStatus zfdCalcMessageList::Append(std::unique_ptr<zfeCalcMessage> entry) {
    assert(entry);
    if (m_entries.size() >= UINT16_MAX)
        return kStatusOutOfMemory;
    m_entries.push_back(std::move(entry));
    m_sorted = false;
    return kStatusOk;
}

template <typename Matches>
void zfdCalcMessageList::RemoveWhere(Matches matches, bool clearMarks) {
    for (size_t i = 0; i < m_entries.size();) {
        zfeCalcMessage& entry = *m_entries[i];
        if (!matches(entry)) {
            ++i;
            continue;
        }
        if (clearMarks && entry.GetForm())
            static_cast<void>(entry.GetForm()->EnsureCell(false, entry.field, entry.row));
        m_entries.erase(m_entries.begin() + static_cast<ptrdiff_t>(i));
    }
}

void zfdCalcMessageList::RemoveForCode(zfsForm& form, uint16_t code) {
    // Code 0 is no calculation item: such messages go only with their field or form.
    if (code == 0)
        return;
    RemoveWhere([&](const zfeCalcMessage& e) { return e.GetForm() == &form && e.code == code; }, true);
}

void zfdCalcMessageList::RemoveForField(zfsForm& form, uint16_t field, uint16_t row) {
    RemoveWhere([&](const zfeCalcMessage& e) { return e.GetForm() == &form && e.field == field && e.row == row; },
                true);
}

void zfdCalcMessageList::RemoveForForm(zfsForm& form) {
    RemoveWhere([&](const zfeCalcMessage& e) { return e.GetForm() == &form; }, true);
}

void zfdCalcMessageList::ForgetForm(const zfsForm& form) {
    RemoveWhere([&](const zfeCalcMessage& e) { return e.GetForm() == &form; }, false);
}

void zfdCalcMessageList::Refresh() {
    if (m_sorted)
        return;
    if (m_entries.size() >= 2)
        std::stable_sort(m_entries.begin(), m_entries.end(),
                         [](const auto& a, const auto& b) { return a->sortNumber < b->sortNumber; });
    m_sorted = true;
}

zccStatus zfdCalcMessageList::GetMessageText(zccString& text, uint16_t index, bool withLocation) const {
    if (index >= m_entries.size())
        return kStatusNoObject;
    const zfeCalcMessage& entry = *m_entries[index];
    zccString work;
    if (const zccStatus status = LoadMessageText(entry, work))
        return status;
    if (!withLocation || !entry.GetForm() || IsReplacedOverflow(entry)) {
        text = work;
        return kStatusOk;
    }
    zccStatus status = kStatusOk;
    const zccString name = entry.GetForm()->GetDisplayName(status, false, true);
    if (status != kStatusOk)
        return status;
    const zccString label = entry.GetForm()->GetFieldLabel(status, entry.field, entry.row);
    if (status != kStatusOk)
        return status;
    std::string composed(name.View());
    composed.append(": ").append(label.View()).append(" ").append(work.View()).append(".");
    text = zccString(composed);
    return kStatusOk;
}

zccStatus zfdCalcMessageList::GetEntry(uint16_t index, Entry& record) const {
    if (index >= m_entries.size())
        return kStatusNoMessageEntry;
    const zfeCalcMessage& entry = *m_entries[index];
    record.form = entry.GetForm();
    record.field = entry.field;
    record.row = entry.row;
    if (entry.messageNumber == 0)
        record.text = entry.text;
    return kStatusOk;
}

bool zfdCalcMessageList::HasMessage(const zfsForm& form, uint16_t field, uint16_t row) const {
    Entry entry;
    for (uint16_t i = 0; i < Count(); ++i) {
        if (GetEntry(i, entry) == kStatusOk && entry.form == &form && entry.field == field && entry.row == row)
            return true;
    }
    return false;
}

void zfdCalcMessageList::VisitMessages(const Visitor& visit) const {
    for (uint16_t i = 0; i < Count(); ++i) {
        const zfeCalcMessage& entry = *m_entries[i];
        zccString text;
        if (!entry.GetForm() || GetMessageText(text, i, false) != kStatusOk)
            continue;
        if (!visit(*entry.GetForm(), entry.field, entry.row, text.View()))
            return;
    }
}

zccStatus zfdCalcMessageList::OnMessageAdded(const zccString&, zfsForm&, uint16_t) {
    return kStatusOk;
}
