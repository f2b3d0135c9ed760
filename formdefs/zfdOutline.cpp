#include "formdefs/zfdOutline.h"

#include "formdefs/zccTextListHandle.h"
#include "formdefs/zfdCatalogNode.h"
#include "formdefs/zfdFormIndexFile.h"

#include <algorithm>
#include <map>

namespace {

constexpr uint16_t kItemizationCategory = 1;

uint16_t CategoryOf(uint16_t kind, uint16_t order) {
    return kind == zfdFormKind::kItemization ? kItemizationCategory : FormCategoryOfOrder(order);
}

void LinkNodes(std::map<zccNameKey, zfdCatalogNode>& nodes, zfdCatalogNode& root) {
    for (auto& [name, node] : nodes) {
        const std::optional<zccNameKey>& parentName = node.GetParentName();
        if (!parentName)
            continue;
        if (parentName->IsBlank())
            root.AddChild(node);
        else if (const auto parent = nodes.find(*parentName); parent != nodes.end())
            parent->second.AddChild(node);
    }
}

void SortByPosition(std::vector<const zfdFormIndexForm*>& forms) {
    std::ranges::sort(forms, {}, &zfdFormIndexForm::position);
}

} // namespace

uint16_t FormCategoryOfOrder(uint16_t order) {
    constexpr std::pair<uint16_t, uint16_t> kCategoryBelow[] = {{1000, 2}, {1500, 4}, {2000, 5}, {3000, 3}};
    for (const auto& [limit, category] : kCategoryBelow) {
        if (order < limit)
            return category;
    }
    return 0;
}

uint16_t GetDefinitionCategory(const zfdFormDef* definition) {
    zccTextListHandle texts(definition, zfdBlockType::kOutlineTexts);
    if (!definition || (definition->GetFormKind() != zfdFormKind::kItemization && texts.Load() != kStatusOk))
        return 0;
    return CategoryOf(definition->GetFormKind(), ReadOutlineNumber(texts, zfdOutlineText::kOrder));
}

std::vector<zccNameKey> zfdFormIndexEntry::CollectFormNames() const {
    std::vector<zccNameKey> names;
    for (const zfdFormIndexForm* form : forms)
        names.push_back(form->name);
    return names;
}

uint16_t zfdFormIndexEntry::GetCategory() const {
    return forms.empty() ? 0 : CategoryOf(forms.front()->kind, forms.front()->order);
}

zfdFormIndexForm* zfdOutline::FindForm(const zccNameKey& name) {
    const auto form = std::ranges::lower_bound(m_forms, name, {}, &zfdFormIndexForm::name);
    return form != m_forms.end() && form->name == name ? &*form : nullptr;
}

zccStatus zfdOutline::Build(const zfdFormSetDef& formSet) {
    *this = {};
    std::map<zccNameKey, zfdCatalogNode> nodes;
    for (const zfdFormDef* form : formSet.GetFormDefs()) {
        zccTextListHandle texts(form, zfdBlockType::kOutlineTexts);
        if (form->TestFlags(0, zfdFormFlag::kHidden) || texts.Load() != kStatusOk)
            continue;
        m_forms.push_back({form->GetName(), form->GetFormKind(), static_cast<uint16_t>(m_forms.size()),
                           ReadOutlineNumber(texts, zfdOutlineText::kOrder)});
        if (ReadOutlineNumber(texts, zfdOutlineText::kWithoutSection) == 0)
            nodes.try_emplace(form->GetName(), *form, texts);
    }

    zfdCatalogNode root;
    LinkNodes(nodes, root);
    const zccStatus status = root.MergeSiblings();
    if (status == kStatusOk)
        AddSections(root, 0);
    else
        *this = {};
    return status;
}

void zfdOutline::AddSections(const zfdCatalogNode& parent, uint8_t depth) {
    for (const zfdCatalogNode* node : parent.Children()) {
        const auto sequence = static_cast<uint16_t>(m_sections.size());
        zfdFormIndexEntry section{node->TextA(), node->TextB(), depth, sequence, node->TextC(), {}};
        for (const zccNameKey& name : node->Entries())
            section.forms.push_back(FindForm(name));
        SortByPosition(section.forms);
        m_sections.push_back(std::move(section));
        AddSections(*node, depth + 1);
    }
}

void zfdOutline::WriteRecord(ByteWriter& writer) const {
    writer.U16(m_forms.size()).U16(m_sections.size());
    for (const zfdFormIndexForm& form : m_forms)
        WriteIndexText(writer, form.name.ToText()).U16(form.kind).U16(form.position).U16(form.order);
    for (const zfdFormIndexEntry& section : m_sections) {
        WriteIndexText(writer, section.title);
        WriteIndexText(writer, section.groupText).U8(section.depth).U16(section.sequence);
        WriteIndexText(writer, section.thirdText).U16(section.forms.size());
        for (const zfdFormIndexForm* form : section.forms)
            writer.U16(form->position);
    }
}

zccStatus zfdOutline::ReadRecord(ByteSpan record) {
    *this = {};
    ByteReader reader(record);
    const uint16_t formCount = reader.U16();
    const uint16_t sectionCount = reader.U16();
    while (m_forms.size() < formCount && reader.Ok()) {
        zfdFormIndexForm& form = m_forms.emplace_back();
        form.name.AssignText(ReadIndexText(reader, kMaxTextLength));
        form.kind = reader.U16();
        form.position = reader.U16();
        form.order = reader.U16();
    }
    while (m_sections.size() < sectionCount && reader.Ok())
        m_sections.push_back(ReadSection(reader));
    if (reader.Ok())
        return kStatusOk;
    *this = {};
    return kStatusReadError;
}

zfdFormIndexEntry zfdOutline::ReadSection(ByteReader& reader) const {
    zfdFormIndexEntry section;
    section.title = ReadIndexText(reader, kMaxTextLength);
    section.groupText = ReadIndexText(reader, kMaxTextLength);
    section.depth = reader.U8();
    section.sequence = reader.U16();
    section.thirdText = ReadIndexText(reader, kMaxTextLength);
    for (uint16_t count = reader.U16(); count > 0 && reader.Ok(); --count) {
        const uint16_t position = reader.U16();
        if (position < m_forms.size())
            section.forms.push_back(&m_forms[position]);
        else
            reader.Fail();
    }
    if (section.depth > kMaxDepth)
        reader.Fail();
    SortByPosition(section.forms);
    return section;
}
