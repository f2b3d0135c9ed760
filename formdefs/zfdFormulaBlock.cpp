#include "formdefs/zfdFormulaBlock.h"

#include "formdefs/zccTextRecords.h"

#include <utility>

namespace {

uint16_t BlockTypeOf(uint16_t item) {
    return static_cast<uint16_t>(zfdBlockType::kItemCodeBase + item);
}

} // namespace

zfdFormulaBlock::zfdFormulaBlock(zfdCodeKind kind, const zfdDefinition* definition, uint16_t item, bool bigEndian)
    : zfdCodeBlock(kind, definition, BlockTypeOf(item), bigEndian) {}

zccStatus zfdFormulaBlock::Bind(uint16_t item, zccRecordArrayHandle* names, std::span<const uint16_t> formKinds) {
    Unbind();
    SetType(BlockTypeOf(item));
    m_names = names;
    m_formKinds = formKinds;
    if (!names || names->IsLoaded())
        return kStatusOk;
    const zccStatus status = names->Load();
    m_namesLoadedHere = status == kStatusOk;
    return status == kStatusNoSuchResource ? kStatusOk : status;
}

void zfdFormulaBlock::Unbind() {
    if (std::exchange(m_namesLoadedHere, false))
        m_names->Unload();
    m_names = nullptr;
    m_formKinds = {};
}

bool zfdFormulaBlock::GetEntryRect(size_t index, zccNameKey& name) const {
    zccNameRecord record;
    if (!m_names || m_names->GetRecord(index, record) != kStatusOk)
        return false;
    name = record.GetName();
    return true;
}

zfdCalcFormulaBlock::zfdCalcFormulaBlock(const zfdDefinition* definition, uint16_t subroutine,
                                         zccRecordArrayHandle* names, std::span<const uint16_t> formKinds,
                                         bool bigEndian, intptr_t valueA, intptr_t valueB)
    : zfdFormulaBlock(zfdCodeKind::Subroutine, definition, 0, bigEndian), zfdParameterList(valueA, valueB) {
    Bind(static_cast<uint16_t>(kFirstItem + subroutine), names, formKinds);
}
