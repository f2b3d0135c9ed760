// The stored forms of the messages of one form set (numbers most significant byte first):
//
// Binary:
//     2    count
//     then per message:
//     2    code of the calculation item, 0 for none
//     4    form id within the form set
//     2    field index
//     2    row, 0 outside a table
//     2    message number, 0 for a text of its own
//     2    sort number
//     2    text length n, 0 unless the message number is 0
//     n    the text, without terminator
//
// Text, one item a line, numbers in decimal: the count; then per message the code, the form id, the field, the
// row, "message-number sort-number", and only for message number 0 the text.
//
// The bytes are outside input: a count or a length that the record cannot hold, or a text over
// kMaxStoredMessageText, is a bad record.

#include "interview/zfePersistentErrorList.h"

#include "interview/constants.h"
#include "interview/zfdCalcMessageList.h"
#include "returndata/zfdProductEnvironment.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsFormSet.h"
#include "returndata/zfsRecordIO.h"

#include <algorithm>

namespace {

const zccClassInfo kInfo =
    zccClassInfo::Of<zfePersistentErrorList, zfsFormSet>("zfePersistentErrorList", zfePersistentErrorList::kClassId);
const bool kRegistered = RegisterClassInfo(kInfo);

constexpr size_t kFixedEntryBytes = 2 + 4 + 2 + 2 + 2 + 2 + 2;
constexpr size_t kMaxCountLine = 15;
constexpr size_t kMaxEntryLine = 1024;

uint32_t ReadNumberLine(zccStatus& status, zccStream& stream, size_t maxLength) {
    if (status != kStatusOk)
        return 0;
    const std::string line = stream.ReadLine(maxLength);
    status = stream.ReadStatus();
    return static_cast<uint32_t>(TextToLong(line));
}

} // namespace

zfePersistentErrorList::zfePersistentErrorList(zccStatus& status, zfsFormSet& formSet)
    : zccPersistentBase(status, formSet) {
    static_cast<void>(kRegistered);
}

const zccClassInfo& zfePersistentErrorList::Info() {
    static_cast<void>(kRegistered);
    return kInfo;
}

std::vector<const zfeCalcMessage*> zfePersistentErrorList::CollectOwn() const {
    std::vector<const zfeCalcMessage*> own;
    const zfdCalcMessageList* list = GetProgramMessageList();
    for (size_t i = 0, count = list ? list->Count() : 0; i < count; ++i) {
        const zfeCalcMessage& entry = list->At(i);
        if (entry.GetForm() && entry.GetForm()->GetFormSet() == GetFormSet())
            own.push_back(&entry);
    }
    return own;
}

zccStatus zfePersistentErrorList::Write(zccStream& stream) {
    const std::vector<const zfeCalcMessage*> own = CollectOwn();
    stream.PutUShort(static_cast<uint16_t>(own.size()));
    for (const zfeCalcMessage* entry : own) {
        const std::string_view text =
            entry->messageNumber == 0 ? std::string_view(entry->text).substr(0, kMaxStoredMessageText) : "";
        stream.PutUShort(entry->code).PutULong(entry->formId).PutUShort(entry->field).PutUShort(entry->row);
        stream.PutUShort(entry->messageNumber).PutUShort(entry->sortNumber);
        stream.PutUShort(static_cast<uint16_t>(text.size())).PutString(text);
        if (stream.Status() != kStatusOk)
            break;
    }
    return stream.Status();
}

zccStatus zfePersistentErrorList::WriteText(zccStream& stream) {
    const std::vector<const zfeCalcMessage*> own = CollectOwn();
    stream.PutUShort(static_cast<uint16_t>(own.size())).PutChar('\n');
    for (const zfeCalcMessage* entry : own) {
        stream.PutUShort(entry->code).PutChar('\n').PutULong(entry->formId).PutChar('\n');
        stream.PutUShort(entry->field).PutChar('\n').PutUShort(entry->row).PutChar('\n');
        stream.PutUShort(entry->messageNumber).PutChar(' ').PutUShort(entry->sortNumber).PutChar('\n');
        if (entry->messageNumber == 0) {
            // A line end inside the text would end it early when read.
            std::string text = entry->text.substr(0, kMaxStoredMessageText);
            std::replace_if(
                text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
            stream.PutString(text).PutChar('\n');
        }
        if (stream.Status() != kStatusOk)
            break;
    }
    return stream.Status();
}

zccStatus zfePersistentErrorList::ReadText(zccStream& stream) {
    if (!GetFormSet())
        return kStatusNoObject;
    zccStatus status = kStatusOk;
    const uint32_t count = ReadNumberLine(status, stream, kMaxCountLine);
    for (uint32_t i = 0; i < count && status == kStatusOk; ++i) {
        std::unique_ptr<zfeCalcMessage> entry(zfeCalcMessage::Allocate());
        if (!entry)
            return kStatusOutOfMemory;
        entry->code = static_cast<uint16_t>(ReadNumberLine(status, stream, kMaxEntryLine));
        entry->formId = ReadNumberLine(status, stream, kMaxEntryLine);
        entry->field = static_cast<uint16_t>(ReadNumberLine(status, stream, kMaxEntryLine));
        entry->row = static_cast<uint16_t>(ReadNumberLine(status, stream, kMaxEntryLine));
        if (status == kStatusOk) {
            // "number sort" or the number alone.
            const std::string line = stream.ReadLine(kMaxEntryLine);
            status = stream.ReadStatus();
            const size_t blank = line.find(' ');
            entry->messageNumber = static_cast<uint16_t>(TextToLong(line.substr(0, blank)));
            if (blank != std::string::npos)
                entry->sortNumber = static_cast<uint16_t>(TextToLong(line.substr(blank + 1)));
        }
        if (status == kStatusOk && entry->messageNumber == 0) {
            entry->text = stream.ReadLine(kMaxStoredMessageText);
            status = stream.ReadStatus();
        }
        if (status == kStatusOk)
            Adopt(std::move(entry));
    }
    return status;
}

zccStatus zfePersistentErrorList::Read(zccArchive& archive, bool& valid) {
    valid = false;
    if (const zccStatus status = archive.Status())
        return status;
    if (!GetFormSet())
        return kStatusNoObject;
    valid = GetFormSet()->FindRecordByType(kClassId) == this;

    zccStatus status = kStatusOk;
    const uint16_t count = ReadWord(status, archive);
    FailIf(status, size_t{count} * kFixedEntryBytes > archive.BytesLeft(), kStatusBadRecord);
    for (uint16_t i = 0; i < count && status == kStatusOk; ++i) {
        std::unique_ptr<zfeCalcMessage> entry(zfeCalcMessage::Allocate());
        if (!entry)
            return kStatusOutOfMemory;
        entry->code = ReadWord(status, archive);
        entry->formId = ReadLong(status, archive);
        entry->field = ReadWord(status, archive);
        entry->row = ReadWord(status, archive);
        entry->messageNumber = ReadWord(status, archive);
        entry->sortNumber = ReadWord(status, archive);
        const uint16_t length = ReadWord(status, archive);
        FailIf(status, length > kMaxStoredMessageText || length > archive.BytesLeft(), kStatusBadRecord);
        entry->text = ReadCharacters(status, archive, status == kStatusOk ? length : 0);
        if (status == kStatusOk)
            Adopt(std::move(entry));
    }
    KeepFirstFailure(status, archive.ReadStatus());
    return status;
}

void zfePersistentErrorList::Adopt(std::unique_ptr<zfeCalcMessage> entry) {
    zfdCalcMessageList* list = GetProgramMessageList();
    zfsForm* form = GetFormSet()->FindFormById(entry->formId);
    if (!list || !form)
        return;
    entry->SetForm(form);
    if (entry->sortNumber == 0)
        entry->sortNumber = MessageSortNumberOf(*form);
    if (entry->messageNumber != 0)
        entry->text.clear();
    // A message on a field that the form does not have marks nothing, and is not kept.
    if (form->EnsureCell(true, entry->field, entry->row) != kStatusOk)
        return;
    static_cast<void>(list->Append(std::move(entry)));
}

zfdCalcMessageList* GetProgramMessageList() {
    const zfdProductEnvironment* environment = GetProductEnvironment();
    return environment ? dynamic_cast<zfdCalcMessageList*>(environment->GetAlertingErrorList()) : nullptr;
}
