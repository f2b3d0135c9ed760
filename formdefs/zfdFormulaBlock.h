#pragma once

#include "formdefs/zfdCodeBlock.h"

// The code of one calculation item, with the tables by which it names other forms.
class zfdFormulaBlock : public zfdCodeBlock {
public:
    explicit zfdFormulaBlock(const zfdDefinition* definition, uint16_t item = 0, bool bigEndian = false)
        : zfdFormulaBlock(zfdCodeKind::Item, definition, item, bigEndian) {}
    ~zfdFormulaBlock() override { Unbind(); }

    // Selects the item. `names` is the form's table of form names, loaded here if need be (null, or no such block:
    // the code names no form); `formKinds` has one word for each name. Both must outlive the binding.
    zccStatus Bind(uint16_t item, zccRecordArrayHandle* names, std::span<const uint16_t> formKinds);
    void Unbind();

    // False for an index beyond the table.
    bool GetEntryRect(size_t index, zccNameKey& name) const;
    // 0 beyond the table.
    uint16_t GetWordAt(size_t index) const { return index < m_formKinds.size() ? m_formKinds[index] : 0; }
    zccRecordArrayHandle* GetSource() const { return m_names; }
    std::span<const uint16_t> GetOffsetTable() const { return m_formKinds; }
    uint32_t GetExtraValue() const { return 0; }

protected:
    zfdFormulaBlock(zfdCodeKind kind, const zfdDefinition* definition, uint16_t item, bool bigEndian);

private:
    zccRecordArrayHandle* m_names = nullptr;
    std::span<const uint16_t> m_formKinds;
    bool m_namesLoadedHere = false;
};

// A subroutine of a form's items.
class zfdCalcFormulaBlock : public zfdFormulaBlock, public zfdParameterList {
public:
    // Subroutines are stored like items whose numbers start here.
    static constexpr uint16_t kFirstItem = 300;

    zfdCalcFormulaBlock(const zfdDefinition* definition, uint16_t subroutine, zccRecordArrayHandle* names,
                        std::span<const uint16_t> formKinds, bool bigEndian = false, intptr_t valueA = 0,
                        intptr_t valueB = 0);

protected:
    ByteSpan LocateCode(ByteSpan data) override { return ReadParameterList(data, GetByteOrder()); }
};
