#pragma once

// A question of the interview: up to five heading texts, the path of the form whose fields its dialog edits, and
// the definitions of the dialog's controls. Built from a question statement of an interview script, or by hand for
// the fix-or-ignore question of a finding.
//
// Text layouts (numbers are decimal lines; a counted string is its length as a line and then its characters):
//
//     control: layout code, control kind, prompt (counted), field name line, field index, entry format,
//              list style, bound to field, variable key (-1 as 65535), choice count, the choices (counted)
//     question: title, subtitle, text 3, text 4, text 5 (counted), no-option flag, has focus control,
//              focus control, field name line, field index, control count and the controls, path part count and
//              for each part its form name line and copy number

#include "foundation/zccNameKey.h"
#include "foundation/zccString.h"

#include <vector>

class zCalcOperandVisitor;
class zccStream;
class zfdFieldRefName;
class zfdKind52Rec;
class zfdListRecD;

namespace zinControlKind {
constexpr int16_t kNone = 0;
constexpr int16_t kButton = 1;
constexpr int16_t kStatic = 2;
constexpr int16_t kEdit = 3;
constexpr int16_t kCheck = 4;
constexpr int16_t kRadio = 5;
constexpr int16_t kCombo = 6;
constexpr int16_t kList = 7;
} // namespace zinControlKind

// One control of a question's dialog.
class zinQuestionDef {
public:
    zinQuestionDef() = default;
    virtual ~zinQuestionDef() = default;
    zinQuestionDef(const zinQuestionDef&) = default;
    zinQuestionDef& operator=(const zinQuestionDef&) = default;

    void Reset() { *this = zinQuestionDef(); }
    void BuildFromDefinition(zccStatus& status, const zfdListRecD& element, zCalcOperandVisitor& visitor);
    void InitButton(zccStatus& status, int16_t layoutCode, const zccString& caption);

    int16_t GetLayoutCode() const { return m_layoutCode; }
    int16_t GetControlKind() const { return m_controlKind; }
    const zccString& GetPrompt() const { return m_prompt; }
    const zccNameKey& GetFieldName() const { return m_fieldName; }
    uint16_t GetFieldIndex() const { return m_fieldIndex; }
    bool IsFieldBound() const { return m_boundToField != 0; }
    int16_t GetVariableKey() const { return m_variableKey; }
    uint8_t GetEntryFormat() const { return m_entryFormat; }
    uint8_t GetListStyle() const { return m_listStyle; }
    size_t GetChoiceCount() const { return m_choices.size(); }
    // False without a choice at the index.
    bool GetChoice(size_t index, zccString& text) const;

    void WriteText(zccStatus& status, zccStream& stream) const;
    void ReadText(zccStatus& status, zccStream& stream);

private:
    int16_t m_layoutCode = 0;
    int16_t m_controlKind = zinControlKind::kNone;
    zccString m_prompt;
    zccNameKey m_fieldName;
    uint16_t m_fieldIndex = 0;
    uint8_t m_entryFormat = 0;
    uint8_t m_listStyle = 0;
    uint16_t m_boundToField = 1;
    int16_t m_variableKey = -1;
    std::vector<zccString> m_choices;
};

struct zinPathPart {
    zccNameKey formName;
    uint16_t copy = 0;
};

class zinQuestion {
public:
    void Clear() { *this = zinQuestion(); }
    void BuildFromDefinition(zccStatus& status, const zfdKind52Rec& record, zCalcOperandVisitor& visitor);
    void SetFieldPath(std::vector<zinPathPart> path, const zccNameKey& fieldName, uint16_t fieldIndex);

    void SetTitle(const zccString& text) { m_title = text; }
    void SetSubtitle(const zccString& text) { m_subtitle = text; }
    void SetText3(const zccString& text) { m_text3 = text; }
    void SetTexts4And5(const zccString& text4, const zccString& text5) {
        m_text4 = text4;
        m_text5 = text5;
    }
    const zccString& GetTitle() const { return m_title; }
    const zccString& GetSubtitle() const { return m_subtitle; }
    const zccString& GetText3() const { return m_text3; }
    void GetTexts4And5(zccString& text4, zccString& text5) const {
        text4 = m_text4;
        text5 = m_text5;
    }
    bool GetNoOptionFlag() const { return m_noOption != 0; }
    // False when no control is to have the focus first; the index is written only otherwise.
    bool GetFocusControl(uint16_t& index) const;

    size_t GetControlCount() const { return m_controls.size(); }
    // Null without a control at the index.
    const zinQuestionDef* GetControl(size_t index) const;
    int16_t GetControlKind(size_t index) const;
    void CopyControl(zccStatus& status, size_t index, zinQuestionDef& target) const;
    void AddControl(const zinQuestionDef& definition) { m_controls.push_back(definition); }
    const std::vector<zinPathPart>& GetPath() const { return m_path; }
    const zccNameKey& GetFieldName() const { return m_fieldName; }
    uint16_t GetFieldIndex() const { return m_fieldIndex; }

    // The form of the path and, when the question names one, its field (kStatusFieldNotInForm when that does not
    // fit the form).
    void BuildFieldRef(zccStatus& status, zfdFieldRefName& name) const;

    void WriteText(zccStatus& status, zccStream& stream) const;
    void ReadText(zccStatus& status, zccStream& stream);

private:
    zccString m_title;
    zccString m_subtitle;
    zccString m_text3;
    zccString m_text4;
    zccString m_text5;
    uint16_t m_noOption = 0;
    uint16_t m_hasFocusControl = 0;
    uint16_t m_focusControl = 0;
    std::vector<zinQuestionDef> m_controls;
    std::vector<zinPathPart> m_path;
    zccNameKey m_fieldName;
    uint16_t m_fieldIndex = 0;
};

// Writes a name key as a line of its characters up to the first blank, and reads it back.
void WriteNameLine(zccStatus& status, zccStream& stream, const zccNameKey& name);
zccNameKey ReadNameLine(zccStatus& status, zccStream& stream);
