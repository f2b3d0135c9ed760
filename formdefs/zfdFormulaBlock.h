#pragma once

#include "formdefs/zfdCodeBlock.h"

// The code of one calculation item, with the tables by which it names other forms.
class zfdFormulaBlock : public zfdCodeBlock {
public:
    explicit zfdFormulaBlock(const zfdDefinition* definition, uint16_t item = 0, bool bigEndian = false)
        : zfdCodeBlock(zfdCodeKind::Item, definition, BlockTypeOf(item), bigEndian) {}

    // Selects the item. The form's table of form names, and the kind of each, must outlive the binding.
    void Bind(uint16_t item, std::span<const zccNameKey> names, std::span<const uint16_t> formKinds) {
        SetType(BlockTypeOf(item));
        m_names = names;
        m_formKinds = formKinds;
    }
    void Unbind() {
        m_names = {};
        m_formKinds = {};
    }

    // False for an index beyond the table.
    bool GetEntryRect(size_t index, zccNameKey& name) const {
        if (index < m_names.size())
            name = m_names[index];
        return index < m_names.size();
    }
    // 0 beyond the table.
    uint16_t GetWordAt(size_t index) const { return index < m_formKinds.size() ? m_formKinds[index] : 0; }
    std::span<const zccNameKey> GetSource() const { return m_names; }
    std::span<const uint16_t> GetOffsetTable() const { return m_formKinds; }

protected:
    zfdFormulaBlock(zfdCodeKind kind, const zfdDefinition* definition, bool bigEndian)
        : zfdCodeBlock(kind, definition, BlockTypeOf(0), bigEndian) {}

private:
    static uint16_t BlockTypeOf(uint16_t item) { return static_cast<uint16_t>(zfdBlockType::kItemCodeBase + item); }

    std::span<const zccNameKey> m_names;
    std::span<const uint16_t> m_formKinds;
};

// A subroutine of a form's items. It shares its caller's definition and tables.
class zfdCalcFormulaBlock : public zfdFormulaBlock, public zfdParameterList {
public:
    // Subroutines are stored like items whose numbers start here.
    static constexpr uint16_t kFirstItem = 300;

    zfdCalcFormulaBlock(const zfdFormulaBlock& caller, uint16_t subroutine, bool bigEndian = false)
        : zfdFormulaBlock(zfdCodeKind::Subroutine, caller.GetOwner(), bigEndian) {
        Bind(static_cast<uint16_t>(kFirstItem + subroutine), caller.GetSource(), caller.GetOffsetTable());
    }

protected:
    ByteSpan LocateCode(ByteSpan data) override { return ReadParameterList(data, GetByteOrder()); }
};
