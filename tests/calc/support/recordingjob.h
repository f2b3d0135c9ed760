#pragma once

#include "calc/zCalcConversionJob.h"
#include "tests/calc/support/valuetext.h"

// A conversion that writes down what it is asked to do. Row r of source field f holds 100 * f + r, except that field 0
// is empty; a sum is its first row plus its last; target lines start at the printed line 3.
class RecordingJob : public zCalcConversionJob {
public:
    zfsValuePtr CalcConvFieldValue(zCalcValueOrigin& origin, uint16_t field, uint16_t row) override {
        origin.form = &m_sourceForm;
        return field == 0 ? nullptr : MakeValue(kTypeInteger, 100 * field + row);
    }
    zfsValuePtr CalcConvFieldValueAt(zCalcValueOrigin& origin, uint16_t field, uint16_t row,
                                     const zCalcCodePath& path) override {
        Note("read" + Text(&path));
        return CalcConvFieldValue(origin, field, row);
    }
    zfsValuePtr CalcConvSumField(zCalcValueOrigin& origin, uint16_t, uint16_t firstRow, uint16_t lastRow) override {
        origin.form = &m_sourceForm;
        return MakeValue(kTypeInteger, firstRow + lastRow);
    }
    zfsValuePtr CalcConvSumFieldAt(zCalcValueOrigin& origin, uint16_t field, uint16_t firstRow, uint16_t lastRow,
                                   const zCalcCodePath& path) override {
        Note("sum" + Text(&path));
        return CalcConvSumField(origin, field, firstRow, lastRow);
    }

    zccStatus CalcConvStoreField(const zfsValueCell* value, uint16_t field, uint16_t row, const zCalcCodePath* path,
                                 bool clearFlag) override {
        return Note("store" + Text(path) + Text(field, row) + " = " + Describe(value) + (clearFlag ? " flag" : ""));
    }
    zccStatus CalcConvStoreItemized(const zfsValueCell* value, const zCalcValueOrigin& origin, uint16_t field,
                                    uint16_t row, const zCalcCodePath* path, bool clearFlag) override {
        const std::string from = origin.form == &m_sourceForm ? " from" + Text(origin.field, origin.row) : "";
        return Note("itemize" + Text(path) + Text(field, row) + " = " + Describe(value) + from +
                    (clearFlag ? " flag" : ""));
    }
    zccStatus CalcConvClearField(uint16_t field, uint16_t row) override { return Note("clear" + Text(field, row)); }
    zccStatus CalcConvClearFieldAt(const zCalcCodePath& path, uint16_t field, uint16_t row) override {
        return Note("clear" + Text(&path) + Text(field, row));
    }

    zccStatus CalcConvSelectForms(const zCalcCodePath& path, bool asTarget) override {
        return Note((asTarget ? "target" : "source") + Text(&path));
    }
    bool CalcConvFormExists(const zCalcCodePath& path) override { return path.side != 0; }
    int32_t CalcConvGetCopyCount(const zCalcCodePath&) override { return 40; }
    int32_t CalcConvRowInfo(int mode, const zccNameKey& name, const zCalcCodePath& path) override {
        Note("rows " + name.ToText() + Text(&path));
        return mode;
    }
    char GetTargetLineCode(uint16_t) override { return '3'; }

    uint16_t GetState() const override { return m_state; }
    void SetState(uint16_t state) override { m_state = state; }
    void SetOption(bool option) override { Note(option ? "option 1" : "option 0"); }

    std::vector<std::string> calls;

private:
    // " side/name.copy/name.copy"
    static std::string Text(const zCalcCodePath* path) {
        if (!path)
            return "";
        std::string text = " " + std::to_string(path->side);
        for (const zCalcCodePath::Step& step : path->steps)
            text += "/" + std::to_string(step.name) + "." + std::to_string(step.copy);
        return text;
    }
    static std::string Text(uint16_t field, uint16_t row) {
        return " " + std::to_string(field) + "[" + std::to_string(row) + "]";
    }

    zccStatus Note(std::string call) {
        calls.push_back(std::move(call));
        return kStatusOk;
    }

    zccObject m_sourceForm;
    uint16_t m_state = 0;
};
