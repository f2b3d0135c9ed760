// The record of a form in a text return; square brackets stand around what may be missing:
//
//     **
//     NAME-id[:copy]
//     [PARENT-id[:FIELD[-row label]]]
//     *
//     FIELD/index[-row label/row]:type[ display kind]=value and flag letters     one line for each cell
//     **                                                                         and the rest of the trailer
//
// The records of the children follow. Indexes, rows and types count only when the definitions are those of the
// writer; otherwise the names and labels do.

#include "returndata/zfsFormBase.h"

#include "formdefs/zfdFormDef.h"
#include "returndata/zfdFieldRef.h"
#include "returndata/zfsFieldChecks.h"
#include "returndata/zfsFormSetBase.h"
#include "returndata/zfsRecordIO.h"
#include "returndata/zfsTextIO.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view kNameSeparators = "-:";
constexpr zccStatus kTruncated = kStatusBadRecord;

// The part of a cell line before the "=".
struct CellAddress {
    zccNameKey name;
    // The name as the line spells it, where the key is still to be made of it.
    std::string_view nameText;
    uint16_t field = 0;
    std::string_view label;
    // The number of a label of digits alone.
    uint32_t labelNumber = 0;
    bool labelIsNumber = false;
    uint16_t row = 0;
    uint8_t type = kTypeNone;
    uint8_t attribute = 0;
};

// The start of a cell line up to the separator behind its field's number, "NAME/field" and one of "-:=", as the last
// line of a field had it: the lines of one field mostly begin alike. The bytes are one word, so that one load, one
// mask and one comparison tell a line that begins so; a start longer than a word is not kept (size 0).
struct LineLead {
    uint64_t word = 0;
    uint64_t mask = 0;
    uint8_t size = 0;
    uint8_t nameSize = 0;
    uint16_t field = 0;
};

// The end of a cell line's address from the ":" before its type up to the "=", ":type[ attribute]=", as the last line
// of a field had it, as one word in the same way; those bytes alone say the type and attribute. One not kept has a
// word that no masked load equals.
struct LineTail {
    uint64_t word = 1;
    uint64_t mask = 0;
    uint8_t size = 0;
    uint8_t type = kTypeNone;
    uint8_t attribute = 0;
};

constexpr LineTail kNoTail;

// The address that the next line of a table's field is expected to have, from the start of the line up to the "=": the
// last line's, with its label and its row, both plain digits, one higher, as the program writes the rows of a table
// one after the other. A line that begins so is the field's, in the row after the last one, and needs no walk.
struct NextAddress {
    static constexpr size_t kMostSize = 32;
    // The most digits of a label or a row kept, which leaves the label's number far from wrapping.
    static constexpr size_t kMostDigits = 8;

    std::array<char, kMostSize> bytes{};
    uint8_t size = 0; // 0 while none is expected
    // The label's digits are [labelStart, labelEnd); a "/" follows them, then the row's digits up to rowEnd.
    uint8_t labelStart = 0;
    uint8_t labelEnd = 0;
    uint8_t rowEnd = 0;
    uint8_t attribute = 0;
    // How many more times both last digits take one without a carry.
    uint8_t plainSteps = 0;
    uint32_t labelNumber = 0;

    // Adds one to the digits [start, end), with one more digit where all were nines; false when there is no room.
    bool AddOne(size_t start, uint8_t& end) {
        for (size_t at = end; at-- > start;) {
            if (bytes[at] != '9') {
                ++bytes[at];
                return true;
            }
            bytes[at] = '0';
        }
        if (size == kMostSize || end - start == kMostDigits)
            return false;
        std::memmove(&bytes[start + 1], &bytes[start], size - start);
        bytes[start] = '1';
        ++size;
        ++end;
        return true;
    }

    // From the address of this line to that of the next; none is expected when it does not fit. Mostly neither number
    // ends with a 9, and each takes one at its last digit, as many times as plainSteps says.
    [[gnu::always_inline]] void Advance() {
        ++labelNumber;
        if (plainSteps != 0) {
            --plainSteps;
            ++bytes[labelEnd - 1];
            ++bytes[rowEnd - 1];
            return;
        }
        Carry();
    }

    // Advance by the digits, for any last digits.
    [[gnu::noinline]] void Carry() {
        const uint8_t oldLabelEnd = labelEnd;
        if (!AddOne(labelStart, labelEnd)) {
            size = 0;
            return;
        }
        rowEnd = static_cast<uint8_t>(rowEnd + (labelEnd - oldLabelEnd));
        if (!AddOne(labelEnd + 1, rowEnd)) {
            size = 0;
            return;
        }
        CountPlainSteps();
    }

    void CountPlainSteps() {
        plainSteps = static_cast<uint8_t>('9' - std::max(bytes[labelEnd - 1], bytes[rowEnd - 1]));
    }

    // Whether the line begins with the address: a few words compared, the last of them where it ends.
    bool Begins(std::string_view line) const;
    bool BeginsAt(const char* text) const;
};

constexpr size_t kWordSize = sizeof(uint64_t);
static_assert(NextAddress::kMostSize <= 4 * kWordSize, "BeginsAt compares four words at most");
// The fields a form's lines are mostly of, for which room is made before the first line.
constexpr size_t kKnownFieldsReserved = 16;

uint64_t LoadWord(const char* at) {
    uint64_t word;
    std::memcpy(&word, at, kWordSize);
    return word;
}

[[gnu::always_inline]] inline bool NextAddress::Begins(std::string_view line) const {
    return line.size() >= size && BeginsAt(line.data());
}

// The same for bytes at `text` that hold at least `size`: the first word, those in between and the last, which may
// overlap the one before it, compared at once where the address takes two words, as mostly.
[[gnu::always_inline]] inline bool NextAddress::BeginsAt(const char* text) const {
    // An address of a label and a row is longer than a word.
    if (size == 0)
        return false;
    const auto differs = [&](size_t at) { return LoadWord(text + at) ^ LoadWord(&bytes[at]); };
    const uint64_t ends = differs(0) | differs(size - kWordSize);
    if (size <= 2 * kWordSize)
        return ends == 0;
    return (ends | differs(kWordSize) | (size > 3 * kWordSize ? differs(2 * kWordSize) : 0)) == 0;
}

// The characters that end the name of a cell line, and those that end its label.
template <char... Separators>
constexpr std::array<bool, 256> kEndsOf = [] {
    std::array<bool, 256> ends{};
    ((ends[static_cast<uint8_t>(Separators)] = true), ...);
    return ends;
}();

// The plain digits at `at`, before `end`, and their number, which wraps at 32 bits as TextToLong's does. Most numbers
// of a line have one digit or two, which are read without a loop.
[[gnu::always_inline]] inline const char* ReadDigits(const char* at, const char* end, uint32_t& number) {
    const auto digitAt = [](const char* place) { return static_cast<uint32_t>(static_cast<uint8_t>(*place) - '0'); };
    uint32_t value = 0;
    if (at == end || (value = digitAt(at)) > 9) {
        number = 0;
        return at;
    }
    uint32_t digit = 0;
    if (at + 1 == end || (digit = digitAt(at + 1)) > 9) {
        number = value;
        return at + 1;
    }
    value = value * 10 + digit;
    for (at += 2; at != end && (digit = digitAt(at)) <= 9; ++at)
        value = value * 10 + digit;
    number = value;
    return at;
}

// Whether the digits from `start` to `at` are as many as ReadNumberToken reads itself, one to nine, and one of the
// separators ends them.
template <char... Separators>
[[gnu::always_inline]] inline bool IsPlainNumber(const char* start, const char* at, const char* end) {
    constexpr ptrdiff_t kMostDigits = 9;
    return at != start && at - start <= kMostDigits && at != end && ((*at == Separators) || ...);
}

// What ReadCellAddress reads from an address in the shape the program writes, "NAME/field[-label/row]:type
// [ attribute]=", with plain numbers, but the key of the name; false for any other shape, which is left to the
// tokens. `value` is what follows the "=". The address is walked once; each step ends on a separator. A line that
// begins as `lead` says takes its name and field from it (`leadTaken`); `fieldEnd` is the separator behind the
// field's number. An address that ends as `tail` says takes its type and attribute from it; `typeStart` is the ":"
// before the type, or null.
bool ReadPlainCellAddress(std::string_view line, const LineLead* lead, const LineTail& tail, CellAddress& address,
                          std::string_view& value, bool& leadTaken, const char*& fieldEnd, const char*& typeStart) {
    const char* const begin = line.data();
    const char* const end = begin + line.size();
    constexpr auto kMostToken = static_cast<ptrdiff_t>(zfsLineTokens::kMaxTokenLength);
    uint32_t number = 0;
    const char* at = begin;
    leadTaken = lead && lead->size != 0 && line.size() >= kWordSize && (LoadWord(begin) & lead->mask) == lead->word;
    if (leadTaken) {
        address.nameText = std::string_view(begin, lead->nameSize);
        address.field = lead->field;
        at = begin + lead->size - 1;
    } else {
        while (at != end && !kEndsOf<'-', '=', '/', ':'>[static_cast<uint8_t>(*at)])
            ++at;
        if (at == end || *at != '/' || at - begin > kMostToken)
            return false;
        address.nameText = std::string_view(begin, static_cast<size_t>(at - begin));
        const char* const digits = ++at;
        at = ReadDigits(at, end, number);
        if (!IsPlainNumber<'-', ':', '='>(digits, at, end))
            return false;
        address.field = static_cast<uint16_t>(number);
    }
    fieldEnd = at;
    if (*at == '-') {
        // A label of digits alone, as the program writes them, has its number read on the way.
        const char* const label = ++at;
        at = ReadDigits(at, end, number);
        const char* const digitsEnd = at;
        while (at != end && !kEndsOf<'=', '/', ':'>[static_cast<uint8_t>(*at)])
            ++at;
        if (at == end || at - label > kMostToken)
            return false;
        address.label = std::string_view(label, static_cast<size_t>(at - label));
        address.labelNumber = number;
        address.labelIsNumber = digitsEnd != label && digitsEnd == at;
        if (*at == '/') {
            const char* const digits = ++at;
            at = ReadDigits(at, end, number);
            if (!IsPlainNumber<':', '='>(digits, at, end))
                return false;
            address.row = static_cast<uint16_t>(number);
        }
    }
    typeStart = nullptr;
    if (*at == ':' && end - at >= static_cast<ptrdiff_t>(kWordSize) && (LoadWord(at) & tail.mask) == tail.word) {
        address.type = tail.type;
        address.attribute = tail.attribute;
        at += tail.size - 1;
    } else if (*at == ':') {
        typeStart = at;
        const char* digits = ++at;
        at = ReadDigits(at, end, number);
        if (!IsPlainNumber<' ', '='>(digits, at, end))
            return false;
        address.type = static_cast<uint8_t>(number);
        if (*at == ' ') {
            digits = ++at;
            at = ReadDigits(at, end, number);
            if (!IsPlainNumber<'='>(digits, at, end))
                return false;
            address.attribute = static_cast<uint8_t>(number);
        }
    }
    if (*at != '=')
        return false;
    value = std::string_view(at + 1, static_cast<size_t>(end - at - 1));
    return true;
}

// The lead of a line whose name and field were read, from its start up to `fieldEnd`; of size 0 when it is longer
// than a word, or the line too short to be loaded as one.
LineLead LeadOf(std::string_view line, std::string_view nameText, uint16_t field, const char* fieldEnd) {
    LineLead lead;
    const auto size = static_cast<size_t>(fieldEnd - line.data()) + 1;
    if (std::endian::native != std::endian::little || nameText.empty() || size > kWordSize || line.size() < kWordSize)
        return lead;
    lead.mask = size == kWordSize ? ~uint64_t{0} : (uint64_t{1} << (8 * size)) - 1;
    lead.word = LoadWord(line.data()) & lead.mask;
    lead.size = static_cast<uint8_t>(size);
    lead.nameSize = static_cast<uint8_t>(nameText.size());
    lead.field = field;
    return lead;
}

// The tail of a line read plain, from the ":" at `typeStart` up to the "=" before `value`; none is kept when it is
// longer than a word, or the line too short behind the ":" to be loaded as one.
LineTail TailOf(const char* typeStart, std::string_view line, std::string_view value, const CellAddress& address) {
    LineTail tail;
    const auto size = static_cast<size_t>(value.data() - typeStart);
    if (std::endian::native != std::endian::little || size > kWordSize ||
        static_cast<size_t>(line.data() + line.size() - typeStart) < kWordSize)
        return tail;
    tail.mask = size == kWordSize ? ~uint64_t{0} : (uint64_t{1} << (8 * size)) - 1;
    tail.word = LoadWord(typeStart) & tail.mask;
    tail.size = static_cast<uint8_t>(size);
    tail.type = address.type;
    tail.attribute = address.attribute;
    return tail;
}

// RowOfLabel of a label that is not empty; of one of plain digits, as the program writes, from the number the walk
// read, which is what TextToLong gives for it.
uint16_t RowOfReadLabel(uint8_t firstLabel, const CellAddress& address) {
    if (address.labelIsNumber && firstLabel >= '0' && firstLabel <= '9')
        return static_cast<uint16_t>(address.labelNumber + 1 - (firstLabel - '0'));
    return zfsFormBase::RowOfLabel(firstLabel, address.label);
}

CellAddress ReadCellAddress(zccStatus& status, zfsLineTokens& tokens) {
    CellAddress address;
    address.name = zccNameKey(tokens.ReadToken<'-', '=', '/', ':'>(status));
    if (tokens.Separator() == '/')
        address.field = static_cast<uint16_t>(tokens.ReadNumberToken<'-', ':', '='>(status));
    if (tokens.Separator() == '-') {
        address.label = tokens.ReadToken<'=', '/', ':'>(status);
        if (tokens.Separator() == '/')
            address.row = static_cast<uint16_t>(tokens.ReadNumberToken<':', '='>(status));
    }
    if (tokens.Separator() == ':') {
        address.type = static_cast<uint8_t>(tokens.ReadNumberToken<' ', '='>(status));
        if (tokens.Separator() == ' ')
            address.attribute = static_cast<uint8_t>(tokens.ReadNumberToken<'='>(status));
    }
    FailIf(status, tokens.Separator() != '=', kStatusBadRecord);
    return address;
}

// The digits of a number at `at`, two at a time; answers where they end.
char* PutDigits(char* at, uint16_t number) {
    constexpr std::string_view kPairs =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    const size_t count = number < 10 ? 1 : number < 100 ? 2 : number < 1000 ? 3 : number < 10000 ? 4 : 5;
    char* digit = at + count;
    for (; number >= 10; number = static_cast<uint16_t>(number / 100)) {
        const size_t pair = 2 * size_t{static_cast<uint16_t>(number % 100)};
        *--digit = kPairs[pair + 1];
        *--digit = kPairs[pair];
    }
    if (digit != at)
        *--digit = static_cast<char>('0' + number);
    return at + count;
}

// The most that the numbers and marks of a cell line take beside its name and label: four numbers of five digits
// and six marks.
constexpr size_t kMostAddressMarks = 4 * 5 + 6;

} // namespace

zccStatus FormatFormReference(const zfsFormBase& form, uint16_t field, uint16_t row, zccString& text, bool withLabel) {
    text = form.GetNameKey().ToText() + '-' + std::to_string(form.GetFormId());
    if (field == 0)
        return kStatusOk;
    zccNameKey fieldName;
    zccStatus status = form.GetFieldName(field, fieldName);
    text += ':' + fieldName.ToText();
    if (row != 0 && withLabel) {
        zccString label;
        KeepFirstFailure(status, form.GetRowLabel(field, row, label));
        text += '-' + label.ToStdString();
    }
    return status;
}

bool zfsFormBase::HasTextToWrite(zccStatus& status, uint16_t kindClass) {
    if (status != kStatusOk || GetKindClass() != kindClass)
        return false;
    if (GetChildCount() > 0)
        return true;
    const zfsDefinitionLock definitionLock(status, *this);
    const zfsCellLock cellLock(status, *this);
    return HasCellToWrite(status) || HasHigherCopy();
}

bool zfsFormBase::HasCellToWrite(zccStatus& status) {
    zfdFieldRef cell;
    RewindCells();
    return NextFieldReference(status, cell);
}

// An empty copy is needed to keep the numbers of those behind it.
bool zfsFormBase::HasHigherCopy() const {
    const zfsFormSetBase* formSet = GetFormSet();
    for (size_t i = 0; formSet && GetCopyNumber() > 0 && i < formSet->FormCount(); ++i) {
        const zfsFormBase& other = *formSet->FormAt(i);
        if (other.GetNameKey() == GetNameKey() && other.GetParentForm() == GetParentForm() &&
            other.GetCopyNumber() > GetCopyNumber())
            return true;
    }
    return false;
}

zccStatus zfsFormBase::WriteFormText(zccStream& stream, uint16_t kindClass) {
    zccStatus status = kStatusOk;
    const zfsDefinitionLock lock(status, *this);
    const bool written = HasTextToWrite(status, kindClass);
    SetIteratorMark(written);
    if (!written)
        return status;

    if (status == kStatusOk)
        status = WriteFormLines(stream);
    if (status == kStatusOk)
        status = WriteCellLines(stream);
    if (status == kStatusOk)
        status = WriteText(stream);
    for (size_t i = 0; i < GetChildCount() && status == kStatusOk; ++i)
        status = GetChildAt(i)->WriteFormText(stream, GetKindClass());
    return status;
}

zccStatus zfsFormBase::WriteFormLines(zccStream& stream) const {
    zccStatus status = kStatusOk;
    const std::string separator = LoadSeparator(status);
    if (status != kStatusOk)
        return status;
    // The separator and the form's own line, as FormatFormReference makes it with the copy number behind, go
    // straight into the stream's buffer.
    char name[zccNameKey::kSize + 1];
    GetNameKey().ToText(name);
    const std::string_view nameText = name;
    constexpr size_t kMostNumbers = 10 + 5 + 4;
    zccString line;
    if (char* const room = stream.PutRoom(separator.size() + nameText.size() + kMostNumbers)) {
        char* at = std::copy(separator.begin(), separator.end(), room);
        *at++ = '\n';
        at = std::copy(nameText.begin(), nameText.end(), at);
        *at++ = '-';
        at = std::to_chars(at, at + 10, GetFormId()).ptr;
        if (GetCopyNumber() != 0) {
            *at++ = ':';
            at = std::to_chars(at, at + 5, GetCopyNumber()).ptr;
        }
        *at++ = '\n';
        stream.TakeRoom(static_cast<size_t>(at - room));
    } else {
        status = FormatFormReference(*this, 0, 0, line, false);
        if (GetCopyNumber() != 0)
            line += ':' + std::to_string(GetCopyNumber());
        WriteTextLine(status, stream, separator);
        WriteTextLine(status, stream, line);
    }
    if (const zfsFormBase* parent = GetParentForm()) {
        KeepFirstFailure(status, FormatFormReference(*parent, GetParentField(), GetParentRow(), line, true));
        WriteTextLine(status, stream, line);
    }
    WriteTextLine(status, stream, kEndOfHeadLine);
    return status;
}

zccStatus zfsFormBase::AppendCellLine(std::string& line, std::string_view name, uint16_t field, std::string_view label,
                                      uint16_t row, uint8_t type, uint8_t attribute, const zfsValueCell& value,
                                      uint16_t flags) {
    AppendCellAddress(line, name, field, label, row, type, attribute);
    return AppendCellValue(line, value, flags);
}

zccStatus zfsFormBase::AppendCellValue(std::string& line, const zfsValueCell& value, uint16_t flags) {
    return zfdFieldRef::AppendValueText(line, value, flags);
}

void zfsFormBase::AppendCellAddress(std::string& line, std::string_view name, uint16_t field, std::string_view label,
                                    uint16_t row, uint8_t type, uint8_t attribute) {
    // The address is made on the stack and appended at once; only a name and label too long for it take the heap.
    const size_t most = name.size() + label.size() + kMostAddressMarks;
    std::array<char, 256> onStack;
    std::string onHeap;
    if (most > onStack.size())
        onHeap.resize(most);
    char* const begin = most > onStack.size() ? onHeap.data() : onStack.data();
    char* at = std::copy(name.begin(), name.end(), begin);
    *at++ = '/';
    at = PutDigits(at, field);
    if (row != 0) {
        *at++ = '-';
        at = std::copy(label.begin(), label.end(), at);
        *at++ = '/';
        at = PutDigits(at, row);
    }
    *at++ = ':';
    at = PutDigits(at, type);
    if (attribute != 0) {
        *at++ = ' ';
        at = PutDigits(at, attribute);
    }
    *at++ = '=';
    line.append(begin, static_cast<size_t>(at - begin));
}

zccStatus zfsFormBase::WriteCellLines(zccStream& stream) {
    zccStatus status = kStatusOk;
    const zfsCellLock lock(status, *this);
    zfdFieldRef cell;
    std::string line;
    for (RewindCells(); status == kStatusOk && NextFieldReference(status, cell);) {
        if (cell.GetFieldIndex() == 0)
            cell.SetFieldIndex(FindFieldByName(status, cell.GetNameKey()));
        if (cell.GetRowIndex() == 0 && !cell.GetText().IsEmpty())
            cell.SetRowIndex(GetRowOfLabel(status, cell.GetFieldIndex(), cell.GetText()));
        const uint8_t type =
            cell.HasValue() ? cell.GetValueCell().GetType() : GetFieldType(status, cell.GetFieldIndex());
        line.clear();
        KeepFirstFailure(status, AppendCellLine(line, cell.GetNameKey().ToText(), cell.GetFieldIndex(),
                                                cell.GetText().View(), cell.GetRowIndex(), type, cell.GetAttribute(),
                                                cell.GetValueCell(), cell.GetFlags()));
        WriteTextLine(status, stream, line);
    }
    return status;
}

zccStatus zfsFormBase::WriteText(zccStream& stream) {
    zccStatus status = kStatusOk;
    WriteTextLine(status, stream, LoadSeparator(status));
    return status;
}

zccStatus zfsFormBase::ReadText(zccStream& stream) {
    zccStatus status = kStatusOk;
    SkipToSeparator(status, stream, kTruncated);
    return status;
}

zccStatus zfsFormBase::ReadFormText(zccStream& stream, zfsFormSetBase& formSet, int textVersion, bool skipCalculated) {
    StoredIdentity identity;
    zccStatus status = ReadFormLine(stream, identity);
    if (status == kStatusOk)
        status = ReadParentLine(stream, identity);
    if (status == kStatusOk)
        status = TakeStoredPlace(formSet, identity);

    if (status == kStatusFormDefNotFound || status == kStatusOtherProgramVersion) {
        zccStatus skipped = kStatusOk;
        SkipToSeparator(skipped, stream, kTruncated);
        if (skipped == kStatusOk && formSet.HasRecentTextLayout())
            skipped = zfsFormBase::ReadText(stream);
        return skipped != kStatusOk ? skipped : status;
    }
    if (status == kStatusOk)
        status = ReadCellLines(stream, formSet, textVersion, skipCalculated && formSet.RecalculatesAfterLoad());
    return status == kStatusOk && formSet.HasRecentTextLayout() ? ReadText(stream) : status;
}

zccStatus zfsFormBase::ReadFormLine(zccStream& stream, StoredIdentity& identity) {
    zccStatus status = kStatusOk;
    const std::string line = ReadTextLine(status, stream, kTruncated);
    FailIf(status, line == LoadSeparator(status), kStatusEndOfForms);

    zfsLineTokens tokens(line);
    identity.name = zccNameKey(tokens.ReadToken(status, kNameSeparators));
    if (tokens.Separator() == '-')
        identity.formId = tokens.ReadNumberToken(status, ":");
    if (tokens.Separator() == ':')
        identity.copyNumber = static_cast<uint16_t>(tokens.ReadNumberToken(status, kNameSeparators));
    FailIf(status, tokens.Separator() != '\0', kStatusBadRecord);
    return status;
}

zccStatus zfsFormBase::ReadParentLine(zccStream& stream, StoredIdentity& identity) {
    zccStatus status = kStatusOk;
    const std::string line = ReadTextLine(status, stream, kTruncated);
    if (line == kEndOfHeadLine)
        return status;

    zfsLineTokens tokens(line);
    identity.parentName = zccNameKey(tokens.ReadToken(status, kNameSeparators));
    if (tokens.Separator() == '-')
        identity.parentId = tokens.ReadNumberToken(status, kNameSeparators);
    if (tokens.Separator() == ':') {
        identity.parentField = zccNameKey(tokens.ReadToken(status, kNameSeparators));
        if (tokens.Separator() == '-')
            identity.parentRowLabel = tokens.Rest();
    }
    const std::string next = ReadTextLine(status, stream, kTruncated);
    FailIf(status, next != kEndOfHeadLine, kStatusBadRecord);
    return status;
}

// What the definitions say of a field name; kept for the names met, as a form has few fields and many rows.
struct zfsFormBase::KnownField {
    zccNameKey name;
    std::string spelling; // of the name in the last line that was found to be of this field
    LineLead lead;        // of that line
    LineTail tail;        // of the last line of the field read plain that did not end as the one before
    uint16_t field = 0;
    uint8_t type = kTypeNone;
    // Whether a value of the type is held out of every heap as it is read (StoreCellLine's holdsText).
    bool holdsText = false;
    // Whether a line of the type's plain shape holds a number, and the number's decimals.
    bool holdsNumber = false;
    uint16_t scale = 0;
    zccStatus status = kStatusOk;
    // The first row label of the field's table, looked up when the first line of the field with a label is met.
    bool rowsKnown = false;
    std::optional<uint8_t> firstRowLabel;
    zccStatus rowStatus = kStatusOk;
    // RowOfLabel of a label of digits is its number and this, for a first label of digits.
    uint32_t rowOfLabelZero = 0;
    // The address of the field's next line, where its rows are numbered.
    NextAddress next;
    // The address of the line of the lowest row of the field that was read in full: where the field mostly begins in
    // the next form of the definition, whose lines take next from it.
    NextAddress first;
    // The field whose line followed the last line of this one that was read in full, by its place among the known
    // fields; none at first, when the one after it is expected.
    uint32_t followedBy = kNoField;
    static constexpr uint32_t kNoField = UINT32_MAX;
    // The field expected after this one in a run of expected lines, which no line of the run changes; settled at the
    // start of each run, as the known fields may have grown since the last.
    KnownField* runNext = nullptr;
};

// The type of a field, as GetFieldType gives it for its number.
struct zfsFormBase::FieldTypeOf {
    uint16_t field = 0;
    uint8_t type = kTypeNone;
    bool known = false;
    // Whether the field lies in a table, looked up when the first line of the field with a row is met.
    std::optional<bool> hasRows;
    zccStatus status = kStatusOk;
};

// What stays the same from one cell line of a form to the next, and the reference that each line is read into in
// turn and handed to the store.
// All of it is kept for the next forms of the definition (zfsFormSetBase::KeptFieldFacts): the reference is read into
// afresh by every line, what the text says of the lines (its version, whether the writer's definitions are ours) each
// form sets again, and the fields found are dropped where that differs.
struct zfsFormBase::CellLineReading {
    int textVersion = 0;
    bool trusted = false;
    // Whether runs of lines are taken from the stream's buffer at once (ReadExpectedLines): not in the format that
    // spells the flags out, nor with a separator that a line of an expected address could be.
    bool takesRuns = false;
    std::vector<KnownField> fields;
    size_t lastFound = 0;
    zfdFieldRef cell;
    // With the writer's definitions, the types of the field numbers met, each in the place of its number.
    std::array<FieldTypeOf, 16> typesOf{};

    // The place of the field whose line is expected next: the lines of a table go row by row, so mostly the field
    // that followed the last one found before, or else the one after it; 0 while none is known.
    size_t Expected() const {
        if (fields.empty())
            return 0;
        const uint32_t followedBy = fields[lastFound].followedBy;
        return followedBy != KnownField::kNoField ? followedBy : lastFound + 1 < fields.size() ? lastFound + 1 : 0;
    }
};

zccStatus zfsFormBase::ReadCellLines(zccStream& stream, zfsFormSetBase& formSet, int textVersion, bool skipCalculated) {
    zccStatus status = kStatusOk;
    const zfsDefinitionLock definitionLock(status, *this);
    const zfsCellLock cellLock(status, *this);
    const std::string separator = LoadSeparator(status);
    const zfsFieldCheckScope checks;
    // What the forms of the definition read before found of its fields, or a reading of this form's own.
    std::optional<CellLineReading> own;
    auto* kept = static_cast<CellLineReading*>(formSet.KeptFieldFacts(
        FieldFactsKey(), [] { return std::shared_ptr<void>(std::make_shared<CellLineReading>()); }));
    CellLineReading& reading = kept ? *kept : own.emplace();
    const bool trusted = GetFormSet()->GetChecksumMatched();
    if (reading.fields.empty() || reading.textVersion != textVersion || reading.trusted != trusted) {
        reading.fields.clear();
        reading.fields.reserve(kKnownFieldsReserved);
        reading.typesOf = {};
        reading.lastFound = 0;
    }
    // Each field is expected to begin where it began in the form before.
    for (KnownField& known : reading.fields)
        known.next = known.first;
    reading.textVersion = textVersion;
    reading.trusted = trusted;
    reading.takesRuns = textVersion != zfdFieldRef::kSpelledOutFormat && separator.size() < kWordSize;
    std::string spill;
    for (;;) {
        if (status == kStatusOk && reading.takesRuns && (status = ReadExpectedLines(stream, reading)) != kStatusOk)
            return status;
        const std::string_view line = ReadTextLineView(status, stream, kTruncated, spill);
        if (status != kStatusOk || line == separator)
            return status;
        if (skipCalculated && zfdFieldRef::IsMarkedName(textVersion, line))
            continue;
        zccNameKey fieldName;
        status = ReadCellLine(line, reading, fieldName);
        if (status == kStatusNameNotFound) {
            GetFormSet()->RecordLoadError(status, fieldName);
            status = kStatusOk;
        }
    }
}

// The field of the name and its type, as FindFieldByName and GetFieldType give them.
zfsFormBase::KnownField& zfsFormBase::FindReadField(CellLineReading& reading, const zccNameKey& name) const {
    auto& fields = reading.fields;
    // The lines of a table go row by row, so the field after the last one found is tried first.
    for (size_t tried = 0, at = reading.lastFound + 1; tried < fields.size(); ++tried, ++at) {
        if (at >= fields.size())
            at = 0;
        if (fields[at].name == name) {
            reading.lastFound = at;
            return fields[at];
        }
    }
    KnownField& known = fields.emplace_back();
    known.name = name;
    known.field = FindFieldByName(known.status, name);
    known.type = GetFieldType(known.status, known.field);
    known.holdsText = known.type == kTypeText || IsDateType(known.type);
    known.holdsNumber = IsNumberType(known.type);
    known.scale = GetValueTypeScale(known.type);
    reading.lastFound = fields.size() - 1;
    return known;
}

namespace {

// The address of a line of a table's field that was read plain, with a label of digits and a row; none where it is
// too long to be kept.
void TakeLineAddress(NextAddress& next, std::string_view line, std::string_view value, const CellAddress& address) {
    next.size = 0;
    const auto size = static_cast<size_t>(value.data() - line.data());
    const auto labelStart = static_cast<size_t>(address.label.data() - line.data());
    const size_t labelEnd = labelStart + address.label.size();
    if (size < kWordSize || size > NextAddress::kMostSize || address.label.size() > NextAddress::kMostDigits ||
        labelEnd >= size || line[labelEnd] != '/')
        return;
    size_t rowEnd = labelEnd + 1;
    while (rowEnd < size && line[rowEnd] >= '0' && line[rowEnd] <= '9')
        ++rowEnd;
    if (rowEnd - labelEnd - 1 > NextAddress::kMostDigits)
        return;
    std::memcpy(next.bytes.data(), line.data(), size);
    next.size = static_cast<uint8_t>(size);
    next.labelStart = static_cast<uint8_t>(labelStart);
    next.labelEnd = static_cast<uint8_t>(labelEnd);
    next.rowEnd = static_cast<uint8_t>(rowEnd);
    next.attribute = address.attribute;
    next.labelNumber = address.labelNumber;
    next.CountPlainSteps();
}

// The address expected after such a line, in the row after it.
void ExpectNextAddress(NextAddress& next, std::string_view line, std::string_view value, const CellAddress& address) {
    TakeLineAddress(next, line, value, address);
    if (next.size != 0)
        next.Advance();
}

} // namespace

// The lines that follow in the stream's buffer, as long as each is the line that the field expected has next (its
// address as NextAddress makes it), with a value of a plain shape and a byte behind its
// line end: each means what ReadCellLine finds in it, and ReadCellLines would take it as a view of the buffer, compare
// it with the separator, which it cannot be, and see no marked flags in it, which the plain shapes have none of. The
// lines are read where they lie and taken from the stream at once, up to the first that is not so, or up to and
// including one whose store fails otherwise than for a name without a place in the form, whose status is answered.
zccStatus zfsFormBase::ReadExpectedLines(zccStream& stream, CellLineReading& reading) {
    const std::string_view buffered = stream.PeekBuffered();
    // A buffer that ends with a line end ends every line that it begins, which the reads of the values count on.
    if (buffered.empty() || (buffered.back() != '\n' && buffered.back() != '\r') || reading.fields.empty())
        return kStatusOk;
    const char* const begin = buffered.data();
    // A CR LF at the buffer's end is one line end, which the last line of a run must end before, with a byte behind it,
    // as the stream takes lines: the run ends at its CR, as at a buffer that ends with that CR.
    const bool endsInPair = buffered.size() >= 2 && stream.LineEndLength(begin + buffered.size() - 2) == 2;
    const char* const end = begin + buffered.size() - (endsInPair ? 1 : 0);
    const char* at = begin;
    // The known fields stay as they are for the whole run, which no line adds to, and so does the field that each is
    // followed by: it is looked up once for the run.
    KnownField* const fields = reading.fields.data();
    const size_t count = reading.fields.size();
    for (size_t place = 0; place < count; ++place) {
        const uint32_t followedBy = fields[place].followedBy;
        fields[place].runNext = &fields[followedBy != KnownField::kNoField ? followedBy
                                        : place + 1 < count                ? place + 1
                                                                           : 0];
    }
    KnownField* last = &fields[reading.lastFound];
    zfdFieldRef& cell = reading.cell;
    // No line of a run has a label kept with it, nor does the store give the reference one.
    if (!cell.GetText().IsEmpty())
        cell.SetText(std::string_view());
    zccStatus status = kStatusOk;
    for (;;) {
        KnownField& known = *last->runNext;
        NextAddress& expected = known.next;
        if (static_cast<size_t>(end - at) < expected.size || !expected.BeginsAt(at))
            break;
        const auto row = static_cast<uint16_t>(expected.labelNumber + known.rowOfLabelZero);
        if (row > zfdLineRecord::kUnlimitedRows)
            break;
        // What StoreCellLine does with the line, with the value's shape and the line's end read in one pass; the value
        // holds no text, as the store of each line ends by letting it go.
        cell.SetNameKey(known.name);
        cell.SetFieldIndex(known.field);
        cell.SetRowIndex(row);
        cell.SetAttribute(expected.attribute);
        cell.SetFlags(0);
        // ParsePlainLine, by what the field's type says of its values.
        std::string_view held;
        const char* const value = at + expected.size;
        const char* const lineEnd = known.holdsText     ? cell.ParsePlainHeldLine(value, end, known.type, held)
                                    : known.holdsNumber ? cell.ParsePlainNumberLine(value, end, known.type, known.scale)
                                                        : nullptr;
        if (!lineEnd)
            break;
        last = &known;
        expected.Advance();
        at = lineEnd + stream.LineEndLength(lineEnd);
        status = StoreReadReference(cell, true, known.holdsText ? &held : nullptr);
        cell.ClearValue();
        if (status == kStatusNameNotFound) {
            GetFormSet()->RecordLoadError(status, known.name);
            status = kStatusOk;
        } else if (status != kStatusOk) {
            break;
        }
    }
    reading.lastFound = static_cast<size_t>(last - fields);
    if (at != begin)
        stream.TakeBufferedLines(static_cast<size_t>(at - begin));
    return status;
}

// kStatusNameNotFound for a line that is well-formed but has no place in the form.
zccStatus zfsFormBase::ReadCellLine(std::string_view line, CellLineReading& reading, zccNameKey& fieldName) {
    // The lines of a table go row by row: the field expected mostly follows, in the row after its last. Such a line
    // means what ReadCellLineInFull finds in it, which its field's last line has told.
    auto& fields = reading.fields;
    const size_t next = reading.Expected();
    if (next < fields.size()) {
        KnownField& known = fields[next];
        NextAddress& expected = known.next;
        if (expected.Begins(line)) {
            const auto row = static_cast<uint16_t>(expected.labelNumber + known.rowOfLabelZero);
            if (row <= zfdLineRecord::kUnlimitedRows) {
                reading.lastFound = next;
                const std::string_view value = line.substr(expected.size);
                const uint8_t attribute = expected.attribute;
                expected.Advance();
                const zccStatus status = StoreCellLine(reading, known.name, known.field, {}, true, row, attribute,
                                                       known.type, known.type, value);
                if (status == kStatusNameNotFound)
                    fieldName = known.name;
                return status;
            }
        }
    }
    return ReadCellLineInFull(line, reading, fieldName);
}

zccStatus zfsFormBase::ReadCellLineInFull(std::string_view line, CellLineReading& reading, zccNameKey& fieldName) {
    CellAddress address;
    const zccStatus status = [&] {
        zccStatus status = kStatusOk;
        auto& fields = reading.fields;
        // The lines of a table go row by row: the field expected mostly follows, spelled as before.
        const size_t next = reading.Expected();
        const size_t before = fields.empty() ? SIZE_MAX : reading.lastFound;
        KnownField* const expected = next < fields.size() ? &fields[next] : nullptr;
        std::string_view value;
        bool leadTaken = false;
        const char* fieldEnd = nullptr;
        const char* typeStart = nullptr;
        const bool plain = ReadPlainCellAddress(line, expected ? &expected->lead : nullptr,
                                                expected ? std::as_const(expected->tail) : kNoTail, address, value,
                                                leadTaken, fieldEnd, typeStart);
        if (!plain) {
            // The tokens read the line afresh, whatever the walk had taken from its start.
            leadTaken = false;
            zfsLineTokens tokens(line);
            address = ReadCellAddress(status, tokens);
            value = tokens.Rest();
        }
        const bool trusted = reading.trusted;
        const bool byName = !trusted || address.field == 0;
        KnownField* known = nullptr;
        if (byName && leadTaken) {
            reading.lastFound = next;
            known = expected;
            address.name = known->name;
        } else if (byName && !address.nameText.empty() && expected && expected->spelling == address.nameText) {
            reading.lastFound = next;
            known = expected;
            address.name = known->name;
            known->lead = LeadOf(line, address.nameText, address.field, fieldEnd);
        } else if (!address.nameText.empty()) {
            address.name = zccNameKey(address.nameText);
        }
        // Nothing below changes a status that is set, nor is anything stored then.
        if (status != kStatusOk)
            return status;

        uint8_t fieldType = kTypeNone;
        FieldTypeOf* numbered = nullptr;
        if (byName) {
            if (!known) {
                known = &FindReadField(reading, address.name);
                known->spelling = address.nameText;
                known->lead = plain ? LeadOf(line, address.nameText, address.field, fieldEnd) : LineLead();
            }
            if (plain && typeStart)
                known->tail = TailOf(typeStart, line, value, address);
            address.field = known->field;
            fieldType = known->type;
            status = known->status;
            if (before < fields.size())
                fields[before].followedBy = static_cast<uint32_t>(reading.lastFound);
        } else {
            // GetFieldType, kept for the fields met, whose numbers the writer gave.
            FieldTypeOf& typeOf = reading.typesOf[address.field % std::size(reading.typesOf)];
            if (!typeOf.known || typeOf.field != address.field) {
                typeOf.status = kStatusOk;
                typeOf.hasRows.reset();
                typeOf.type = GetFieldType(typeOf.status, address.field);
                typeOf.field = address.field;
                typeOf.known = true;
            }
            fieldType = typeOf.type;
            status = typeOf.status;
            numbered = &typeOf;
        }
        const bool rowOfLabel = !trusted || address.row == 0;
        if (rowOfLabel && address.label.empty()) {
            address.row = 0;
        } else if (rowOfLabel && known) {
            // GetRowOfLabel, with what the field's table says looked up once.
            if (status == kStatusOk && !known->rowsKnown) {
                known->firstRowLabel = GetFirstRowLabel(known->rowStatus, known->field);
                known->rowsKnown = true;
                if (known->firstRowLabel)
                    known->rowOfLabelZero = 1U - (*known->firstRowLabel - uint32_t{'0'});
            }
            if (status == kStatusOk)
                status = known->rowStatus;
            address.row =
                status == kStatusOk && known->firstRowLabel ? RowOfReadLabel(*known->firstRowLabel, address) : 0;
        } else if (rowOfLabel) {
            address.row = GetRowOfLabel(status, address.field, address.label);
        }
        FailIf(status, address.row > zfdLineRecord::kUnlimitedRows, kStatusNameNotFound);
        // A row of a field that lies in no table is damage: the value has no place, least of all the field's own.
        if (status == kStatusOk && (!address.label.empty() || address.row != 0)) {
            bool hasRows = true;
            if (known) {
                if (!known->rowsKnown) {
                    known->firstRowLabel = GetFirstRowLabel(known->rowStatus, known->field);
                    known->rowsKnown = true;
                    if (known->firstRowLabel)
                        known->rowOfLabelZero = 1U - (*known->firstRowLabel - uint32_t{'0'});
                }
                status = known->rowStatus;
                hasRows = known->firstRowLabel.has_value();
            } else if (numbered) {
                if (!numbered->hasRows)
                    numbered->hasRows = GetFirstRowLabel(status, address.field).has_value();
                hasRows = *numbered->hasRows;
            }
            FailIf(status, !hasRows, kStatusNameNotFound);
        }
        if (status != kStatusOk)
            return status;
        // Where the label gives the row by its number, the field's next line is known before it is read.
        if (!trusted && plain && address.labelIsNumber && known->firstRowLabel && *known->firstRowLabel >= '0' &&
            *known->firstRowLabel <= '9') {
            ExpectNextAddress(known->next, line, value, address);
            if (known->first.size == 0 || address.labelNumber <= known->first.labelNumber)
                TakeLineAddress(known->first, line, value, address);
        }

        const uint8_t type = trusted && address.type != kTypeNone ? address.type : fieldType;
        return StoreCellLine(reading, address.name, address.field, address.label, rowOfLabel, address.row,
                             address.attribute, type, fieldType, value);
    }();
    if (status == kStatusNameNotFound)
        fieldName = address.name;
    return status;
}

// The reference is the reading's, read into line by line; the label is wanted only where the row is to be found from
// it when the cell is stored.
[[gnu::always_inline]] inline zccStatus zfsFormBase::StoreCellLine(CellLineReading& reading, const zccNameKey& name,
                                                                   uint16_t field, std::string_view label,
                                                                   bool rowOfLabel, uint16_t row, uint8_t attribute,
                                                                   uint8_t type, uint8_t fieldType,
                                                                   std::string_view value) {
    zfdFieldRef& cell = reading.cell;
    cell.SetNameKey(name);
    cell.SetFieldIndex(field);
    if (!rowOfLabel)
        cell.SetText(label);
    else if (!cell.GetText().IsEmpty())
        cell.SetText(std::string_view());
    cell.SetRowIndex(row);
    cell.SetAttribute(attribute);
    cell.SetFlags(0);
    // A text is stored once, in the form's heap, when it is of the field's own type, which nothing converts.
    const bool holdsText = type == fieldType && (type == kTypeText || IsDateType(type));
    std::string_view held;
    zccStatus status = holdsText ? cell.ParseValueHeld(value, type, reading.textVersion, held)
                                 : cell.ParseValue(value, type, reading.textVersion);
    if (status == kStatusTagMismatch || status == kStatusOverflow)
        status = kStatusNameNotFound;
    else if (status == kStatusOk)
        status = StoreReadReference(cell, rowOfLabel, holdsText ? &held : nullptr);
    // What the store left of the value goes with the line, as it would with a reference of the line's own.
    cell.ClearValue();
    return status;
}
