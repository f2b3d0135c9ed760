#pragma once

// The outline of a form set: its forms, and the nested sections in which the user sees them listed.

#include "formdefs/zfdFormSetDef.h"

#include <vector>

class zfdCatalogNode;

// The places in a form's text list zfdBlockType::kOutlineTexts.
namespace zfdOutlineText {
constexpr size_t kGroup = 0;
constexpr size_t kThirdText = 3;
constexpr size_t kOrder = 4;
constexpr size_t kGroupParent = 5;
constexpr size_t kAlternativeOrder = 6;
constexpr size_t kAlternativeParent = 7;
constexpr size_t kWithoutSection = 8;
} // namespace zfdOutlineText

// The category of an order number: 2 below 1000, 4 below 1500, 5 below 2000, 3 below 3000, else 0.
uint16_t FormCategoryOfOrder(uint16_t order);
// 1 for an itemization, 0 without a definition or outline texts, else that of its order number.
uint16_t GetDefinitionCategory(const zfdFormDef* definition);

// How many copies of a form in the open return...
struct zfdFormCounts {
    uint16_t withData = 0;
    uint16_t partOfReturn = 0;         // have their "__POR__" field set
    uint16_t partOfReturnUnmarked = 0; // have it set and hold no marked values
    uint16_t withMarkedCells = 0;
};

struct zfdFormIndexForm {
    zccNameKey name;
    uint16_t kind = 0;
    uint16_t position = 0; // in the form list of the outline
    uint16_t order = 0;
    zfdFormCounts counts = {};
};

// One section.
struct zfdFormIndexEntry {
    const zccString& GetText1() const { return title; }
    const zccString& GetText2() const { return groupText; }
    uint8_t GetFlagByte() const { return depth; }
    std::vector<zccNameKey> CollectFormNames() const;
    // That of the first form; 0 without forms.
    uint16_t GetCategory() const;

    zccString title;
    zccString groupText;
    uint8_t depth = 0;
    uint16_t sequence = 0;
    zccString thirdText;
    std::vector<const zfdFormIndexForm*> forms; // of the same outline, in name order
};

class zfdOutline {
public:
    static constexpr unsigned kMaxDepth = 25;
    static constexpr size_t kMaxTextLength = 255;

    zfdOutline() = default;
    zfdOutline(zfdOutline&&) = default;
    zfdOutline& operator=(zfdOutline&&) = default;

    // From the outline texts of the set's forms. 11354 when they nest too deeply; a failure leaves the outline empty.
    zccStatus Build(const zfdFormSetDef& formSet);

    // The record of the form index file. A damaged one gives kStatusReadError and leaves the outline empty.
    zccStatus ReadRecord(ByteSpan record);
    void WriteRecord(ByteWriter& writer) const;

    // In name order.
    const std::vector<zfdFormIndexForm>& GetForms() const { return m_forms; }
    // Depth first.
    const std::vector<zfdFormIndexEntry>& GetSections() const { return m_sections; }

protected:
    zfdFormIndexForm* FindForm(const zccNameKey& name);

    std::vector<zfdFormIndexForm> m_forms;

private:
    void AddSections(const zfdCatalogNode& parent, uint8_t depth);
    zfdFormIndexEntry ReadSection(ByteReader& reader) const;

    std::vector<zfdFormIndexEntry> m_sections;
};
