#pragma once

#include "foundation/chartable.h"
#include "foundation/status.h"
#include "foundation/zccByteWords.h"
#include "foundation/zccSparePool.h"
#include "returndata/zfsFieldType.h"
#include "returndata/zfsNumberText.h"
#include "returndata/zfsValueHeap.h"
#include "returndata/zfsValueHeapRegistry.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

class zccDate;
class zccDecimal;
class zccStream;
class zccString;
class zfsFieldCell;

// The flags byte of a value. The first two say which way its magnitude was rounded. Zero has lost its sign and counts
// as positive, so a negative number that became 0 was rounded up.
constexpr uint8_t kValueRoundedUp = 0x01;
constexpr uint8_t kValueRoundedDown = 0x02;
constexpr uint8_t kValueRoundingApplied = 0x04; // the field's own rounding rule
constexpr uint8_t kValueEstimated = 0x10;
constexpr uint8_t kValueInError = 0x80;

// The modes of zfsValueCell::Format. Markers are "~" and the letters of the flags behind the text.
constexpr int kFormatForFile = 0;       // cents, grouping, markers
constexpr int kFormatDisplay = 1;       // cents and grouping as the active form set wants them
constexpr int kFormatDisplayMarked = 2; // the same with markers
constexpr int kFormatPlain = 3;         // cents only
constexpr int kFormatWholeUnits = 4;    // nothing

// One typed value: a number in the payload, or a text in a value heap. It is a plain record: a copy names the same
// text and nothing frees that text but Clear. Own a value through zfsValuePtr or zfsScopedValue.
class zfsValueCell {
public:
    // The Init operations take the cell for unused memory; the Set operations release its old text first.
    // Those with a status do nothing once it is set. A target heap id of kNoHeapId means the shared heap.
    void Init(zccStatus& status, uint8_t type, int32_t payload = 0, uint8_t flags = 0);
    void InitFromDecimal(zccStatus& status, uint8_t type, const zccDecimal& number, uint8_t flags = 0);
    void InitFromDate(zccStatus& status, uint8_t type, const zccDate& date, uint8_t flags = 0);
    void InitFromText(zccStatus& status, uint8_t type, std::string_view text, uint8_t flags = 0);
    void CopyFromCell(zccStatus& status, const zfsFieldCell& cell);
    void Zero() { *this = {}; }

    void SetRaw(zccStatus& status, uint8_t type, int32_t payload, int16_t heapId = kNoHeapId, uint8_t flags = 0);
    void SetDecimal(zccStatus& status, uint8_t type, const zccDecimal& number, uint8_t flags = 0);
    void SetDate(zccStatus& status, uint8_t type, const zccDate& date, int16_t heapId = kNoHeapId, uint8_t flags = 0);
    void SetText(zccStatus& status, uint8_t type, std::string_view text, uint8_t flags = 0, bool markers = true);
    void Assign(zccStatus& status, const zfsValueCell& other, int16_t heapId = kNoHeapId) {
        // A number over a number has no text to release or to copy.
        if (status == kStatusOk && !IsHeapValue() && !other.IsHeapValue())
            *this = other;
        else
            SetRaw(status, other.m_type, other.m_payload, heapId, other.m_flags);
    }

    // Frees the text of a heap value; other values stay as they are.
    void Clear() {
        if (IsHeapValue())
            ReleaseText();
    }
    void ReleaseData() { Clear(); }

    uint8_t GetType() const { return m_type; }
    void SetType(uint8_t type) { m_type = type; }
    bool IsHeapValue() const { return IsHeapValueType(m_type); }
    int32_t GetPayload() const { return m_payload; }
    void SetPayload(int32_t payload);
    uint8_t GetFlags() const { return m_flags; }
    void SetFlags(uint8_t flags) { m_flags = flags; }
    void AddFlags(uint8_t flags) { m_flags |= flags; }
    void ClearFlags(uint8_t flags) { m_flags &= static_cast<uint8_t>(~flags); }

    // The payload of a heap value: heap id in the low half, handle in the high half.
    int16_t GetHeapId() const { return static_cast<int16_t>(m_payload); }
    int16_t GetHandle() const { return static_cast<int16_t>(m_payload >> 16); }
    void SetHeapId(int16_t id) { SetHeapRef(id, GetHandle()); }
    void SetHandle(int16_t handle) { SetHeapRef(GetHeapId(), handle); }
    void SetHeapRef(int16_t id, int16_t handle) { m_payload = MakeHeapPayload(id, handle); }
    zfsValueHeap* GetHeap() const;

    // Does not release an old text.
    void StoreText(zccStatus& status, std::string_view text, int16_t heapId = kNoHeapId);
    // The payload that names a copy of the text in the target heap; any other payload comes back as it is.
    static int32_t CopyHeapPayload(zccStatus& status, int32_t payload, uint8_t type, int16_t targetHeapId);
    // The stored text of a heap value, else empty. Valid until something is stored into the same heap.
    std::string_view TextView() const;
    void GetTextRaw(zccString& text) const;
    // Leaves the string alone when the cell has no heap.
    zccStatus GetText(zccString& text) const;
    zccStatus GetDataSize(uint32_t& size) const;

    bool Equals(const zfsValueCell& other, bool ignoreCase = false) const;

    // Showing an amount in whole units notes the direction of the rounding in the cell's flags.
    zccStatus Format(zccString& text, int mode, uint8_t kind = 0) const;
    // The same appended to a text.
    zccStatus AppendFormatted(std::string& text, int mode, uint8_t kind = 0) const;
    // A text or a date of the default kind, whose stored text the caller has already looked up, put at `at` as
    // AppendFormatted appends it, with the markers or without; answers the end. It takes the stored text's size and
    // kMostMarkers.
    char* PutStoredText(char* at, std::string_view stored, bool markers) const {
        CopyStoredText(at, stored);
        return FinishStoredText(at, at + stored.size(), markers);
    }
    // Its two halves. The copy answers whether the text held a byte below 14 (CR and LF among them) or a "~". Where
    // the processor compares sixteen bytes at once, a text of eight bytes or more goes sixteen at a step, the last
    // step overlapping the one before (one of eight to fifteen as two words of eight in one step), and a byte is
    // below 14 where the smaller of it and 13 is itself. Any other goes a word at a step (CopyWordsFinding): a byte
    // below n leaves a high bit in (word - n in every byte) & ~word, and a byte equal to c is a byte below 1 of
    // word ^ (c in every byte). Blanks are neither.
    [[gnu::always_inline]] static bool CopyStoredText(char* at, std::string_view stored) {
#if defined(__SSE2__)
        const size_t size = stored.size();
        const char* const from = stored.data();
        if (size >= 8) {
            const auto marked = [](__m128i bytes) {
                return _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(13)), bytes),
                                    _mm_cmpeq_epi8(bytes, _mm_set1_epi8('~')));
            };
            if (size < 16) {
                const __m128i first = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from));
                const __m128i last = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from + size - 8));
                _mm_storel_epi64(reinterpret_cast<__m128i*>(at), first);
                _mm_storel_epi64(reinterpret_cast<__m128i*>(at + size - 8), last);
                return _mm_movemask_epi8(marked(_mm_unpacklo_epi64(first, last))) != 0;
            }
            __m128i found = _mm_setzero_si128();
            for (size_t done = 0; done + 16 < size; done += 16) {
                const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + done));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(at + done), bytes);
                found = _mm_or_si128(found, marked(bytes));
            }
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + size - 16));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(at + size - 16), bytes);
            return _mm_movemask_epi8(_mm_or_si128(found, marked(bytes))) != 0;
        }
#endif
        const auto marked = [](uint64_t word) {
            return ((word - kEveryByteOnce * 14) & ~word & (kEveryByteOnce * 0x80)) | BytesEqualTo(word, '~');
        };
        return CopyWordsFinding(at, stored.data(), stored.size(), ' ', marked);
    }
    [[gnu::always_inline]] char* FinishStoredText(char* start, char* end, bool markers) const {
        if (m_type != kTypeText) {
            while (end != start && CharIs(end[-1], kCharSpace))
                --end;
        }
        return markers ? PutMarkers(end, m_flags) : end;
    }
    static constexpr size_t kMostMarkers = 3;
    static constexpr size_t kMostNumberForFile = sizeof(zfsShownNumber) + kMostMarkers;
    // What AppendFormatted appends for a file, for a value that is not kept in a heap, put at `at`; answers the end.
    // It takes at most kMostNumberForFile: AppendPayload and AppendMarkers for a file, where amounts show their
    // cents, every number its group marks, and a whole number no comma.
    [[gnu::always_inline]] char* PutNumberForFile(char* at) const {
        switch (m_type) {
        case kTypeOneChoiceGroup:
        case kTypeMultiChoiceGroup:
            at = std::to_chars(at, at + kMostNumberForFile, m_payload).ptr;
            break;
        case kTypeCheckMark:
            if (m_payload != 0)
                *at++ = 'X';
            break;
        case kTypeInteger:
        case kTypeWholeAmount:
        case kTypeLink:
            at = PutGroupedFixedPoint(at, m_payload, false);
            break;
        case kTypeAmount:
            at = PutGroupedFixedPoint(at, m_payload, true);
            break;
        case kTypeDecimal1:
        case kTypeDecimal2:
        case kTypeDecimal3:
        case kTypeDecimal4:
        case kTypeDecimal5:
        case kTypeDecimal6:
        case kTypeDecimal7:
        case kTypeDecimal8:
            at = PutFixedPoint(at, m_payload, GetValueTypeScale(m_type), true);
            break;
        default:
            break;
        }
        return PutMarkers(at, m_flags);
    }
    // The markers of a value written for a file: "~" and the letters of its flags, put at `at`; answers the end.
    static char* PutMarkers(char* at, uint8_t flags) {
        *at++ = '~';
        if (flags & kValueEstimated)
            *at++ = 'e';
        if (flags & kValueInError)
            *at++ = '!';
        return at;
    }
    bool IsStoredAsItStands() const {
        return m_type == kTypeText || IsDateType(m_type);
    }
    zccStatus WriteText(zccStream& stream, uint8_t kind = 0) const;
    // Replaces the value and adds to the flags. After a failure the cell has the type and what could be read.
    zccStatus ParseValueText(uint8_t type, std::string_view text, bool markers, bool keepDates,
                             int16_t heapId = kNoHeapId);
    // Reads what Format wrote for a file, as a value of the cell's present type.
    zccStatus ParseText(std::string_view text);
    // The same for a value that goes into another heap next: the text of a text, or of a date, is not stored but
    // given as `held`, and the value names no text. AssignHeld stores it where Assign would have copied it; the heap
    // of the id, when the caller has it at hand (a form its own), is not looked up.
    zccStatus ParseTextHeld(std::string_view text, std::string_view& held);
    // Inline, with the heap's Store, into the store of a reader's entries.
    [[gnu::always_inline]] void AssignHeld(zccStatus& status, const zfsValueCell& value, std::string_view held,
                                           int16_t heapId, zfsValueHeap* heapOfId = nullptr) {
        if (status != kStatusOk)
            return;
        Clear();
        InitHeld(status, value, held, heapId, heapOfId);
    }
    // AssignHeld for a cell that is as new, which has no text to release.
    [[gnu::always_inline]] void InitHeld(zccStatus& status, const zfsValueCell& value, std::string_view held,
                                         int16_t heapId, zfsValueHeap* heapOfId = nullptr);
    zccStatus ToDecimal(zccDecimal& number) const;
    zccStatus ToDate(zccDate& date) const;

    // Init for a cell that is as new: a number, or a heap type without its text.
    void InitFresh(uint8_t type, int32_t payload, uint8_t flags) {
        m_flags = flags;
        m_type = type;
        m_payload = IsHeapValueType(type) ? MakeHeapPayload(kNoHeapId, kNoHandle) : payload;
    }
    // InitFresh for a type that is no heap type.
    void InitNumber(uint8_t type, int32_t payload, uint8_t flags) {
        m_flags = flags;
        m_type = type;
        m_payload = payload;
    }

private:
    void ReleaseText();
    static constexpr int32_t MakeHeapPayload(int16_t id, int16_t handle) {
        return static_cast<int32_t>(uint32_t{static_cast<uint16_t>(handle)} << 16 | static_cast<uint16_t>(id));
    }
    void Reset(uint8_t type, uint8_t flags);
    zccStatus ConvertDecimal(const zccDecimal& number);
    zccStatus ConvertDecimalToText(const zccDecimal& number);
    zccStatus ConvertDate(const zccDate& date, int16_t heapId);
    zccStatus ConvertText(std::string_view text, bool keepDates, int16_t heapId);
    zccStatus ConvertAmountText(std::string_view text, uint8_t type);
    // ParseText of a number type for the shape that files hold; false, with nothing changed, for another.
    bool ParsePlainNumber(std::string_view text);

    mutable uint8_t m_flags = 0;
    uint8_t m_type = kTypeNone;
    int32_t m_payload = 0;
};

inline void zfsValueCell::InitHeld(zccStatus& status, const zfsValueCell& value, std::string_view held, int16_t heapId,
                                   zfsValueHeap* heapOfId) {
    if (status != kStatusOk)
        return;
    m_flags = value.m_flags;
    m_type = value.m_type;
    constexpr int32_t kNoText = MakeHeapPayload(kNoHeapId, kNoHandle);
    if (!IsHeapValue()) {
        m_payload = value.m_payload;
        return;
    }
    if (heapId == kNoHeapId) {
        heapId = GetSharedHeapId();
        heapOfId = nullptr;
    }
    if (held.empty()) {
        m_payload = MakeHeapPayload(heapId, kNoHandle);
        return;
    }
    zfsValueHeap* to = heapOfId ? heapOfId : FindValueHeap(heapId);
    if (!to) {
        status = kStatusUnknownHeap;
        m_payload = kNoText;
        return;
    }
    const int16_t handle = to->Store(status, held);
    m_payload = status == kStatusOk ? MakeHeapPayload(heapId, handle) : kNoText;
}

// The calculation makes and drops a cell for nearly every value it computes, so freed cells wait for the next one.
using zfsSpareCells = zccSparePool<zfsValueCell, 4096>;

// A new zeroed cell. FreeValueCell does not release the cell's text.
inline zfsValueCell* AllocValueCell() {
    zfsValueCell* const kept = zfsSpareCells::Take();
    return kept ? new (kept) zfsValueCell : new zfsValueCell;
}

inline void FreeValueCell(zfsValueCell* cell) {
    if (!cell)
        return;
    if (zfsSpareCells::IsFull()) {
        delete cell;
        return;
    }
    cell->~zfsValueCell();
    zfsSpareCells::Keep(cell);
}

struct zfsValueDeleter {
    void operator()(zfsValueCell* cell) const {
        cell->Clear();
        FreeValueCell(cell);
    }
};

// Owns an allocated cell and its text. Null is the empty value.
using zfsValuePtr = std::unique_ptr<zfsValueCell, zfsValueDeleter>;

// New values with their texts in the shared heap. A conversion that fails sets the status and still gives a cell.
inline zfsValuePtr MakeValue(uint8_t type = kTypeNone, int32_t payload = 0, uint8_t flags = 0) {
    zfsValuePtr value(AllocValueCell());
    value->InitFresh(type, payload, flags);
    return value;
}
zfsValuePtr MakeValueFromText(zccStatus& status, uint8_t type, std::string_view text, uint8_t flags = 0);
zfsValuePtr MakeValueFromDecimal(zccStatus& status, uint8_t type, const zccDecimal& number, uint8_t flags = 0);
zfsValuePtr MakeValueFromDate(zccStatus& status, uint8_t type, const zccDate& date, uint8_t flags = 0);
zfsValuePtr CopyValue(zccStatus& status, const zfsValueCell& value);

// A local or member value that frees its text when it goes.
class zfsScopedValue : public zfsValueCell {
public:
    zfsScopedValue() = default;
    zfsScopedValue(const zfsScopedValue&) = delete;
    zfsScopedValue& operator=(const zfsScopedValue&) = delete;
    ~zfsScopedValue() { Clear(); }
};
