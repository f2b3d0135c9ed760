#include "tests/calc/support/itemrunner.h"

#include "formdefs/zccTextRecords.h"
#include "formdefs/zfdCalcBlocks.h"
#include "formdefs/zfdFormSetDef.h"
#include "tests/calc/support/valuetext.h"

#include <stdexcept>

namespace {

void Require(zccStatus status) {
    if (status != kStatusOk)
        throw std::runtime_error("setting up the return gave status " + std::to_string(status));
}

bool LiesAt(const zfsForm* form, const zCalcFormPath& path, bool anyCopy) {
    for (auto entry = path.rbegin(); entry != path.rend(); ++entry, form = form->GetParentForm(), anyCopy = false) {
        if (!form || form->GetNameKey() != entry->name || (!anyCopy && form->GetCopyNumber() != entry->copy))
            return false;
    }
    return !form;
}

} // namespace

ItemRunner::ItemRunner(std::string_view definitions) : program(definitions) {
    Open();
}

ItemRunner::ItemRunner() : m_mainName("EST1A") {
    program.InstallShipped();
    Open();
}

void ItemRunner::Open() {
    zccStatus status = kStatusOk;
    m_context = std::make_unique<zfsProductContext>(status, kDefinitionPattern, program.FormDirectories(), true);
    Require(status);
    Restart();
}

void ItemRunner::Restart() {
    if (m_main)
        delete FormSet().GetReturnFile();
    messages.clear();
    zccStatus status = kStatusOk;
    auto* file = new zfsReturnFile(status, *m_context);
    auto* formSet = new zfsFormSet(status, *file, *m_context->GetCatalogue()->GetFormSetDefs().front());
    Require(status);
    m_main = zfsForm::Create(status, *formSet, m_mainName);
    Require(status);
}

zfsForm& ItemRunner::Add(const zccNameKey& name, zfsForm* parent) {
    zccStatus status = kStatusOk;
    zfsForm* form = parent ? zfsForm::zfsFormChild(status, *parent, name) : zfsForm::Create(status, FormSet(), name);
    Require(status);
    return *form;
}

void ItemRunner::Enter(zfsForm& form, const zccNameKey& field, std::string_view value, uint16_t row,
                       uint16_t cellFlags) {
    Require(form.SetFieldValue(form.FindField(field), row, ValueFrom(value), {.cellFlags = cellFlags}));
}

std::string ItemRunner::Read(const zfsForm& form, const zccNameKey& field, uint16_t row) {
    zccStatus status = kStatusOk;
    const zfsValuePtr value = form.GetFieldValueByName(status, field, row);
    Require(status);
    return Describe(value);
}

ItemRunner::DefinitionItems& ItemRunner::ItemsOf(const zfdFormDef& definition) {
    if (m_lastDefinition == &definition)
        return *m_lastItems;
    const auto [place, isNew] = m_items.try_emplace(&definition);
    DefinitionItems& table = place->second;
    m_lastDefinition = &definition;
    m_lastItems = &table;
    zccRecordArrayHandle block(&definition, zfdBlockType::kCodeNames);
    if (!isNew || block.Load() != kStatusOk)
        return table;
    for (zccNameRecord record; block.Next(record);) {
        const zfdFormDef* named = FormSet().FindFormDef(record.GetName());
        table.names.push_back(record.GetName());
        table.kinds.push_back(named ? named->GetFormKind() : 0);
    }
    return table;
}

// As a calculation item does, the handle of an item's code is kept from run to run.
zfdFormulaBlock& ItemRunner::NewBlockOf(const zfdFormDef& definition, uint16_t item) {
    DefinitionItems& items = ItemsOf(definition);
    if (items.blocks.size() <= item)
        items.blocks.resize(item + 1u);
    std::unique_ptr<zfdFormulaBlock>& block = items.blocks[item];
    if (!block) {
        block = std::make_unique<zfdFormulaBlock>(&definition);
        block->Bind(item, items.names, items.kinds);
    }
    return *block;
}

zccStatus ItemRunner::Run(zfsForm& form, uint16_t item) {
    zccStatus status = kStatusOk;
    const zfsDefinitionLock tables(status, form);
    const zfsCellLock cells(status, form);
    Require(status);
    m_form = &form;
    m_item = item;
    zfdFormulaBlock& block = BlockOf(*form.GetDefinition(), item);
    CalcClearInterruptLatch();
    CalcClearNoYieldFlag();
    interpreter.Prepare(&block, nullptr, true);
    return interpreter.Run();
}

uint16_t ItemRunner::ItemNamed(const zfsForm& form, std::string_view name) {
    zccStatus status = kStatusOk;
    zfdBlock2600 items(status, form.GetDefinition());
    uint16_t code = 0;
    zccString itemName;
    for (uint16_t item = 1; items.Next(code, itemName); ++item) {
        if (itemName == name)
            return item;
    }
    throw std::runtime_error("there is no item " + std::string(name));
}

zccStatus ItemRunner::RunAll(zfsForm& form) {
    zccStatus status = kStatusOk;
    const uint16_t count = zfdBlock2600(status, form.GetDefinition()).GetCount();
    for (uint16_t item = 1; item <= count && status == kStatusOk; ++item)
        status = Run(form, item);
    return status;
}

zfsForm* ItemRunner::FindFormByPath(const zCalcFormPath& path) {
    for (zfsForm* form : FormSet().FormsNamed(path.back().name)) {
        if (LiesAt(form, path, false))
            return form;
    }
    return nullptr;
}

std::vector<zfsForm*> ItemRunner::FindCopiesByPath(const zCalcFormPath& path) {
    std::vector<zfsForm*> copies;
    for (zfsForm* form : FormSet().FormsNamed(path.back().name)) {
        if (LiesAt(form, path, true))
            copies.push_back(form);
    }
    return copies;
}

zccStatus ItemRunner::CalcClampValue(zfsForm& form, uint16_t item, uint16_t field, uint16_t row, zfsValueCell* value,
                                     zccStatus) {
    value->SetPayload(value->GetPayload() < 0 ? -999'999'999 : 999'999'999);
    value->AddFlags(kValueInError);
    return AddMessage(item, form, field, row, 34);
}

zccStatus ItemRunner::AddMessage(uint16_t item, zfsForm& form, uint16_t field, uint16_t row, uint16_t number) {
    return AddMessageText(item, form, field, row, std::to_string(number));
}

zccStatus ItemRunner::AddMessageText(uint16_t, zfsForm& form, uint16_t field, uint16_t row, std::string_view text) {
    zccNameKey name;
    form.GetFieldName(field, name);
    messages.push_back(name.ToText() + "[" + std::to_string(row) + "] " + std::string(text));
    return listAnswer;
}
