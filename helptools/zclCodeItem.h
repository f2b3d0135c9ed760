#pragma once

// What the check-script evaluator (zclInsertCodeContext.h) hands out: one finding of a check, or one entry that the
// interview asks about for a field. The evaluator owns every item it made; a caller's pointer holds until the
// evaluator drops the item (the group selected again, Reset, destruction).

#include "calc/zCalcValue.h"
#include "foundation/zccString.h"
#include "helptools/zhpTextBuffer.h"

#include <memory>
#include <vector>

class zfsForm;
class zfsFormSet;

class zclCodeItem {
public:
    static constexpr uint16_t kTypeCode = 7;
    static constexpr uint32_t kNoFormId = 0xFFFFFFFF;
    // The kind word: how urgently the user should look at it.
    static constexpr uint16_t kKindInformation = 0;
    static constexpr uint16_t kKindShouldFix = 1;
    static constexpr uint16_t kKindMustFix = 2;

    virtual ~zclCodeItem() = default;
    // kItemText, kItemEntry or kItemField.
    virtual uint16_t GetTypeCode() const = 0;

    uint16_t GetKind() const { return m_kind; }
    void SetKind(uint16_t kind) { m_kind = kind; }
    // The number of the check group that made it.
    uint16_t GetNumber() const { return m_number; }
    void SetNumber(uint16_t number) { m_number = number; }
    bool HasFormId() const { return m_formId != kNoFormId; }
    uint32_t GetFormId() const { return m_formId; }
    void SetFormId(uint32_t formId) { m_formId = formId; }
    // 1 when the form of the item's id is in the form set (the item's form is then set, else cleared), 0 when it is
    // not; kStatusItemMissing without a form set.
    uint16_t ResolveForm(zccStatus& status, const zfsFormSet* formSet);
    zfsForm* GetResolvedForm() const { return m_form; }

private:
    zfsForm* m_form = nullptr;
    uint16_t m_kind = kKindShouldFix;
    uint16_t m_number = 0;
    uint32_t m_formId = kNoFormId;
};

inline constexpr uint16_t kItemText = 1;
inline constexpr uint16_t kItemEntry = 2;
inline constexpr uint16_t kItemField = 3;

// For the interview: a question group and node to ask, with its arguments.
class zclTextItem final : public zclCodeItem {
public:
    zclTextItem(zccString label, zccString text) : m_label(std::move(label)), m_text(std::move(text)) {}

    uint16_t GetTypeCode() const override { return kItemText; }
    const zccString& GetLabel() const { return m_label; }
    const zccString& GetText() const { return m_text; }
    void AddValue(const zCalcValue& value) { m_values.push_back(value); }
    const std::vector<zCalcValue>& GetValues() const { return m_values; }
    // Fresh copies of the values, null for a missing one; they replace the copies made before, which the item owns.
    const std::vector<zfsValuePtr>& BuildValueArray(zccStatus& status, size_t& count);

private:
    zccString m_label;
    zccString m_text;
    std::vector<zCalcValue> m_values;
    std::vector<zfsValuePtr> m_copies;
};

// For the interview: a field of a form (its id is the item's form id) and a text about it.
class zclCodeEntry final : public zclCodeItem {
public:
    zclCodeEntry(uint16_t field, uint16_t row, zccString name)
        : m_flags(row), m_number(field), m_name(std::move(name)) {}

    uint16_t GetTypeCode() const override { return kItemEntry; }
    // The form (once resolved), the field in `number` and the row in `flags`.
    zfsForm* GetParts(uint16_t& flags, uint16_t& number, zccString& name) const {
        flags = m_flags;
        number = m_number;
        name = m_name;
        return GetResolvedForm();
    }
    uint16_t GetFlags() const { return m_flags; }
    uint16_t GetFieldNumber() const { return m_number; }
    const zccString& GetName() const { return m_name; }
    zfsForm* GetTarget() const { return GetResolvedForm(); }

private:
    uint16_t m_flags;
    uint16_t m_number;
    zccString m_name;
};

// For the auditor: a help text about a field, whose field references are links.
class zclFieldItem final : public zclCodeItem {
public:
    zclFieldItem(std::unique_ptr<zhpTextBuffer> text, zfsForm* form, uint16_t field, uint16_t row)
        : m_text(std::move(text)), m_formRef(form), m_field(field), m_row(row) {}

    uint16_t GetTypeCode() const override { return kItemField; }
    zfsForm* GetFormRef() const { return m_formRef; }
    uint16_t GetFieldNumber() const { return m_field; }
    uint16_t GetRow() const { return m_row; }
    const zhpTextBuffer& GetText() const { return *m_text; }
    // A copy of the text bound to the same form set; null with kStatusOutOfMemory when it cannot be made.
    std::unique_ptr<zhpTextBuffer> CloneTextBuffer(zccStatus& status) const;

private:
    std::unique_ptr<zhpTextBuffer> m_text;
    zfsForm* m_formRef;
    uint16_t m_field;
    uint16_t m_row;
};
