// A value cell as a record and as the holder of a heap text. Its conversions are in zfsValueConversion.cpp.

#include "returndata/zfsValueCell.h"

#include "foundation/zccString.h"
#include "returndata/zfsFieldCell.h"

#include <new>
#include <vector>

namespace {

int16_t TargetHeapId(int16_t heapId) {
    return heapId == kNoHeapId ? GetSharedHeapId() : heapId;
}

} // namespace

void zfsValueCell::Reset(uint8_t type, uint8_t flags) {
    Clear();
    m_flags = flags;
    m_type = type;
    m_payload = IsHeapValueType(type) ? MakeHeapPayload(kNoHeapId, kNoHandle) : 0;
}

void zfsValueCell::Init(zccStatus&, uint8_t type, int32_t payload, uint8_t flags) {
    Zero();
    Reset(type, flags);
    if (!IsHeapValue())
        m_payload = payload;
}

void zfsValueCell::InitFromDecimal(zccStatus& status, uint8_t type, const zccDecimal& number, uint8_t flags) {
    Init(status, type, 0, flags);
    SetDecimal(status, type, number, flags);
}

void zfsValueCell::InitFromDate(zccStatus& status, uint8_t type, const zccDate& date, uint8_t flags) {
    Init(status, type, 0, flags);
    SetDate(status, type, date, kNoHeapId, flags);
}

void zfsValueCell::InitFromText(zccStatus& status, uint8_t type, std::string_view text, uint8_t flags) {
    Init(status, type, 0, flags);
    SetText(status, type, text, flags, false);
}

void zfsValueCell::CopyFromCell(zccStatus& status, const zfsFieldCell& cell) {
    Zero();
    Assign(status, cell.GetValue());
}

void zfsValueCell::SetRaw(zccStatus& status, uint8_t type, int32_t payload, int16_t heapId, uint8_t flags) {
    if (status != kStatusOk)
        return;
    // A text that is assigned to its own cell must live until it has been copied.
    zfsValueCell old = *this;
    if (payload != m_payload)
        old.Clear();
    m_flags = flags;
    m_type = type;
    m_payload = CopyHeapPayload(status, payload, type, heapId);
    old.Clear();
}

void zfsValueCell::SetPayload(int32_t payload) {
    Clear();
    m_payload = payload;
}

void zfsValueCell::ReleaseText() {
    if (zfsValueHeap* heap = GetHeap())
        heap->Free(GetHandle());
    SetHeapRef(kNoHeapId, kNoHandle);
}

zfsValueHeap* zfsValueCell::GetHeap() const {
    return IsHeapValue() && GetHeapId() != kNoHeapId ? FindValueHeap(GetHeapId()) : nullptr;
}

void zfsValueCell::StoreText(zccStatus& status, std::string_view text, int16_t heapId) {
    if (status != kStatusOk)
        return;
    SetHeapRef(kNoHeapId, kNoHandle);
    if (text.empty())
        return;
    heapId = TargetHeapId(heapId);
    zfsValueHeap* heap = FindValueHeap(heapId);
    if (!heap) {
        status = kStatusNotSupported;
        return;
    }
    const int16_t handle = heap->Store(status, text);
    if (status == kStatusOk)
        SetHeapRef(heapId, handle);
}

int32_t zfsValueCell::CopyHeapPayload(zccStatus& status, int32_t payload, uint8_t type, int16_t targetHeapId) {
    if (!IsHeapValueType(type))
        return payload;
    constexpr int32_t kNoText = MakeHeapPayload(kNoHeapId, kNoHandle);
    if (status != kStatusOk)
        return kNoText;

    zfsValueCell source;
    source.m_type = type;
    source.m_payload = payload;
    targetHeapId = TargetHeapId(targetHeapId);
    if (payload == 0 || source.GetHeapId() == kNoHeapId || source.GetHandle() == kNoHandle)
        return MakeHeapPayload(targetHeapId, kNoHandle);

    const zfsValueHeap* from = source.GetHeap();
    zfsValueHeap* to = FindValueHeap(targetHeapId);
    if (!from || !to) {
        status = kStatusUnknownHeap;
        return kNoText;
    }
    const std::string_view text = from->GetData(source.GetHandle());
    const int16_t handle = text.empty() ? kNoHandle : to->Store(status, text);
    return status == kStatusOk ? MakeHeapPayload(targetHeapId, handle) : kNoText;
}

// What Assign does with a value whose text lies in another heap, for the text itself: the old text goes first, and
// an empty one names no text in the target heap.
std::string_view zfsValueCell::TextView() const {
    const zfsValueHeap* heap = GetHeap();
    return heap ? heap->GetData(GetHandle()) : "";
}

void zfsValueCell::GetTextRaw(zccString& text) const {
    text.AssignText(TextView());
}

zccStatus zfsValueCell::GetText(zccString& text) const {
    return GetHeap() || (IsHeapValue() && GetHandle() == kNoHandle) ? text.AssignText(TextView()) : kStatusOk;
}

zccStatus zfsValueCell::GetDataSize(uint32_t& size) const {
    size = static_cast<uint32_t>(TextView().size());
    return kStatusOk;
}

bool zfsValueCell::Equals(const zfsValueCell& other, bool ignoreCase) const {
    if (m_type != other.m_type)
        return false;
    if (!IsHeapValue())
        return m_payload == other.m_payload;
    zccString text;
    Format(text, kFormatPlain);
    return ignoreCase ? text.EqualsTextNoCase(other.TextView()) : text.EqualsText(other.TextView());
}

zfsValuePtr MakeValueFromText(zccStatus& status, uint8_t type, std::string_view text, uint8_t flags) {
    zfsValuePtr value(AllocValueCell());
    value->InitFromText(status, type, text, flags);
    return value;
}

zfsValuePtr MakeValueFromDecimal(zccStatus& status, uint8_t type, const zccDecimal& number, uint8_t flags) {
    zfsValuePtr value(AllocValueCell());
    value->InitFromDecimal(status, type, number, flags);
    return value;
}

zfsValuePtr MakeValueFromDate(zccStatus& status, uint8_t type, const zccDate& date, uint8_t flags) {
    zfsValuePtr value(AllocValueCell());
    value->InitFromDate(status, type, date, flags);
    return value;
}

zfsValuePtr CopyValue(zccStatus& status, const zfsValueCell& value) {
    zfsValuePtr copy(AllocValueCell());
    copy->Assign(status, value);
    return copy;
}
