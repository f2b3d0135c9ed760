#include "auditor/zrvFindingSource.h"

#include "helptools/zclInsertCodeContext.h"
#include "returndata/zfdProductEnvironment.h"

std::vector<zinFindingSource::Entry> zrvFindingSource::FindingsFor(zccStatus& status, zfsFormSet& formSet,
                                                                   const zccNameKey& form, const zccNameKey& field,
                                                                   const zCalcValueArray& arguments) {
    std::vector<Entry> entries;
    if (status != kStatusOk)
        return entries;
    const zfdProductEnvironment* environment = GetProductEnvironment();
    zfsMessageList* messages = environment ? environment->GetAlertingErrorList() : nullptr;
    zclInsertCodeContext context(status, &formSet, messages, zclInsertCodeContext::kModeInterview, 1);
    if (status != kStatusOk)
        return entries;
    const std::string formName = form.ToText();
    const std::string fieldName = field.ToText();
    while (const zclCodeItem* item = context.FindByFormAndField(status, formName, fieldName, arguments)) {
        Entry entry;
        if (item->GetTypeCode() == kItemText) {
            const auto& text = static_cast<const zclTextItem&>(*item);
            entry.kind = Entry::Kind::TextItem;
            entry.group = text.GetLabel();
            entry.node = text.GetText();
            entry.arguments.Resize(text.GetValues().size());
            for (size_t i = 0; i < text.GetValues().size(); ++i)
                entry.arguments.SetAt(i, text.GetValues()[i]);
        } else if (item->GetTypeCode() == kItemEntry) {
            const auto& code = static_cast<const zclCodeEntry&>(*item);
            entry.kind = Entry::Kind::Finding;
            entry.severity = code.GetKind();
            entry.form = code.GetParts(entry.row, entry.field, entry.text);
        } else {
            continue;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

void InstallAuditorFindingSource() {
    // Program-wide: the interview asks whichever source is installed, for the whole run of the program.
    static zrvFindingSource s_source;
    SetFindingSource(&s_source);
}
