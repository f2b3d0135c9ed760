#include "formdefs/zfdCodeBlock.h"

namespace {

constexpr size_t kFixedHeaderSize = 8;
constexpr size_t kArrayEntrySize = 4;

} // namespace

zccStatus zfdCodeBlock::Load() {
    if (const zccStatus status = zccResourceHandle::Load())
        return status;
    // Loaded at every call of a subroutine, so read directly; each part must fit in what the block holds.
    const ByteSpan codePart = LocateCode(GetData());
    if (codePart.size() < kFixedHeaderSize)
        return FailLoad(kStatusNoDataToAttach);
    const auto word = [&](size_t at) -> size_t {
        return m_order == ByteOrder::Little ? codePart[at] | codePart[at + 1] << 8
                                            : codePart[at] << 8 | codePart[at + 1];
    };
    const size_t start = word(0);
    const size_t codeLength = word(2);
    const size_t localCount = word(4);
    const size_t arraysSize = kArrayEntrySize * word(6);
    const size_t headerSize = kFixedHeaderSize + localCount + arraysSize;
    if (headerSize + codeLength > codePart.size() || start < headerSize || start > headerSize + codeLength)
        return FailLoad(kStatusNoDataToAttach);
    m_localTypes = codePart.subspan(kFixedHeaderSize, localCount);
    m_arrays = codePart.subspan(kFixedHeaderSize + localCount, arraysSize);
    m_headerSize = headerSize;
    m_code = codePart.first(headerSize + codeLength);
    m_position = 0;
    m_cutShort = false;
    return kStatusOk;
}

zccStatus zfdCodeBlock::Unload() {
    m_code = m_localTypes = m_arrays = {};
    m_headerSize = m_position = 0;
    return zccResourceHandle::Unload();
}

uint16_t zfdCodeBlock::GetHeaderWord() const {
    return static_cast<uint16_t>(m_arrays.size() / kArrayEntrySize);
}

void zfdCodeBlock::GetEntry(size_t array, uint16_t& local, uint16_t& elementCount) const {
    ByteReader reader(m_arrays, m_order);
    local = reader.Seek(kArrayEntrySize * array).U16();
    elementCount = reader.U16();
}

uint16_t zfdCodeBlock::Begin() {
    const uint16_t start = ByteReader(m_code, m_order).U16();
    m_position = start;
    return start;
}

bool zfdCodeBlock::SetPosition(size_t position) {
    if (position < m_headerSize || position > m_code.size())
        return false;
    m_position = position;
    return true;
}

ByteSpan zfdCodeBlock::TakeOpcode(uint8_t& opcode) {
    if (m_position >= m_code.size()) {
        opcode = static_cast<uint8_t>(m_code.empty() ? zfdCoreOp::None : zfdCoreOp::End);
        return {};
    }
    opcode = m_code[m_position++];
    const size_t size = GetOperandSize(opcode);
    if (size > m_code.size() - m_position) {
        m_cutShort = true;
        m_position = m_code.size();
        return TakeOpcode(opcode);
    }
    m_position += size;
    return m_code.subspan(m_position - size, size);
}

void zfdCodeBlock::PatchOperand(ByteSpan operand, ByteSpan replacement) {
    // A loaded block is the definition's own copy in writable memory.
    std::copy_n(replacement.begin(), std::min(operand.size(), replacement.size()),
                const_cast<uint8_t*>(operand.data()));
}

ByteSpan zfdParameterList::ReadParameterList(ByteSpan data, ByteOrder order) {
    ByteReader reader(data, order);
    m_flags = reader.U8();
    m_types = reader.Take(reader.U16());
    return RemainingBytes(reader);
}
