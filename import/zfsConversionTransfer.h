#pragma once

// Runs the conversion program of one transfer entry from a container of the source return into a form set of this
// program. The host of the program calls it for every read and write: it decides which target cells a conversion
// may overwrite (none the user entered), which flags converted values carry, and how itemizations arrive (flat).

#include "calc/zCalcConversionInterpreter.h"
#include "formdefs/zfdConversionMap.h"

#include <vector>

class zfsForm;
class zfsFormSet;
class zfdFormSetDef;
class zimConversionContainer;
class zimConversionForm;

class zfsConversionTransfer final : public zCalcConversionJob {
public:
    static constexpr uint16_t kNestedItemizationRow = 0x0010; // an amount that stood for a nested itemization
    static constexpr uint16_t kMarkedConversion = 0x0100;     // written by an entry with word C
    static constexpr uint16_t kNoRow = 0xFFFF;                // ask for the first free row

    zfsConversionTransfer(uint16_t entryIndex, zimConversionContainer& source, zfsFormSet& target, uint16_t wordC,
                          uint16_t optionWord, zCalcCancelHook cancel);
    ~zfsConversionTransfer() override;

    zccStatus Run();
    // How many stores found no free row and changed nothing.
    unsigned GetLostStores() const { return m_lostStores; }

    // Before a conversion runs again: empties the values that carry every bit of `clearMask` and none of `keepMask`.
    static zccStatus ClearConvertedValues(zfsFormSet& formSet, uint16_t clearMask, uint16_t keepMask);

    zfsValuePtr CalcConvFieldValue(zCalcValueOrigin& origin, uint16_t field, uint16_t row) override;
    zfsValuePtr CalcConvFieldValueAt(zCalcValueOrigin& origin, uint16_t field, uint16_t row,
                                     const zCalcCodePath& path) override;
    zfsValuePtr CalcConvSumField(zCalcValueOrigin& origin, uint16_t field, uint16_t firstRow,
                                 uint16_t lastRow) override;
    zfsValuePtr CalcConvSumFieldAt(zCalcValueOrigin& origin, uint16_t field, uint16_t firstRow, uint16_t lastRow,
                                   const zCalcCodePath& path) override;
    zccStatus CalcConvStoreField(const zfsValueCell* value, uint16_t field, uint16_t row, const zCalcCodePath* path,
                                 bool clearFlag) override;
    zccStatus CalcConvStoreItemized(const zfsValueCell* value, const zCalcValueOrigin& origin, uint16_t field,
                                    uint16_t row, const zCalcCodePath* path, bool clearFlag) override;
    zccStatus CalcConvClearField(uint16_t field, uint16_t row) override;
    zccStatus CalcConvClearFieldAt(const zCalcCodePath& path, uint16_t field, uint16_t row) override;
    zccStatus CalcConvSelectForms(const zCalcCodePath& path, bool asTarget) override;
    bool CalcConvFormExists(const zCalcCodePath& path) override;
    int32_t CalcConvGetCopyCount(const zCalcCodePath& path) override;
    int32_t CalcConvRowInfo(int mode, const zccNameKey& name, const zCalcCodePath& path) override;
    char GetTargetLineCode(uint16_t field) override;
    uint16_t GetState() const override { return m_state; }
    void SetState(uint16_t state) override { m_state = state; }
    void SetOption(bool option) override { m_valueFlag = option; }

private:
    // The form a read works on: a form of the target, or one of the source.
    struct ReadForm {
        zfsForm* target = nullptr;
        zimConversionForm* source = nullptr;
        explicit operator bool() const { return target || source; }
    };

    static bool IsSource(const zCalcCodePath& path) { return path.side == 0; }
    zfsForm* FindTargetForm(zccStatus& status, const zCalcCodePath& path, bool create);
    zimConversionForm* FindSourceForm(const zCalcCodePath& path);
    ReadForm FindReadForm(const zCalcCodePath& path);
    // The field's index in the target form for the program's number of it; 0 for none.
    uint16_t GetFieldIndex(const zfsForm& form, uint16_t field) const;
    zfsValuePtr ReadValue(const ReadForm& form, zCalcValueOrigin& origin, uint16_t field, uint16_t row);
    zfsValuePtr SumValues(const ReadForm& form, zCalcValueOrigin& origin, uint16_t field, uint16_t firstRow,
                          uint16_t lastRow);
    zccStatus Store(zfsForm* form, const zfsValueCell* value, uint16_t field, uint16_t row, bool clearFlag,
                    uint16_t* storedIndex, uint16_t* storedRow);
    zccStatus FindRow(zfsForm& form, uint16_t fieldIndex, uint16_t& row) const;
    zccStatus StoreCell(zfsForm& form, uint16_t fieldIndex, uint16_t row, const zfsValueCell* value, bool clearFlag);
    bool MayOverwrite(const zfsFieldCell& cell) const;
    zccStatus Clear(zfsForm* form, uint16_t field, uint16_t row);
    zccStatus CopyItemization(const zCalcValueOrigin& origin, zfsForm& target, uint16_t fieldIndex, uint16_t row);
    zccStatus CopyItemizationRows(const zimConversionForm& source, zfsForm& target, uint16_t rowOffset,
                                  const std::string& prefix, uint16_t& highestRow);
    zccStatus CompactItemization(zfsForm& target, uint16_t firstRow, uint16_t& highestRow);
    void MarkTitleField(zfsForm& form);
    uint16_t ConversionFlags() const;

    zimConversionContainer& m_source;
    zfsFormSet& m_target;
    zfdFormSetDef* m_definition;
    uint16_t m_entryIndex;
    zfdPairedTable m_targetTable; // loaded while the transfer lives
    zccStatus m_tableStatus = kStatusOk;
    uint16_t m_wordC;
    uint16_t m_optionWord;
    zCalcCancelHook m_cancel;
    ReadForm m_read;
    zfsForm* m_write = nullptr;
    bool m_valueFlag = true;
    uint16_t m_state = 0;
    unsigned m_lostStores = 0;
};
