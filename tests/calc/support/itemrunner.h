#pragma once

#include "calc/zCalcFieldInterpreter.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsMessageList.h"
#include "returndata/zfsProductContext.h"
#include "tests/formdefs/support/testproduct.h"

#include <map>

// A return whose calculation items run one by one when they are told to: it stands in for the recalculation manager
// and the message list. Whatever goes wrong in setting it up throws.
class ItemRunner : public zCalcFieldContext, public zfsMessageList {
public:
    // The definitions are in the language of tools/formc; the return has their first form set and its form MAIN.
    explicit ItemRunner(std::string_view definitions);
    // The shipped definitions, with the cover form as the main one.
    ItemRunner();

    // Replaces the return by a new one and forgets the messages.
    void Restart();
    zfsForm& Main() { return *m_main; }
    zfsFormSet& FormSet() { return *m_main->GetFormSet(); }
    zfsForm& Add(const zccNameKey& name, zfsForm* parent = nullptr);

    // Values are written as in valuetext.h.
    static void Enter(zfsForm& form, const zccNameKey& field, std::string_view value, uint16_t row = 0,
                      uint16_t cellFlags = 0);
    static std::string Read(const zfsForm& form, const zccNameKey& field, uint16_t row = 0);

    zccStatus Run(zfsForm& form, uint16_t item = 1);
    static uint16_t ItemNamed(const zfsForm& form, std::string_view name);
    // All items of the form in the order of their numbers, up to the first that fails.
    zccStatus RunAll(zfsForm& form);

    zfsForm* GetCurrentForm() const override { return m_form; }
    uint16_t GetCurrentItemId() const override { return m_item; }
    uint16_t GetCurrentItemField() override { return 1; }
    zfsForm* FindFormByPath(const zCalcFormPath& path) override;
    std::vector<zfsForm*> FindCopiesByPath(const zCalcFormPath& path) override;
    zfsMessageList* GetMessageList() const override { return const_cast<ItemRunner*>(this); }
    zccStatus CalcClampValue(zfsForm& form, uint16_t item, uint16_t field, uint16_t row, zfsValueCell* value,
                             zccStatus) override;
    bool IsInNoYieldMode() const override { return false; }
    void SetLastYieldTime(DWORD) override {}

    zccStatus AddMessage(uint16_t item, zfsForm& form, uint16_t field, uint16_t row, uint16_t number) override;
    zccStatus AddMessageText(uint16_t, zfsForm& form, uint16_t field, uint16_t row, std::string_view text) override;
    void RemoveForCode(zfsForm&, uint16_t) override {}
    void RemoveForField(zfsForm&, uint16_t, uint16_t) override {}
    void RemoveForForm(zfsForm&) override {}
    void ForgetForm(const zfsForm&) override {}
    void Refresh() override {}
    uint16_t Count() const override { return static_cast<uint16_t>(messages.size()); }
    bool HasMessage(const zfsForm&, uint16_t, uint16_t) const override { return false; }

    TestProgram program;
    TestServices services;
    zCalcFieldInterpreter interpreter;
    // "FIELD[row] 27" or "FIELD[row] text".
    std::vector<std::string> messages;
    zccStatus listAnswer = kStatusOk;

private:
    // What the program keeps for the items of one definition: the table of form names and the handle of each item's
    // code, made at its first run.
    struct DefinitionItems {
        std::vector<zccNameKey> names;
        std::vector<uint16_t> kinds;
        std::vector<std::unique_ptr<zfdFormulaBlock>> blocks; // by item
    };

    void Open();
    DefinitionItems& ItemsOf(const zfdFormDef& definition);
    // The handle of an item's code of the definition that ran last is found inline, as the program's calculation
    // item finds its own.
    zfdFormulaBlock& BlockOf(const zfdFormDef& definition, uint16_t item) {
        if (m_lastDefinition == &definition && item < m_lastItems->blocks.size()) {
            if (zfdFormulaBlock* const block = m_lastItems->blocks[item].get())
                return *block;
        }
        return NewBlockOf(definition, item);
    }
    zfdFormulaBlock& NewBlockOf(const zfdFormDef& definition, uint16_t item);

    std::unique_ptr<zfsProductContext> m_context;
    // After the context, whose definitions the handles name.
    std::map<const zfdFormDef*, DefinitionItems> m_items;
    const zfdFormDef* m_lastDefinition = nullptr;
    DefinitionItems* m_lastItems = nullptr;
    zccNameKey m_mainName = "MAIN";
    zfsForm* m_main = nullptr;
    zfsForm* m_form = nullptr;
    uint16_t m_item = 0;
};
