#pragma once

#include "formdefs/zfdOpcodes.h"
#include "tools/formc/syntax.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace formc {

// A block of bytecode under construction.
class Code {
public:
    using Label = size_t;

    // Appends an opcode; its operand is written to the result.
    template <typename Opcode>
    ByteWriter& Emit(Opcode opcode) {
        return m_instructions.U8(static_cast<uint8_t>(opcode));
    }
    ByteWriter& Instructions() { return m_instructions; }

    Label NewLabel();
    void Place(Label label) { m_labels[label] = m_instructions.Size(); }
    bool IsPlaced(Label label) const { return m_labels[label].has_value(); }
    // Operands that are known only at the end: a jump target, and a form's place in the table of names.
    void AddTarget(Label label);
    void AddFormIndex(const std::string& formName);
    void AddFormNamesTo(std::set<std::string>& paddedNames) const;

    // Answers the slot. With elements it is an array.
    uint16_t AddLocal(uint8_t type, uint16_t elements = 0);
    // Makes this a subroutine, whose block begins with its parameters.
    void SetParameters(std::vector<uint8_t> types, uint8_t flags);

    Bytes Encode(const std::set<std::string>& paddedFormNames) const;

private:
    ByteWriter m_instructions;
    std::vector<std::optional<size_t>> m_labels;
    std::map<size_t, Label> m_targets;         // by the position of the operand
    std::map<size_t, std::string> m_formNames; // the same
    Bytes m_localTypes;
    std::map<uint16_t, uint16_t> m_arrays; // elements by slot
    Bytes m_parameterList;
};

} // namespace formc
