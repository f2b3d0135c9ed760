#include "formdefs/zfdCodeBlock.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace {

constexpr size_t kFixedHeaderSize = 8;

// Serials and the stamps of what a code remembers come from one count.
uint64_t NextStamp() {
    static std::atomic<uint64_t> s_lastStamp{0};
    return s_lastStamp.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace

zccStatus zfdCodeBlock::ReadCode() {
    // Each part must fit in what the block holds.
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
    m_decoded = nullptr;
    auto& derivatives = GetResource()->GetDerivatives();
    for (const auto& derivative : derivatives) {
        if (derivative->GetKind() != zfdResourceDerivative::Kind::DecodedCode)
            continue;
        auto* const decoded = static_cast<zfdDecodedCode*>(derivative.get());
        if (decoded->Fits(m_kind, m_order, m_code, headerSize)) {
            m_decoded = decoded;
            break;
        }
    }
    if (!m_decoded) {
        auto decoded = std::make_unique<zfdDecodedCode>(m_kind, m_order, m_code, headerSize, start);
        m_decoded = decoded.get();
        derivatives.push_back(std::move(decoded));
    }
    m_lastReading = {GetHeldResource(), GetResource()->GetGeneration(), GetData(), m_code, m_decoded};
    return kStatusOk;
}

void zfdCodeBlock::GetEntry(size_t array, uint16_t& local, uint16_t& elementCount) const {
    ByteReader reader(GetArrayEntries(), m_order);
    local = reader.Seek(kArrayEntrySize * array).U16();
    elementCount = reader.U16();
}

uint16_t zfdCodeBlock::Begin() {
    const uint16_t start = ByteReader(m_code, m_order).U16();
    m_position = start;
    return start;
}

bool zfdCodeBlock::SetPosition(size_t position) {
    if (position < (m_decoded ? m_headerSize : 0) || position > m_code.size())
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
    const size_t count = std::min(operand.size(), replacement.size());
    std::copy_n(replacement.begin(), count, const_cast<uint8_t*>(operand.data()));
    if (count == 0 || !IsLoaded())
        return;
    // Every decoded form of these bytes follows, also one that another kind of handle has made.
    for (const auto& derivative : GetResource()->GetDerivatives()) {
        if (derivative->GetKind() == zfdResourceDerivative::Kind::DecodedCode)
            static_cast<zfdDecodedCode*>(derivative.get())->Update(operand.first(count));
    }
}

zfdDecodedCode::zfdDecodedCode(zfdCodeKind kind, ByteOrder order, ByteSpan code, size_t headerSize, size_t start)
    : zfdResourceDerivative(Kind::DecodedCode),
      m_kind(kind),
      m_order(order),
      m_code(code),
      m_headerSize(headerSize),
      m_indexAt(code.size() + 1, zfdInstruction::kNone) {
    m_serial = NextStamp();
    m_calleesStamp = NextStamp();
    // Room for instructions of two bytes on average and the End behind them, so that decoding seldom moves them: a
    // block dropped and read again is decoded again.
    m_instructions.reserve((code.size() - std::min(headerSize, code.size())) / 2 + 2);
    m_start = DecodeFrom(start);
    ResolveTargets(0);
    FindRuns(0);
}

uint32_t zfdDecodedCode::Locate(size_t position) {
    const size_t decodedBefore = m_instructions.size();
    const uint32_t index = Find(position);
    ResolveTargets(decodedBefore);
    // What an instruction is followed by was decoded with it, so only the new ones can begin new runs.
    FindRuns(decodedBefore);
    return index;
}

void zfdDecodedCode::Update(ByteSpan changed) {
    // The part of the changed bytes that lies in this code, by address: the bytes may belong to another code part
    // of the same block.
    const auto code = reinterpret_cast<uintptr_t>(m_code.data());
    const auto begin = std::max(reinterpret_cast<uintptr_t>(changed.data()), code);
    const auto end = std::min(reinterpret_cast<uintptr_t>(changed.data()) + changed.size(), code + m_code.size());
    if (begin >= end)
        return;
    const size_t from = begin - code;
    const size_t to = end - code;
    const size_t decodedBefore = m_instructions.size();
    for (uint32_t index = 0; index < decodedBefore; ++index) {
        const zfdInstruction& instruction = m_instructions[index];
        const size_t begin = instruction.position;
        const size_t end = instruction.cutShort ? m_code.size() : begin + 1 + instruction.size;
        if (begin >= to || end <= from)
            continue;
        Decode(index, begin);
        if (!EndsCode(m_instructions[index]))
            m_instructions[index].next = DecodeFrom(begin + 1 + m_instructions[index].size);
    }
    // The targets of the changed instructions are found anew, which may decode more; a changed instruction may end
    // or begin a run of any instruction before it.
    ResolveTargets(0);
    FindRuns(0);
}

zccResourceHandle::Location zfdDecodedCode::FindCallee(uint16_t type) const {
    const auto found = std::ranges::find(m_callees, type, &zccResourceHandle::Location::type);
    return found != m_callees.end() ? *found : zccResourceHandle::Location{};
}

const zccResourceHandle::Location* zfdDecodedCode::FindCalleeEntry(uint16_t type) const {
    const auto found = std::ranges::find(m_callees, type, &zccResourceHandle::Location::type);
    return found != m_callees.end() ? &*found : nullptr;
}

void zfdDecodedCode::RememberCallee(zccResourceHandle::Location found) {
    const auto known = std::ranges::find(m_callees, found.type, &zccResourceHandle::Location::type);
    if (known != m_callees.end())
        *known = std::move(found);
    else
        m_callees.push_back(std::move(found));
    m_calleesStamp = NextStamp();
}

bool zfdDecodedCode::EndsCode(const zfdInstruction& instruction) const {
    return instruction.cutShort || instruction.position >= m_code.size();
}

void zfdDecodedCode::Decode(uint32_t index, size_t position) {
    zfdInstruction instruction;
    instruction.position = static_cast<uint32_t>(position);
    instruction.opcode = static_cast<uint8_t>(zfdCoreOp::End);
    if (position < m_code.size()) {
        const uint8_t opcode = m_code[position];
        const size_t size = OperandSize(m_kind, opcode, m_code.subspan(position + 1), m_order);
        if (size > m_code.size() - position - 1) {
            instruction.cutShort = true;
        } else {
            instruction.opcode = opcode;
            instruction.size = static_cast<uint32_t>(size);
            const uint8_t* const bytes = m_code.data() + position + 1;
            if (size >= 1)
                instruction.word = bytes[0];
            if (size >= 2)
                instruction.word = static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
            if (size >= 3)
                instruction.thirdByte = bytes[2];
            if (size >= 4)
                instruction.number = static_cast<int32_t>(uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 |
                                                          uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24);
            if (size >= 6)
                instruction.secondWord = static_cast<uint16_t>(bytes[4] | bytes[5] << 8);
        }
    }
    instruction.dispatch = instruction.opcode;
    instruction.next = m_instructions[index].next;
    m_instructions[index] = instruction;
}

uint32_t zfdDecodedCode::Find(size_t position) {
    if (position < m_headerSize || position > m_code.size())
        return zfdInstruction::kNone;
    return DecodeFrom(position);
}

uint32_t zfdDecodedCode::DecodeFrom(size_t position) {
    uint32_t first = zfdInstruction::kNone;
    uint32_t previous = zfdInstruction::kNone;
    for (;;) {
        uint32_t index = m_indexAt[position];
        const bool known = index != zfdInstruction::kNone;
        if (!known) {
            index = static_cast<uint32_t>(m_instructions.size());
            m_instructions.emplace_back();
            m_indexAt[position] = index;
            Decode(index, position);
        }
        if (previous != zfdInstruction::kNone)
            m_instructions[previous].next = index;
        if (first == zfdInstruction::kNone)
            first = index;
        if (known || EndsCode(m_instructions[index]))
            return first;
        previous = index;
        position += 1 + m_instructions[index].size;
    }
}

void zfdDecodedCode::ResolveTargets(size_t from) {
    // Finding a target may decode more, which this loop then reaches too.
    for (size_t index = from; index < m_instructions.size(); ++index) {
        using enum zfdCoreOp;
        switch (static_cast<zfdCoreOp>(m_instructions[index].opcode)) {
        case Jump:
        case JumpIfTrue:
        case JumpIfFalse:
        case OrElse:
        case AndThen: {
            const uint32_t target = Find(m_instructions[index].word);
            m_instructions[index].target = target;
            break;
        }
        default:
            break;
        }
    }
}

namespace {

// The offset of a binary operator in the fusions of a constant or a local that it follows; -1 for any other opcode.
int BinaryOperatorRank(uint8_t opcode) {
    using enum zfdCoreOp;
    switch (static_cast<zfdCoreOp>(opcode)) {
    case Add:
        return 0;
    case Subtract:
        return 1;
    case Multiply:
        return 2;
    case Divide:
        return 3;
    case Remainder:
        return 4;
    case Maximum:
        return 5;
    case Minimum:
        return 6;
    default:
        return -1;
    }
}

int ComparisonRank(uint8_t opcode) {
    using enum zfdCoreOp;
    switch (static_cast<zfdCoreOp>(opcode)) {
    case Less:
        return 0;
    case Greater:
        return 1;
    case Equal:
        return 2;
    case NotEqual:
        return 3;
    case GreaterOrEqual:
        return 4;
    case LessOrEqual:
        return 5;
    default:
        return -1;
    }
}

zfdFusion Ranked(zfdFusion first, int rank) {
    return static_cast<zfdFusion>(static_cast<int>(first) + rank);
}

} // namespace

void zfdDecodedCode::FindRuns(size_t from) {
    using enum zfdCoreOp;
    const auto following = [this](const zfdInstruction& instruction) -> const zfdInstruction* {
        return instruction.next != zfdInstruction::kNone ? &m_instructions[instruction.next] : nullptr;
    };
    for (size_t index = from; index < m_instructions.size(); ++index) {
        zfdInstruction& first = m_instructions[index];
        zfdFusion fused = zfdFusion::None;
        const zfdInstruction* const second = following(first);
        const auto opcode = static_cast<zfdCoreOp>(first.opcode);
        // Every scale of a decimal constant below 9 is that of a type, as that of an integer is 0.
        const auto isConstant = [](const zfdInstruction& instruction) {
            const auto opcode = static_cast<zfdCoreOp>(instruction.opcode);
            return opcode == PushInteger || (opcode == PushDecimal && instruction.secondWord < 9);
        };
        // The rank of the comparison that follows a constant at `constant` and that a JumpIfFalse follows, or -1.
        const auto comparedWith = [&](const zfdInstruction* constant) {
            const zfdInstruction* const compare = constant && isConstant(*constant) ? following(*constant) : nullptr;
            const zfdInstruction* const jump = compare ? following(*compare) : nullptr;
            return jump && jump->opcode == static_cast<uint8_t>(JumpIfFalse) ? ComparisonRank(compare->opcode) : -1;
        };
        const bool constant = isConstant(first);
        if (second && (constant || opcode == LoadLocal)) {
            if (const int rank = BinaryOperatorRank(second->opcode); rank >= 0)
                fused = Ranked(constant ? zfdFusion::ConstantThenAdd : zfdFusion::LocalThenAdd, rank);
            else if (const int compared = comparedWith(constant ? &first : second); compared >= 0)
                fused = Ranked(constant ? zfdFusion::ConstantLessJump : zfdFusion::LocalLessJump, compared);
        }
        first.fused = fused;
        first.dispatch = fused == zfdFusion::None
                             ? first.opcode
                             : static_cast<uint16_t>(zfdInstruction::kFusedBase + static_cast<uint16_t>(fused));
        // Of an item or a subroutine: a Name, a Path of that one name and a LoadFieldAt without a row read a field of
        // another form, which the host takes as one step (zfdInstruction::target).
        const auto isField = [](const zfdInstruction* instruction, zfdFieldOp op) {
            return instruction && instruction->opcode == static_cast<uint8_t>(op) && !instruction->cutShort;
        };
        if ((m_kind == zfdCodeKind::Item || m_kind == zfdCodeKind::Subroutine) && isField(&first, zfdFieldOp::Name)) {
            if (first.target != zfdInstruction::kNone)
                first.next = std::exchange(first.target, zfdInstruction::kNone);
            const zfdInstruction* const path = following(first);
            const zfdInstruction* const load =
                isField(path, zfdFieldOp::Path) && path->word == 1 ? following(*path) : nullptr;
            if (isField(load, zfdFieldOp::LoadFieldAt) && load->size > 0 && m_code[load->position + load->size] == 0 &&
                load->next != zfdInstruction::kNone) {
                first.target = first.next;
                first.next = load->next;
            }
        }
    }
}

ByteSpan zfdParameterList::ReadParameterList(ByteSpan data, ByteOrder order) {
    ByteReader reader(data, order);
    m_flags = reader.U8();
    m_types = reader.Take(reader.U16());
    return RemainingBytes(reader);
}
