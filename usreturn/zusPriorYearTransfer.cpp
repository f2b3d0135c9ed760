/*
 * Holds the work tables of a prior-year file and carries their texts, amounts and lists into the
 * fields of forms. AllocateWorkTables has to succeed before the tables are filled, and empty
 * tables serve as the sign that nothing is loaded. Amounts, flags and reals of forms with several
 * copies go through shared current lines: SelectFormCopy loads one copy there, replacing the one
 * before, so it must run before those lines are read. LineText instead takes the copy number
 * itself and does not depend on that selection. The storing methods count a value that cannot be
 * stored in storeFailures and go on, so one bad value does not end the transfer.
 */
#include "usreturn/zusPriorYearTransfer.h"

#include "formdefs/zfdFormDef.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsFormSet.h"
#include "returndata/zfsReturnFile.h"

#include <algorithm>
#include <cstring>
#include <new>

using namespace usreturn;

namespace {

// MonthYearToDate compares with these exactly, capitals included, and takes the month number from
// the position.
constexpr const char* kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Each block of reals that one copy of a form brings into the current real lines.
struct RealBlock {
    uint8_t form;
    uint8_t count;
    uint8_t firstCopy;
    uint8_t lastCopy;
    // A function and not a base with a step, since some forms keep one copy's block away from the
    // others.
    uint16_t (*source)(uint8_t copy);
    uint16_t target;
};

const RealBlock kRealBlocks[] = {
    {53, 21, 1, 8, [](uint8_t c) { return static_cast<uint16_t>(421 + 21 * (c - 1)); }, 50},
    {54, 4, 1, 9, [](uint8_t c) { return static_cast<uint16_t>(700 + 4 * (c - 1)); }, 80},
    {13, 4, 1, 2, [](uint8_t c) { return static_cast<uint16_t>(c == 1 ? 376 : 381); }, 223},
    {20, 2, 1, 2, [](uint8_t c) { return static_cast<uint16_t>(c == 1 ? 386 : 389); }, 221},
    {57, 13, 1, 9, [](uint8_t c) { return static_cast<uint16_t>(c <= 8 ? 830 + 13 * (c - 1) : 589); }, 201},
    {56, 10, 1, 9, [](uint8_t c) { return static_cast<uint16_t>(740 + 10 * (c - 1)); }, 114},
    {35, 1, 1, 9, [](uint8_t c) { return static_cast<uint16_t>(689 + 2 * c); }, 241},
    {35, 1, 1, 9, [](uint8_t c) { return static_cast<uint16_t>(690 + 2 * c); }, 242},
    {14, 1, 1, 9, [](uint8_t c) { return static_cast<uint16_t>(160 + 4 * c); }, 243},
    {78, 1, 1, 9, [](uint8_t c) { return static_cast<uint16_t>(360 + 2 * c); }, 182},
    {78, 1, 1, 9, [](uint8_t c) { return static_cast<uint16_t>(361 + 2 * c); }, 183},
    {40, 1, 1, 9, [](uint8_t c) { return static_cast<uint16_t>(359 + c); }, 248},
};

} // namespace

zusPriorYearTransfer::zusPriorYearTransfer() = default;

zusPriorYearTransfer zusPriorYearTransfer::zusPriorYearTransferWithOwner(zfsFormSet& formSet) {
    zusPriorYearTransfer transfer;
    transfer.ownsReturn = false;
    // Only the address is kept, so the form set must outlive the transfer.
    transfer.formSet = &formSet;
    return transfer;
}

zusPriorYearTransfer::~zusPriorYearTransfer() {
    FreeWorkTables();
}

// Tables numbered from 1, such as the amounts and their flags, get one element more so that a line
// number is the index; lineIndex and copyOffsets count from 0. Calling this again resets all of
// these tables.
zccStatus zusPriorYearTransfer::AllocateWorkTables() {
    try {
        lineReals.assign(kRealLines + 1, 0.0);
        lineAmounts.assign(kAmountLines + 1, 0);
        copyStore.assign(kCopyStoreEntries + 1, 0);
        lineFlags.assign(kAmountLines + 1, 0);
        realFlags.assign(kRealLines + 1, 0);
        copyStoreFlags.assign(kAmountLines + 1, 0);
        extraFlagsA.assign(kExtraFlagsA + 1, 0);
        extraFlagsB.assign(kExtraFlagsB + 1, 0);
        lineIndex.assign(kTextLines, 0);
        copyOffsets.assign(kCopyOffsets, 0);
        textHeap1.assign(kHeap1Size, 0);
        textHeap2.assign(kHeap2Size, 0);
        listReals.assign(kListReals, 0.0);
        formPresence.assign(kPriorYearForms * kCopiesPerForm, 0);
        activityBlocks.assign(kActivityBlocks * kActivityAmounts, 0);
    } catch (const std::bad_alloc&) {
        // The tables already made are released too, so the methods that test for an empty table
        // never meet a half-allocated set.
        FreeWorkTables();
        return kStatusOutOfMemory;
    }
    return kStatusOk;
}

// Swapping with an empty vector gives the memory back, which clear() would not do. A second call
// finds empty tables and changes nothing.
void zusPriorYearTransfer::FreeWorkTables() {
    for (auto* table : {&lineAmounts, &copyStore, &activityBlocks})
        std::vector<int32_t>().swap(*table);
    for (auto* table : {&lineReals, &listReals})
        std::vector<double>().swap(*table);
    for (auto* table :
         {&lineFlags, &realFlags, &copyStoreFlags, &extraFlagsA, &extraFlagsB, &textHeap1, &textHeap2, &formPresence})
        std::vector<uint8_t>().swap(*table);
    for (auto* table : {&lineIndex, &copyOffsets})
        std::vector<uint16_t>().swap(*table);
}

// Forms and copies count from 1, and the flags of one form lie together: form 2, copy 1 is at
// index kCopiesPerForm. Numbers out of range, or tables not allocated, read as absent.
bool zusPriorYearTransfer::IsPresent(uint8_t form, uint8_t copy) const {
    if (form < 1 || form > kPriorYearForms || copy < 1 || copy > kCopiesPerForm || formPresence.empty())
        return false;
    return formPresence[(form - 1) * kCopiesPerForm + (copy - 1)] != 0;
}

// Numbers out of range are ignored without a report, as IsPresent would not find them either.
void zusPriorYearTransfer::SetPresent(uint8_t form, uint8_t copy, bool present) {
    if (form < 1 || form > kPriorYearForms || copy < 1 || copy > kCopiesPerForm || formPresence.empty())
        return;
    formPresence[(form - 1) * kCopiesPerForm + (copy - 1)] = present ? 1 : 0;
}

uint8_t zusPriorYearTransfer::CountPresentCopies(uint8_t form) const {
    uint8_t count = 0;
    for (uint8_t copy = 1; copy <= kCopiesPerForm; ++copy)
        count += IsPresent(form, copy) ? 1 : 0;
    return count;
}

// Moves on at least one copy, so start with 0 to get the first. When no more are present, copy
// ends at kCopiesPerForm + 1, and the caller has to test for that.
void zusPriorYearTransfer::NextPresentCopy(uint8_t& copy, uint8_t form) const {
    do
        ++copy;
    while (copy <= kCopiesPerForm && !IsPresent(form, copy));
}

// A line without text gives an empty string, not an error; the status is that of the assignment
// alone.
zccStatus zusPriorYearTransfer::ReadLineText(uint8_t copy, uint16_t line, zccString& text) const {
    return text.AssignText(LineText(copy, line));
}

// Finds a line's text through lineIndex, in the first heap directly or in the second through the
// copy's offset. For a direct entry the copy plays no part, so every copy gets the same text. A
// missing line, copy or table gives an empty string.
std::string zusPriorYearTransfer::LineText(uint8_t copy, uint16_t line) const {
    if (line < 1 || line > kTextLines || lineIndex.empty())
        return {};
    const uint16_t entry = lineIndex[line - 1];
    const std::vector<uint8_t>* heap = &textHeap1;
    uint16_t end = heap1End;
    size_t start = entry;
    if (entry < kHeapFirstValue || entry == kPerCopyIndexBase)
        return {};
    if (entry > kPerCopyIndexBase) {
        // Copies count from 1; the first copy's offset is the one the entry names.
        const long position = long{entry} - kPerCopyIndexBase + copy - 2;
        if (copy < 1 || position < 0 || position >= static_cast<long>(kCopyOffsets))
            return {};
        start = copyOffsets[static_cast<size_t>(position)] & 0x7FFF;
        if (start < kHeapFirstValue)
            return {};
        heap = &textHeap2;
        end = heap2End;
    }
    // The file's reader has checked every position against its heap's end; a value never reaches beyond it.
    if (start > end || end >= heap->size())
        return {};
    size_t length = 1;
    // A value has no stored length: it runs until the next byte that carries the start bit, at
    // most 255 bytes, and stops short of the heap's end.
    while (length < 255 && start + length < end && !((*heap)[start + length] & kValueStartBit))
        ++length;
    length = std::min<size_t>(std::max<size_t>(length, 1), end - start > 0 ? end - start : 1);
    size_t stored = length;
    size_t textLength = length;
    // A padding mark after the value is followed by a count. With 4 bytes of text and a count of
    // 5, stored is 6 and textLength 9, so the cut falls back to 4 and the padding is left out. The
    // count byte can be read because start + length is still below end.
    if (start + length < end && (*heap)[start + length] == kPaddingMark) {
        stored = length + 2;
        textLength = length + (*heap)[start + length + 1];
    }
    const size_t cut = stored < textLength ? length : textLength;
    const size_t available = heap->size() - start;
    std::string text(reinterpret_cast<const char*>(heap->data() + start), std::min({cut, stored, available}));
    // The first byte carries the start bit on top of its character, so it is masked off to get the
    // letter back.
    if (!text.empty())
        text[0] = static_cast<char>(text[0] & 0x7F);
    if (text.size() > kMostTextLength)
        text.resize(kMostTextLength);
    // Trailing filler goes: "AB__" becomes "AB". A text of underscores alone is left as it is.
    const size_t last = text.find_last_not_of('_');
    if (last != std::string::npos)
        text.resize(last + 1);
    return text;
}

// Copies one copy's amounts, flags and reals over the current lines. Where the form has no slot or
// block for that copy, the lines keep what an earlier selection put there, and the result is still
// kStatusOk.
zccStatus zusPriorYearTransfer::SelectFormCopy(uint8_t form, uint8_t copy) {
    if (lineAmounts.empty() || copy < 1)
        return kStatusOk;
    size_t record = 0;
    while (record < kLocationRecords && locationTable[record * kLocationRecordSize] != form &&
           locationTable[record * kLocationRecordSize] != kLocationEnd)
        ++record;
    // A record is the form number followed by one slot number for each copy, so copy 2 is at byte
    // 2. A form may have several records in a row, each filling another range of lines. Slot
    // numbers count from 1, and 0 means none.
    for (; record < kLocationRecords && locationTable[record * kLocationRecordSize] == form; ++record) {
        if (copy > kLocationRecordSize - 1)
            break;
        const uint8_t slotNumber = locationTable[record * kLocationRecordSize + copy];
        if (slotNumber == 0 || slotNumber > kSlots)
            continue;
        const Slot& slot = slotTable[slotNumber - 1];
        // The reader refused slots that reach beyond either table.
        std::copy_n(copyStore.begin() + slot.source, slot.count, lineAmounts.begin() + slot.target);
        std::copy_n(copyStoreFlags.begin() + slot.source, slot.count, lineFlags.begin() + slot.target);
    }
    for (const RealBlock& block : kRealBlocks) {
        if (block.form != form || copy < block.firstCopy || copy > block.lastCopy)
            continue;
        const uint16_t source = block.source(copy);
        for (uint16_t k = 0; k < block.count; ++k) {
            // Both ends are checked here, since these line numbers come from the table above and
            // not from the file.
            if (source + k > kRealLines || block.target + k > kRealLines)
                break;
            lineReals[block.target + k] = lineReals[source + k];
            realFlags[block.target + k] = realFlags[source + k];
        }
    }
    return kStatusOk;
}

// Makes the itemization form for one field and fills it from a list of the file, one row for each
// item.
zccStatus zusPriorYearTransfer::BuildItemization(zfsForm& target, uint16_t field, uint16_t row, uint16_t list,
                                                 uint8_t fieldType, bool withAmounts) {
    zccStatus status = kStatusOk;
    // A field that cannot be itemized or already has its itemization counts as success, so a
    // second call adds no duplicate form.
    if (!target.IsItemizedField(status, field, row) || status != kStatusOk || target.FindItemizationForm(field, row))
        return kStatusOk;
    // Lists count from 1 and end where the next one starts, so list must leave room for
    // listStarts[list] as well.
    if (list < 1 || list >= kListStarts || listStarts[list - 1] > listStarts[list])
        return kStatusBadRecord;
    zccNameKey name;
    if ((status = GetItemizationFormName(fieldType, name)) != kStatusOk)
        return status;
    zfsForm* itemization = zfsForm::zfsFormForParentField(status, target, name, field, row);
    if (!itemization)
        return status ? status : kStatusOutOfMemory;
    // Once the cells are locked, every way out has to unlock them, and a form given up is deleted
    // after that.
    if ((status = itemization->LockCells()) != kStatusOk) {
        delete itemization;
        return status;
    }
    const uint16_t description = itemization->FindFieldByName(status, "DESC");
    const uint8_t descriptionType = itemization->GetFieldType(status, description);
    const uint16_t amount = itemization->FindFieldByName(status, "AMT");
    const uint8_t amountType = itemization->GetFieldType(status, amount);
    if (status != kStatusOk) {
        itemization->UnlockCells();
        delete itemization;
        return status;
    }
    uint16_t itemRow = 1;
    // With starts 3 and 8, i runs from 5 to 7 and takes listTexts[4] to listTexts[6] into rows 1
    // to 3. A list with less than three places between its starts yields no rows.
    for (size_t i = size_t{listStarts[list - 1]} + 2; i + 1 <= listStarts[list]; ++i, ++itemRow) {
        // The reader bounded every list start by the tables.
        zccStatus store = kStatusOk;
        zfsValuePtr text = MakeValueFromText(store, descriptionType, listTexts[i - 1].View());
        if (store == kStatusOk)
            store = itemization->SetFieldValue(description, itemRow, std::move(text), {.cellFlags = valueOrigin});
        if (store == kStatusOk && withAmounts) {
            const auto cents = static_cast<int32_t>(listReals[i - 1] * 100);
            store =
                itemization->SetFieldValue(amount, itemRow, MakeValue(amountType, cents), {.cellFlags = valueOrigin});
        }
        // A failed item is counted but keeps its row number, so later items do not move up. Its
        // amount is not tried when the description failed.
        if (store != kStatusOk)
            ++storeFailures;
    }
    itemization->UnlockCells();
    return kStatusOk;
}

// Puts the first day into a month and year: "05/90" becomes "05//90", then "05/0/90", then
// "05/01/90". The text must not already hold a day, as another would be added.
void zusPriorYearTransfer::ExpandMonthYear(zccString& text) {
    const int slash = text.FindChar('/');
    if (slash > 0) {
        const auto at = static_cast<size_t>(slash);
        text.InsertChar('/', at);
        text.InsertChar('0', at + 1);
        text.InsertChar('1', at + 2);
    }
}

// Characters other than digits and the first point are skipped, so "$" and commas do no harm.
// "(1,234.50)" collects 123450 with two decimals and gives -1234.5. A minus anywhere makes it
// negative, but parentheses only as a pair; no digits give zero.
double zusPriorYearTransfer::ParseAmountText(std::string_view text) {
    const bool negative = text.find('-') != std::string_view::npos ||
                          (text.find('(') != std::string_view::npos && text.find(')') != std::string_view::npos);
    int64_t number = 0;
    // Stays at -1 until a point is seen, so that whole numbers are not divided below.
    int decimals = -1;
    for (const char c : text) {
        if (c == '.' && decimals < 0) {
            decimals = 0;
        } else if (c >= '0' && c <= '9') {
            // Beyond eighteen digits the number has lost its meaning; it keeps its largest value.
            if (number > (INT64_MAX - 9) / 10)
                break;
            number = number * 10 + (c - '0');
            if (decimals >= 0)
                ++decimals;
        }
    }
    double value = static_cast<double>(number);
    for (int d = 0; d < decimals; ++d)
        value /= 10;
    return negative ? -value : value;
}

// Takes a three-letter month and two characters of year: "Mar90" becomes "03/01/90". Anything
// after the fifth character joins the name being compared, so a longer text matches no month and
// is cleared, as is an unknown month.
void zusPriorYearTransfer::MonthYearToDate(zccString& text) {
    const std::string whole(text.View());
    const std::string month = whole.substr(0, 3) + (whole.size() > 5 ? whole.substr(5) : std::string());
    for (size_t m = 0; m < std::size(kMonthNames); ++m) {
        if (month == kMonthNames[m]) {
            const std::string month = (m + 1 < 10 ? "0" : "") + std::to_string(m + 1);
            text.AssignText(month + "/01/" + (whole.size() > 3 ? whole.substr(3) : std::string()));
            return;
        }
    }
    text.AssignText("");
}

// Copy 0 asks for the first form of that name.
zfsForm* FindFormCopy(const zfsFormSet& set, const zccNameKey& name, uint16_t copy) {
    return copy ? set.FindForm(name, copy) : set.FindFirstForm(name);
}

// Status is written only when a form has to be created; if one is found it keeps the caller's
// value. The copy number serves the search alone and is not passed on to Create.
zfsForm* zusPriorYearTransfer::FindOrCreate(zfsFormSet& set, const char* name, uint16_t copy, zccStatus& status) {
    if (zfsForm* found = FindFormCopy(set, zccNameKey(name), copy))
        return found;
    status = kStatusOk;
    return zfsForm::Create(status, set, zccNameKey(name));
}

// Empty text returns early, so it never overwrites a value already in the field.
void zusPriorYearTransfer::StoreText(zfsForm& form, const char* field, uint16_t row, std::string_view text) {
    if (text.empty())
        return;
    zccStatus status = kStatusOk;
    const uint16_t index = form.FindFieldByName(status, zccNameKey(field));
    const uint8_t type = form.GetFieldType(status, index);
    if (status != kStatusOk)
        return; // a field the form does not have is left out
    zfsValuePtr value = MakeValueFromText(status, type, text);
    if (status == kStatusOk)
        status = form.SetFieldValue(index, row, std::move(value), {.cellFlags = valueOrigin});
    if (status != kStatusOk)
        ++storeFailures;
}

// Takes 64 bits so that callers can multiply first; a result outside 32 bits is counted as a
// failure and not stored. Unlike an empty text, zero is stored.
void zusPriorYearTransfer::StoreNumber(zfsForm& form, const char* field, uint16_t row, int64_t number) {
    zccStatus status = kStatusOk;
    const uint16_t index = form.FindFieldByName(status, zccNameKey(field));
    const uint8_t type = form.GetFieldType(status, index);
    if (status != kStatusOk)
        return;
    if (number > INT32_MAX || number < INT32_MIN)
        status = kStatusOverflow;
    else
        status =
            form.SetFieldValue(index, row, MakeValue(type, static_cast<int32_t>(number)), {.cellFlags = valueOrigin});
    if (status != kStatusOk)
        ++storeFailures;
}

// A flag from 1 to 254 is the number of a list, and the field then gets an itemization instead of
// the amount; 0 and 255 store the amount. Flag and amount are those of the copy last selected.
void zusPriorYearTransfer::StoreAmountOrItemization(zfsForm& form, const char* field, uint16_t row, uint16_t line,
                                                    int64_t factor) {
    const uint8_t flag = line <= kAmountLines ? lineFlags[line] : 0;
    if (flag >= 1 && flag <= 254) {
        zccStatus status = kStatusOk;
        const uint16_t index = form.FindFieldByName(status, zccNameKey(field));
        const uint8_t type = form.GetFieldType(status, index);
        if (status == kStatusOk && BuildItemization(form, index, row, flag, type, true) != kStatusOk)
            ++storeFailures;
        // The plain amount is not stored as a fallback, even when the itemization failed.
        return;
    }
    // Widening before the multiplication matters: 30,000,000 times 100 is 3,000,000,000, which
    // StoreNumber can then see and refuse.
    StoreNumber(form, field, row, int64_t{Amount(line)} * factor);
}
