#pragma once

#include "formview/zweFieldChoiceList.h"
#include "formview/zweFieldStatus.h"
#include "formview/zweInputViewCell.h"

class zweFormCopy;
class zweFormHolder;

// The on-screen working copy of one field in one row of one form: it binds through its field status, shows the
// stored value through the filter of the field's type, and turns edited text back into a stored value. The first
// edit takes the calculated, converted, imported and finance marks from the display copy, so that what the user
// typed is stored as the user's; the next Load reads the form's marks again.
class zweFieldViewCell : public zweInputViewCell {
public:
    zweFieldViewCell() = default;
    zweFieldViewCell(zccStatus& status, zccString& text, zweFormHolder& holder, uint16_t field, uint16_t row,
                     uint16_t typingMode = 0, uint16_t maxLength = 0);

    // The field editors pass typing mode 0 and length 0, which takes the definition's default length.
    zccStatus Load(zccString& text, zweFormHolder& holder, uint16_t field, uint16_t row, uint16_t typingMode = 0,
                   uint16_t maxLength = 0);
    zccStatus LoadFromCopy(zccString& text, zweFormCopy& copy, uint16_t field, uint16_t row, uint16_t typingMode = 0,
                           uint16_t maxLength = 0);

    void SetEstimatedMark(bool on) override;
    zccStatus KeyTyped(std::string_view text, uint16_t start, uint16_t end, char character, zweCellText& edit) override;
    zccStatus ReplaceSelection(std::string_view text, uint16_t start, uint16_t end, std::string_view inserted,
                               zweCellText& edit) override;
    zccStatus DeleteKey(std::string_view text, uint16_t start, uint16_t end, uint16_t direction,
                        zweCellText& edit) override;
    // Codes other than kCodeAccepted and kCodeIncomplete store nothing; the caller shows their message.
    virtual zccStatus StoreValue(std::string_view text, uint16_t& code);

    bool HasSourceLink() const { return m_status.HasSourceLink(); }
    bool IsEditable() const { return m_status.IsEditable(); }
    bool CanItemizeOrOverride() const { return m_status.CanItemize(); }
    bool IsCalculatedOnly() const { return m_status.IsCalculatedOnly(); }
    bool IsOverridden() const { return m_status.IsOverridden(); }
    bool IsItemized() const { return m_status.IsFromItemization(); }
    bool IsCalculated() const { return m_status.IsCalculated(); }
    bool IsFinanceImported() const { return m_status.IsFromFinance(); }
    bool IsEstimated() const { return IsEstimatedMark(); }
    bool HasChoices() const { return m_choices.IsFound(); }
    zweFormHolder* GetForm() const { return m_status.GetFormHolder(); }
    zweFormCopy* GetCopy() const { return m_status.GetCopy(); }
    void GetFieldPos(uint16_t& field, uint16_t& row) const { m_status.GetFieldRow(field, row); }
    void SetOverridden(bool on) { m_status.SetOverridden(on); }
    zweFieldChoiceList& GetChoiceList() { return m_choices; }
    zweFieldStatus& GetStatus() { return m_status; }
    const zweFieldStatus& GetStatus() const { return m_status; }

private:
    zccStatus Finish(zccStatus status, zfsValuePtr value, zccString& text, uint16_t typingMode, uint16_t maxLength);
    void NoteFirstEdit(const zweCellText& edit);

    zweFieldStatus m_status{&m_attributes};
    zweFieldChoiceList m_choices;
};

// A check box's cell: a descriptor and what makes its value.
class zweSimpleViewCell : public zccObject {
public:
    virtual void SetEstimatedMark(bool on);
    // Checked gives a value of payload 1 with the descriptor's type and flags, unchecked none.
    virtual zccStatus MakeCheckValue(bool checked, zfsValuePtr& value) const;

    zweFieldAttributes& GetAttributes() { return m_attributes; }

protected:
    zweFieldAttributes m_attributes;
};

// The cell of check-box fields (value types 1 to 3). Its value is 1 when checked and none when not.
class zweCheckBoxViewCell : public zweSimpleViewCell {
public:
    // Through the source's copy when it has one, else through its form holder.
    zccStatus Load(zweFieldViewCell& source, uint16_t field, uint16_t row, bool& hadValue);
    zccStatus StoreChecked(bool checked);

    void SetOverridden(bool on) { m_status.SetOverridden(on); }
    bool IsEditable() const { return m_status.IsEditable(); }
    bool IsOverridden() const { return m_status.IsOverridden(); }
    bool IsCalculatedOnly() const { return m_status.IsCalculatedOnly(); }
    bool HasSourceLink() const { return m_status.HasSourceLink(); }
    void SetFirstEdit(uint16_t firstEdit) { m_status.SetFirstEdit(firstEdit); }
    zweFieldViewCell* GetSource() const { return m_source; }
    zweFieldStatus& GetStatus() { return m_status; }

private:
    zweFieldViewCell* m_source = nullptr;
    zweFieldStatus m_status{&m_attributes};
};
