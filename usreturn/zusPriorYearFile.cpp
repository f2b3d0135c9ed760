// Reading the prior-year data file into the tables; its layout is at the head of zusPriorYearTransfer.h.

#include "formdefs/zfdProductFiles.h"
#include "usreturn/zusPriorYearTransfer.h"

#include <algorithm>
#include <bit>
#include <cstring>

using namespace usreturn;

namespace {

// The file's bytes, read front to back. Every read that passes the end fails, and so do all after it.
class PriorYearReader {
public:
    explicit PriorYearReader(ByteSpan bytes) : m_bytes(bytes) {}

    // The bytes passed over are checked like any read, so a gap that runs past the end fails here
    // and not at the next value.
    bool Skip(size_t count) { return Take(count) != nullptr; }
    const uint8_t* Take(size_t count) {
        // Comparing with the bytes that remain, not with m_at + count, keeps a huge count from
        // wrapping round. The subtraction cannot wrap either, since m_at moves only after this
        // test has passed and so never exceeds the size.
        if (m_failed || m_bytes.size() - m_at < count) {
            // The failure sticks: a later, smaller read that would still fit is refused too, so a
            // caller may chain reads with || and test once.
            m_failed = true;
            return nullptr;
        }
        const uint8_t* at = m_bytes.data() + m_at;
        m_at += count;
        return at;
    }
    // On failure the word keeps its old value. The low byte comes first: 34 12 reads as 0x1234.
    bool Word(uint16_t& word) {
        const uint8_t* at = Take(2);
        if (at)
            word = static_cast<uint16_t>(at[0] | at[1] << 8);
        return at != nullptr;
    }
    bool Words(uint16_t* words, size_t count) {
        const uint8_t* at = Take(2 * count);
        for (size_t i = 0; at && i < count; ++i)
            words[i] = static_cast<uint16_t>(at[2 * i] | at[2 * i + 1] << 8);
        return at != nullptr;
    }
    // Each byte is widened to unsigned before its shift, because a top byte of 0x80 or more would
    // not fit a signed int shifted by 24. The final cast brings back negative amounts.
    bool Longs(int32_t* longs, size_t count) {
        const uint8_t* at = Take(4 * count);
        for (size_t i = 0; at && i < count; ++i)
            longs[i] = static_cast<int32_t>(
                static_cast<uint32_t>(at[4 * i]) | static_cast<uint32_t>(at[4 * i + 1]) << 8 |
                static_cast<uint32_t>(at[4 * i + 2]) << 16 | static_cast<uint32_t>(at[4 * i + 3]) << 24);
        return at != nullptr;
    }
    bool Bytes(uint8_t* bytes, size_t count) {
        const uint8_t* at = Take(count);
        // A count of zero is a valid read; the test keeps memcpy from being called with a table
        // pointer that may be null.
        if (at && count)
            std::memcpy(bytes, at, count);
        return at != nullptr;
    }

private:
    ByteSpan m_bytes;
    size_t m_at = 0;
    bool m_failed = false;
};

// Nothing is checked here: the caller must hold the whole header and pass an offset that leaves
// room for two bytes.
uint16_t HeaderWord(const uint8_t* header, size_t offset) {
    return static_cast<uint16_t>(header[offset] | header[offset + 1] << 8);
}

// The key byte depends on the position in the heap, not on the order of reading: position 1 takes
// key byte 0. XOR undoes itself, so running this twice over a heap would scramble it again. The
// end is inclusive.
void Descramble(std::vector<uint8_t>& heap, uint16_t end) {
    for (size_t i = kHeapFirstValue; i <= end && i < heap.size(); ++i)
        heap[i] ^= kHeapKey[(i - 1) % kHeapKey.size()];
}

} // namespace

// Widens a six-byte real to a double without rounding. Byte 0 is the exponent, biased by 129;
// bytes 5 down to 1 hold the sign bit and 39 mantissa bits. Example: 82 00 00 00 00 A0 has
// exponent 130, sign 1 and fraction 0.25, so it gives -(1.25 * 2) = -2.5.
double ConvertReal48(const uint8_t* bytes) {
    uint64_t mantissa = 0;
    for (int i = 5; i >= 1; --i)
        mantissa = mantissa << 8 | bytes[i];
    const uint64_t sign = (mantissa >> 39) & 1;
    mantissa &= (uint64_t{1} << 39) - 1;
    // 894 is 1023 - 129, the difference of the two biases: exponent byte 129 becomes 1023, which
    // is 2 to the power 0.
    const uint64_t exponent = uint64_t{bytes[0]} + 894;
    return std::bit_cast<double>(sign << 63 | exponent << 52 | mantissa << 13);
}

// Bits count from the lowest of each byte: bit 9 is bit 1 of byte 1. The caller keeps the bit
// within the bitmap.
int TestPresenceBit(const uint8_t* bitmap, uint16_t bit) {
    return (bitmap[bit / 8] >> (bit % 8)) & 1;
}

// AllocateWorkTables must have succeeded first, since the reads write straight into tables of that
// size. The order of the reads is the order of the file and cannot be changed. A failure halfway
// leaves the tables partly filled, so they are usable only after kStatusOk.
zccStatus zusPriorYearTransfer::ReadPriorYearFile(std::string_view path) {
    zccStatus status = kStatusOk;
    zccPath filePath(status, path);
    const ::Bytes contents = status == kStatusOk ? ReadFileContents(status, filePath) : ::Bytes();
    if (status != kStatusOk)
        return status;
    PriorYearReader file(contents);

    uint16_t version = 0;
    if (!file.Skip(kVersionOffset) || !file.Word(version))
        return kStatusEndOfData;
    if (version < kFirstVersion || version > kLastVersion)
        return kStatusBadVersion;
    // The 2 is the version word, which has already been read.
    const uint8_t* header = file.Skip(kHeaderOffset - kVersionOffset - 2) ? file.Take(kHeaderSize) : nullptr;
    if (!header)
        return kStatusEndOfData;
    heap1End = HeaderWord(header, kHeaderHeap1End);
    heap2End = HeaderWord(header, kHeaderHeap2End);
    testMode = HeaderWord(header, kHeaderTestMode);
    const size_t packedCount = HeaderWord(header, kHeaderPackedSize) / 4;
    const size_t flagsLength = HeaderWord(header, kHeaderFlagsLength);
    const size_t realFlagsLength = HeaderWord(header, kHeaderRealFlagsLength);
    const size_t copyFlagsLength = HeaderWord(header, kHeaderCopyFlagsLength);
    const size_t listAmountCount = HeaderWord(header, kHeaderListAmountCount);
    // Every length of the header bounds a read into a table of fixed size.
    if (heap1End < kHeapFirstValue - 1 || heap1End > kHeap1MostEnd || heap2End < kHeapFirstValue - 1 ||
        heap2End > kHeap2MostEnd || flagsLength > kAmountLines || realFlagsLength > kRealLines ||
        copyFlagsLength > kAmountLines || listAmountCount > kListTexts)
        return kStatusBadRecord;

    if (!file.Words(lineIndex.data(), kTextLines) || !file.Words(copyOffsets.data(), kCopyOffsets))
        return kStatusEndOfData;
    // The last byte of each heap is left out of the fill. LineText strips trailing underscores, so
    // this filler does not show at the end of a value.
    std::fill(textHeap1.begin(), textHeap1.end() - 1, '_');
    std::fill(textHeap2.begin(), textHeap2.end() - 1, '_');
    if (!file.Bytes(textHeap1.data() + kHeapFirstValue, heap1End + 1u - kHeapFirstValue) ||
        !file.Bytes(textHeap2.data() + kHeapFirstValue, heap2End + 1u - kHeapFirstValue))
        return kStatusEndOfData;
    Descramble(textHeap1, heap1End);
    Descramble(textHeap2, heap2End);

    slotTable = {};
    std::array<uint16_t, kSlots * 3> slots{};
    if (!file.Words(slots.data(), slots.size()))
        return kStatusEndOfData;
    for (size_t s = 0; s < kSlots; ++s)
        slotTable[s] = {slots[3 * s], slots[3 * s + 1], slots[3 * s + 2]};

    // The packed amounts come before the bitmap that says which lines they belong to, so they wait
    // here until both are read.
    std::vector<int32_t> packed(packedCount);
    std::vector<uint8_t> reals(kRealLines * kRealSize);
    std::array<uint8_t, kBitmapSize> bitmap{};
    if (!file.Longs(packed.data(), packedCount) || !file.Bytes(reals.data(), reals.size()) ||
        !file.Longs(copyStore.data() + 1, kCopyStoreEntries) || !file.Bytes(bitmap.data(), bitmap.size()))
        return kStatusEndOfData;
    for (size_t line = 1; line <= kRealLines; ++line)
        lineReals[line] = ConvertReal48(reals.data() + (line - 1) * kRealSize);
    lineAmounts[0] = 0;
    size_t next = 0;
    for (uint16_t line = 1; line <= kAmountLines; ++line) {
        if (!TestPresenceBit(bitmap.data(), line)) {
            lineAmounts[line] = 0;
            continue;
        }
        if (next == packed.size())
            return kStatusBadRecord; // more set bits than packed amounts
        lineAmounts[line] = packed[next++];
    }

    // The flag tables are numbered from 1 like the lines they belong to, hence the + 1. Flags
    // beyond the lengths given in the header keep the values they had.
    if (!file.Skip(kSkippedBeforePresence) || !file.Bytes(formPresence.data(), formPresence.size()) ||
        !file.Bytes(lineFlags.data() + 1, flagsLength) || !file.Bytes(realFlags.data() + 1, realFlagsLength) ||
        !file.Bytes(copyStoreFlags.data() + 1, copyFlagsLength) || !file.Bytes(extraFlagsA.data() + 1, kExtraFlagsA) ||
        !file.Bytes(extraFlagsB.data() + 1, kExtraFlagsB) || !file.Skip(kSkippedBeforeLists))
        return kStatusEndOfData;

    listTexts.clear();
    listTexts.reserve(kListTexts);
    for (size_t i = 0; i < kListTexts; ++i) {
        const uint8_t* counted = file.Take(kListDescriptionSize);
        if (!counted)
            return kStatusEndOfData;
        // The first byte is the length of the text. Capping it keeps a wrong count from running
        // into the next description.
        const size_t length = std::min<size_t>(counted[0], kListDescriptionSize - 1);
        listTexts.emplace_back(std::string_view(reinterpret_cast<const char*>(counted + 1), length));
    }
    const uint8_t* listAmounts = file.Take(kListTexts * kRealSize);
    if (!listAmounts || !file.Words(listStarts.data(), kListStarts))
        return kStatusEndOfData;
    // The block of amounts has a fixed size in the file and is taken whole, but only the counted
    // ones are converted.
    for (size_t i = 0; i < listAmountCount; ++i)
        listReals[i] = ConvertReal48(listAmounts + i * kRealSize);

    // DerivePresence follows positions and slots from the file, so the check has to come first.
    if ((status = CheckReadTables()) != kStatusOk)
        return status;
    DerivePresence();
    return kStatusOk;
}

// The positions and slots of the file point into the tables: one that points outside refuses the whole file.
zccStatus zusPriorYearTransfer::CheckReadTables() const {
    // An entry below kHeapFirstValue means no text. One below kPerCopyIndexBase is a position in
    // the first heap; one above it names the first copy's place in copyOffsets, base + 1 being
    // place 0. Places of later copies are checked in LineText.
    for (const uint16_t entry : lineIndex) {
        if (entry < kHeapFirstValue)
            continue;
        if (entry == kPerCopyIndexBase || (entry < kPerCopyIndexBase && entry > heap1End) ||
            (entry > kPerCopyIndexBase && entry - kPerCopyIndexBase - 1u >= kCopyOffsets))
            return kStatusBadRecord;
    }
    for (const uint16_t offset : copyOffsets) {
        // The top bit is not part of the position; LineText masks it off in the same way.
        const uint16_t position = offset & 0x7FFF;
        if (position >= kHeapFirstValue && position > heap2End)
            return kStatusBadRecord;
    }
    for (const Slot& slot : slotTable) {
        // Source and target count from 1 in tables with one extra element, so a sum equal to the
        // table's size still fits. SelectFormCopy copies without checking again.
        if (size_t{slot.source} + slot.count > kCopyStoreEntries + 1 ||
            size_t{slot.target} + slot.count > kAmountLines + 1)
            return kStatusBadRecord;
    }
    for (const uint16_t start : listStarts) {
        // This bounds each start but not their order; BuildItemization compares neighbouring
        // starts itself.
        if (start > kListTexts + 1)
            return kStatusBadRecord;
    }
    return kStatusOk;
}

// Corrects the presence flags by what the forms really hold, then lists the copies present.
// SelectFormCopy comes before the amount tests because it loads that copy into the shared current
// lines.
void zusPriorYearTransfer::DerivePresence() {
    using namespace priorform;
    std::string text = LineText(1, 149);
    SelectFormCopy(kSchedC, 1);
    if (Amount(41) == 0 && Amount(8) == 0 && text.empty())
        SetPresent(kSchedC, 1, false);

    text = LineText(1, 595);
    SelectFormCopy(kSchedF, 1);
    if (Amount(5049) == 0 && Amount(5083) == 0 && text.empty())
        SetPresent(kSchedF, 1, false);

    SelectFormCopy(kForm2106, 1);
    if (Amount(171) == 0 && Amount(174) == 0)
        SetPresent(kForm2106, 1, false);
    // Amounts can only switch a copy on here: an empty copy 2 keeps the flag it had from the file.
    for (uint8_t copy = 1; copy <= 2; ++copy) {
        SelectFormCopy(kForm2106, copy);
        if (Amount(171) != 0 || Amount(174) != 0)
            SetPresent(kForm2106, copy, true);
    }

    // Either of the first two texts makes a copy present. Copy 1 is dropped only when the third is
    // empty as well; with just the third filled, its flag stays as read.
    const auto byTexts = [&](uint8_t form, uint8_t copies, uint16_t first, uint16_t second, uint16_t third) {
        for (uint8_t copy = 1; copy <= copies; ++copy) {
            if (!LineText(copy, first).empty() || !LineText(copy, second).empty())
                SetPresent(form, copy, true);
        }
        lineAmounts[kScratchAmount] =
            LineText(1, first).empty() && LineText(1, second).empty() && LineText(1, third).empty();
        if (lineAmounts[kScratchAmount])
            SetPresent(form, 1, false);
    };
    byTexts(kForm78, 7, 3140, 3142, 3148);
    byTexts(kForm79, 3, 3149, 3150, 3156);

    // This comes after the tests on copy 1 and so can bring back a Schedule C they dropped, and
    // before the lists, which must include it.
    for (uint8_t copy = 1; copy <= 4; ++copy) {
        if (IsPresent(kSchedCExtra, copy))
            SetPresent(kSchedC, copy, true);
    }

    // Packs the numbers of the present copies to the front and leaves zeros behind: copies 1 and 3
    // give 1, 3, 0 and so on. An "X" on dropLine removes a copy first, unless testMode is set; a
    // dropLine of 0 turns that off.
    const auto listCopies = [&](uint8_t form, auto& list, uint16_t dropLine) {
        list.fill(0);
        size_t used = 0;
        for (uint8_t copy = 1; copy <= list.size(); ++copy) {
            if (dropLine && testMode == 0 && IsPresent(form, copy) && LineText(copy, dropLine) == "X")
                SetPresent(form, copy, false);
            if (IsPresent(form, copy))
                list[used++] = copy;
        }
    };
    listCopies(kSchedC, schedCCopies, 245);
    listCopies(kSchedF, schedFCopies, 698);
    listCopies(kForm2106, form2106Copies, 0);
    listCopies(kInstallment, installmentCopies, 0);
}
