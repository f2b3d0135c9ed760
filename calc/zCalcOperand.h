#pragma once

// The operand of one instruction, and the one way the interpreters read it.
//
// The decoded block (zfdDecodedCode) cuts the operand from the code by the size that formdefs/zfdOpcodes.h gives the
// opcode, after checking that the code holds that many bytes. Its length is therefore the size table's, not the file's:
// a read beyond it is a fault of the table or of the interpreter, and each read asserts that it stays inside. What the
// bytes say (jump targets, counts, field and local numbers) comes from the file and is checked where it is used.
// Numbers are little-endian.

#include "foundation/zccNameKey.h"
#include "platform/kernel/bytes.h"

#include <cassert>
#include <cstring>
#include <string_view>

class zCalcOperand {
public:
    explicit zCalcOperand(ByteSpan bytes) : m_bytes(bytes) {}

    size_t Size() const { return m_bytes.size(); }
    size_t Remaining() const { return m_bytes.size() - m_position; }
    // The whole operand, wherever the reading stands; for patching it in the loaded block.
    ByteSpan Bytes() const { return m_bytes; }

    uint8_t U8() { return Take(1)[0]; }
    uint16_t U16() {
        const uint8_t* const bytes = Take(2);
        return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
    }
    int32_t I32() {
        const uint8_t* const bytes = Take(4);
        return static_cast<int32_t>(uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
                                    uint32_t{bytes[3]} << 24);
    }
    // Eight bytes, padded with zeros.
    zccNameKey Name() {
        const char* const bytes = reinterpret_cast<const char*>(Take(zccNameKey::kSize));
        const std::string_view text(bytes, zccNameKey::kSize);
        return zccNameKey(text.substr(0, text.find('\0')));
    }
    // A byte further on, without moving.
    uint8_t PeekAt(size_t offset) const {
        assert(offset < m_bytes.size() && "the opcode's size leaves no room for this byte");
        return m_bytes[offset];
    }
    // What is left, to its end.
    ByteSpan Rest() {
        const size_t count = Remaining();
        return {Take(count), count};
    }
    zCalcOperand& Seek(size_t position) {
        assert(position <= m_bytes.size() && "the opcode's size leaves no room for this position");
        m_position = position;
        return *this;
    }

private:
    const uint8_t* Take(size_t count) {
        assert(count <= Remaining() && "the opcode's size leaves no room for this operand");
        const uint8_t* const bytes = m_bytes.data() + m_position;
        m_position += count;
        return bytes;
    }

    ByteSpan m_bytes;
    size_t m_position = 0;
};
