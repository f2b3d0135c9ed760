#pragma once

#include "formdefs/zfdCalcBlocks.h"
#include "formdefs/zfdFormulaBlock.h"
#include "foundation/zccNameKey.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class zfdFormDef;

// Among the forms that an itemization's code names, this one stands for its parent.
inline constexpr zccNameKey kParentFormName = "__STFM__";

struct zCalcFieldName {
    zccNameKey form;
    zccNameKey field;
    auto operator<=>(const zCalcFieldName&) const = default;
};

// What one item reads and computes. Every list is sorted.
struct zCalcItemFields {
    std::string name;
    std::vector<uint16_t> ownInputs;
    std::vector<uint16_t> outputs;
    std::vector<zCalcFieldName> otherInputs;
    // The number of rows of each output, from the definition's lines; empty when its tables could not be read.
    std::vector<uint16_t> outputRows;

    bool ReadsOwn(uint16_t field) const;
    bool ReadsOther(const zCalcFieldName& field) const;
    bool Computes(uint16_t field) const;
    std::span<const zCalcFieldName> InputsFrom(const zccNameKey& form) const;
};

// An item of this form that only seems to depend on the named item of the named form.
struct zCalcLinkRemoval {
    uint16_t reader = 0;
    zccNameKey sourceForm;
    std::string sourceItem;
};

// The calculation blocks of one form definition, checked and decoded once and shared by all its copies.
// A block that is missing counts as empty.
struct zCalcItemTables {
    // The code of further items would have the resource types of the lookup tables.
    static constexpr size_t kMaxItems = zfdBlockType::kLookupTableBase - zfdBlockType::kItemCodeBase - 1;

    // Null when it sets the status.
    static std::shared_ptr<const zCalcItemTables> Of(zccStatus& status, const zfdFormDef& definition);

    std::optional<uint16_t> FindCodeName(const zccNameKey& name) const;
    // The handle of an item's code, bound to the code names and to the kinds of the forms they name, which the copies
    // of the form take in turn: a recalculation of many copies then keeps one handle for each item of the definition,
    // where it would otherwise touch one for each item of every copy. Made on first use, and anew for another
    // definition or other kinds.
    zfdFormulaBlock& CodeOf(uint16_t item, const zfdDefinition* definition, std::span<const uint16_t> formKinds) const {
        if (item <= m_codes.size()) {
            const Code& code = m_codes[item - 1u];
            // A loop of its own: the kinds are few, and std::ranges::equal's call of memcmp costs a round of the
            // recalculation over 1 % more.
            bool fits = code.block && code.block->GetOwner() == definition && code.formKinds.size() == formKinds.size();
            for (size_t i = 0; fits && i < formKinds.size(); ++i)
                fits = code.formKinds[i] == formKinds[i];
            if (fits)
                return *code.block;
        }
        return NewCodeOf(item, definition, formKinds);
    }

    std::vector<zCalcItemFields> items; // item n at index n - 1
    std::vector<zfdItemLink> links;
    std::vector<zCalcLinkRemoval> removals;
    // The forms that the code refers to. A definition without this block has no items.
    std::vector<zccNameKey> codeNames;

private:
    zfdFormulaBlock& NewCodeOf(uint16_t item, const zfdDefinition* definition,
                               std::span<const uint16_t> formKinds) const;

    struct Code {
        std::unique_ptr<zfdFormulaBlock> block;
        // What the block is bound to.
        std::vector<uint16_t> formKinds;
    };
    mutable std::vector<Code> m_codes; // item n at index n - 1
};
