#pragma once

// A block of compiled code and the position in it. Its code part:
//
//   offset     size
//   0          2     position of the first instruction
//   2          2     length of the code
//   4          2     N, number of locals
//   6          2     M, number of local arrays
//   8          N     field type of each local
//   8+N        4*M   for each array: u16 local it belongs to, u16 number of elements
//   8+N+4*M          the instructions (zfdOpcodes.h)
//
// Positions count from the start of the code part. Nothing in a block is trusted.

#include "formdefs/zccResourceHandle.h"
#include "formdefs/zfdOpcodes.h"

// A run of core instructions that the interpreter may take as one step of its loop, named at the first of them: it
// does what they do one after the other, and counts as many steps. Where the operands are not what the run expects
// (numbers whose result is exact), the interpreter takes the first instruction alone, as if there were no run. An
// instruction in the middle of a run stays an instruction of its own, which a jump may reach.
enum class zfdFusion : uint8_t {
    None,
    // PushInteger, or PushDecimal of a scale below 9, then a binary operator: the constant is its right operand.
    ConstantThenAdd,
    ConstantThenSubtract,
    ConstantThenMultiply,
    ConstantThenDivide,
    ConstantThenRemainder,
    ConstantThenMaximum,
    ConstantThenMinimum,
    // LoadLocal, then a binary operator: the local is its right operand.
    LocalThenAdd,
    LocalThenSubtract,
    LocalThenMultiply,
    LocalThenDivide,
    LocalThenRemainder,
    LocalThenMaximum,
    LocalThenMinimum,
    // A constant as above, a comparison with it and JumpIfFalse.
    ConstantLessJump,
    ConstantGreaterJump,
    ConstantEqualJump,
    ConstantNotEqualJump,
    ConstantGreaterOrEqualJump,
    ConstantLessOrEqualJump,
    // LoadLocal, then a constant, a comparison and JumpIfFalse as above: the local is compared with the constant.
    LocalLessJump,
    LocalGreaterJump,
    LocalEqualJump,
    LocalNotEqualJump,
    LocalGreaterOrEqualJump,
    LocalLessOrEqualJump,
    Count
};

// One instruction of a decoded block, its operand read as far as the core opcodes need it. Its size is a power of
// two, so that the interpreter finds an instruction by its index with a shift.
struct alignas(32) zfdInstruction {
    static constexpr uint32_t kNone = 0xFFFFFFFF;
    // What `dispatch` holds for a run of instructions: this and the fusion.
    static constexpr uint16_t kFusedBase = 256;

    uint8_t opcode = 0;
    // An End in place of an instruction that the end of the code cuts short.
    bool cutShort = false;
    // The first u16 of the operand, little-endian; the byte of a one-byte operand. The third u16 of an operand of six
    // bytes or more.
    uint16_t word = 0;
    uint16_t secondWord = 0;
    // The third byte of an operand of three bytes or more, such as the row flag of a field read.
    uint8_t thirdByte = 0;
    zfdFusion fused = zfdFusion::None;
    // The first four bytes of the operand as an i32, if it has them.
    int32_t number = 0;
    // The place of the opcode in the code part, and the size of its operand.
    uint32_t position = 0;
    uint32_t size = 0;
    // The index of the instruction that follows.
    uint32_t next = kNone;
    // Of a jump: the index of the instruction at its target, kNone for a target outside the code.
    // Of a Name in the code of an item or a subroutine that a Path of that one name and a LoadFieldAt without a row
    // follow, the Path; else kNone. The host then reads the field in one go, and `next` is the instruction after the
    // LoadFieldAt; the Path and the LoadFieldAt stay instructions of their own.
    uint32_t target = kNone;
    // What the interpreter dispatches on: the opcode, or kFusedBase plus `fused` for the first of a run.
    uint16_t dispatch = 0;
};
static_assert(sizeof(zfdInstruction) == 32);

// The instructions of one code part, each decoded once, from the first instruction on and from every position that
// a jump or a case names, so that a jump into the middle of an instruction runs what the bytes from there say.
class zfdDecodedCode : public zfdResourceDerivative {
public:
    zfdDecodedCode(zfdCodeKind kind, ByteOrder order, ByteSpan code, size_t headerSize, size_t start);

    bool Fits(zfdCodeKind kind, ByteOrder order, ByteSpan code, size_t headerSize) const {
        return m_kind == kind && m_order == order && m_code.data() == code.data() && m_code.size() == code.size() &&
               m_headerSize == headerSize;
    }
    // Of the first instruction.
    uint32_t GetStart() const { return m_start; }
    // Never the same for two decoded codes that the program makes, and never 0: whoever has made something of the
    // header of a code can tell by it that the code, and so its header, is still the same one.
    uint64_t GetSerial() const { return m_serial; }
    const zfdInstruction& At(uint32_t index) const { return m_instructions[index]; }
    // Indexed as At; valid until more is decoded.
    const zfdInstruction* Instructions() const { return m_instructions.data(); }
    ByteSpan OperandOf(const zfdInstruction& instruction) const {
        return {m_code.data() + instruction.position + 1, instruction.size};
    }
    // The index of the instruction at a position, decoding it when no instruction began there yet; kNone for a
    // position outside the code. The instructions already decoded stay where they are.
    uint32_t Locate(size_t position);
    // Decodes again every instruction that the changed bytes touch, if they lie in this code.
    void Update(ByteSpan changed);

    // Where the blocks were found that this code has called, by their type; an empty Location for the others.
    zccResourceHandle::Location FindCallee(uint16_t type) const;
    // The same without a copy; null for a type not called yet.
    const zccResourceHandle::Location* FindCalleeEntry(uint16_t type) const;
    void RememberCallee(zccResourceHandle::Location found);
    // Never the same for two decoded codes, nor for one before and after RememberCallee: whoever has seen what a code
    // remembers, and sees the same stamp again, knows that it is the same code and that nothing it remembers has
    // changed since.
    uint64_t GetCalleesStamp() const { return m_calleesStamp; }

private:
    bool EndsCode(const zfdInstruction& instruction) const;
    // Keeps the instruction's link to the next one.
    void Decode(uint32_t index, size_t position);
    // Locate without finding the targets of what it decodes.
    uint32_t Find(size_t position);
    // Decodes from a position inside the code on until it meets an instruction decoded before or the end.
    uint32_t DecodeFrom(size_t position);
    // Of the jumps from the index on.
    void ResolveTargets(size_t from);
    // The runs that begin at each instruction from the index on, by what follows it.
    void FindRuns(size_t from);

    zfdCodeKind m_kind;
    ByteOrder m_order;
    ByteSpan m_code;
    size_t m_headerSize;
    uint32_t m_start;
    std::vector<zfdInstruction> m_instructions;
    // For each position of the code and its end, the instruction that begins there.
    std::vector<uint32_t> m_indexAt;
    std::vector<zccResourceHandle::Location> m_callees;
    uint64_t m_serial;
    uint64_t m_calleesStamp;
};

class zfdCodeBlock : public zccResourceHandle {
public:
    // Of each local array in the header.
    static constexpr size_t kArrayEntrySize = 4;

    zfdCodeBlock(const zfdDefinition* owner, uint16_t type, bool bigEndian = false)
        : zfdCodeBlock(zfdCodeKind::Core, owner, type, bigEndian) {}

    // 203 for a block that is shorter than its header says or whose first instruction lies outside the code.
    // Loaded again, from bytes that have not been read anew since and from which nothing made has gone, it takes what
    // it read of them the last time.
    // Inline down to the lock of the resource, which is a count while the resource keeps its block's lock: a block
    // taken again, as every run of a formula takes its own and its subroutines', costs a few compares. Final, so that
    // whoever holds a code block loads and unloads it without a virtual call.
    zccStatus Load() final {
        if (IsLoaded() && m_decoded) {
            // Loaded again, as a subroutine call and its run do: what was read holds.
        } else if (const Reading& last = m_lastReading;
                   !IsLoaded() && last.decoded && last.resource == GetHeldResource() &&
                   last.generation == last.resource->GetGeneration() && LoadKept()) {
            // The resource has kept its block's lock since it was last read, so the bytes are where they were then,
            // and its generation tells that nothing has changed them.
            m_code = last.code;
            m_decoded = last.decoded;
        } else {
            if (const zccStatus status = LoadHeld())
                return status;
            if (!TakeLastReading())
                return ReadCode();
        }
        m_position = 0;
        m_cutShort = false;
        return kStatusOk;
    }
    zccStatus Unload() final {
        m_decoded = nullptr;
        m_code = {};
        m_position = 0;
        UnloadHeld();
        return kStatusOk;
    }

    // The field types of the locals and the array entries, as the block holds them.
    ByteSpan GetLocalTypes() const { return m_decoded ? m_localTypes : ByteSpan(); }
    ByteSpan GetArrayEntries() const { return m_decoded ? m_arrays : ByteSpan(); }
    ByteOrder GetByteOrder() const { return m_order; }
    uint16_t GetEntryCount() const { return static_cast<uint16_t>(GetLocalTypes().size()); }
    uint8_t GetHeaderByte(size_t local) const { return local < GetEntryCount() ? m_localTypes[local] : 0; }
    uint16_t GetHeaderWord() const { return static_cast<uint16_t>(GetArrayEntries().size() / kArrayEntrySize); }
    void GetEntry(size_t array, uint16_t& local, uint16_t& elementCount) const;

    // Moves to the first instruction and returns its position.
    uint16_t Begin();
    // False, and nothing moves, for a position outside the code. Its very end is inside.
    bool SetPosition(size_t position);
    // Of an opcode that has just been taken.
    size_t GetOperandSize(uint8_t opcode) const {
        return OperandSize(m_kind, opcode, m_code.subspan(m_position), m_order);
    }
    // Takes one instruction and returns its operand. The opcode is None while the block is not loaded, and End from
    // the end of the code on, or from an instruction on that the end cuts short.
    ByteSpan NextOpcode(uint8_t& opcode) {
        // The common case, an opcode whose operand is inside the code, without a call; the rest in TakeOpcode.
        if (m_position < m_code.size()) {
            const uint8_t next = m_code[m_position];
            const size_t size = (*m_fixedSizes)[next];
            if (size != kCountedOperand && size < m_code.size() - m_position) {
                opcode = next;
                m_position += 1 + size;
                return {m_code.data() + m_position - size, size};
            }
        }
        return TakeOpcode(opcode);
    }
    bool WasCutShort() const { return m_cutShort; }

    // Replaces the start of an operand in the loaded block; lasts until the definition drops the block. The decoded
    // form follows.
    void PatchOperand(ByteSpan operand, ByteSpan replacement);
    // Of the loaded block, shared by every handle of it. Null while not loaded.
    zfdDecodedCode* GetDecoded() const { return m_decoded; }

protected:
    zfdCodeBlock(zfdCodeKind kind, const zfdDefinition* owner, uint16_t type, bool bigEndian)
        : zccResourceHandle(owner, type),
          m_kind(kind),
          m_order(OrderOf(bigEndian)),
          m_fixedSizes(&FixedOperandSizes(kind)) {}

    // The code part of the loaded data.
    virtual ByteSpan LocateCode(ByteSpan data) { return data; }

private:
    // What a load read of the block's bytes, and the marks by which the next load knows that it still holds.
    struct Reading {
        zfdResourcePtr resource;
        uint32_t generation = 0;
        ByteSpan data;
        ByteSpan code;
        zfdDecodedCode* decoded = nullptr;
    };

    ByteSpan TakeOpcode(uint8_t& opcode);
    // Of a loaded block: takes the parts of the last reading when the resource is the same object as then, which the
    // reading keeps alive, and its generation tells that its bytes have not been read anew nor changed through its
    // block, so that the decoded code is still there.
    bool TakeLastReading() {
        const Reading& last = m_lastReading;
        const zfdLoadedResource* const resource = GetResource();
        const ByteSpan data = GetData();
        if (!last.decoded || last.resource.get() != resource || last.generation != resource->GetGeneration() ||
            last.data.data() != data.data() || last.data.size() != data.size())
            return false;
        m_code = last.code;
        m_decoded = last.decoded;
        return true;
    }
    // Of a loaded block that has no last reading that holds: reads the header, and takes the decoded code that the
    // resource keeps or decodes it. Apart from Load, which it would slow down.
    [[gnu::noinline]] zccStatus ReadCode();

    zfdCodeKind m_kind;
    ByteOrder m_order;
    const std::array<uint8_t, 256>* m_fixedSizes;
    ByteSpan m_code; // the code part up to the end of the instructions
    // Of the last reading, which they outlast: they hold while the block is loaded with its decoded code.
    ByteSpan m_localTypes;
    ByteSpan m_arrays;
    size_t m_headerSize = 0;
    size_t m_position = 0;
    bool m_cutShort = false;
    zfdDecodedCode* m_decoded = nullptr;
    Reading m_lastReading;
};

// What the block of a subroutine has in front of its code part: a flags byte, u16 P, and the field types of its
// P parameters. The parameter list can be read while the block is loaded: it is read in place.
class zfdParameterList {
public:
    uint8_t GetFirstByte() const { return m_flags; }
    uint16_t GetCount() const { return static_cast<uint16_t>(m_types.size()); }
    uint8_t GetByteAt(size_t parameter) const { return parameter < m_types.size() ? m_types[parameter] : 0; }
    // The field type of each parameter, in place.
    ByteSpan GetTypes() const { return m_types; }

protected:
    // Returns what follows the list.
    ByteSpan ReadParameterList(ByteSpan data, ByteOrder order);

private:
    uint8_t m_flags = 0;
    ByteSpan m_types;
};
