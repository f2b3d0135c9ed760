#include "tools/formc/code.h"

#include "tools/formc/records.h"

namespace formc {

Code::Label Code::NewLabel() {
    m_labels.emplace_back();
    return m_labels.size() - 1;
}

void Code::AddTarget(Label label) {
    m_targets[m_instructions.Size()] = label;
    m_instructions.U16(0);
}

void Code::AddFormIndex(const std::string& formName) {
    m_formNames[m_instructions.Size()] = PaddedName(formName);
    m_instructions.U16(0);
}

void Code::AddFormNamesTo(std::set<std::string>& paddedNames) const {
    for (const auto& [position, name] : m_formNames)
        paddedNames.insert(name);
}

uint16_t Code::AddLocal(uint8_t type, uint16_t elements) {
    const auto slot = static_cast<uint16_t>(m_localTypes.size());
    m_localTypes.push_back(type);
    if (elements)
        m_arrays[slot] = elements;
    return slot;
}

// flags, u16 count, a type for each parameter
void Code::SetParameters(std::vector<uint8_t> types, uint8_t flags) {
    m_parameterList = ByteWriter().U8(flags).U16(static_cast<uint32_t>(types.size())).Append(types).Data();
}

// u16 start, u16 length of the code, u16 locals, u16 arrays, a type for each local, u16 slot and u16 elements for each
// array, the code. The start and all jump targets count from the first of these words.
Bytes Code::Encode(const std::set<std::string>& paddedFormNames) const {
    ByteWriter part;
    part.U16(0).U16(static_cast<uint32_t>(m_instructions.Size()));
    part.U16(static_cast<uint32_t>(m_localTypes.size())).U16(static_cast<uint32_t>(m_arrays.size()));
    part.Append(m_localTypes);
    for (const auto& [slot, elements] : m_arrays)
        part.U16(slot).U16(elements);
    const size_t start = part.Size();
    part.PatchU16(0, static_cast<uint32_t>(start));
    part.Append(m_instructions.Data());
    for (const auto& [position, label] : m_targets)
        part.PatchU16(start + position, static_cast<uint32_t>(start + m_labels[label].value()));
    for (const auto& [position, name] : m_formNames) {
        const auto index = std::distance(paddedFormNames.begin(), paddedFormNames.find(name));
        part.PatchU16(start + position, static_cast<uint32_t>(index));
    }
    return ByteWriter().Append(m_parameterList).Append(part.Data()).Data();
}

} // namespace formc
