/*
 * Turns the definition of an interview question into plain values and saves and restores them as
 * lines of text. BuildFromDefinition evaluates titles, prompts, choices and copy numbers through
 * the visitor once, so the finished question can be shown or stored without it. A question holds
 * its controls and the path of forms that leads to its field; BuildFieldRef makes a field
 * reference from that path. The text form has no labels, so WriteText and ReadText must name the
 * same values in the same order. A failure while building or reading can leave a partly filled
 * object, so check the status before use.
 */
#include "interview/zinQuestion.h"

#include "calc/zCalcOperandVisitor.h"
#include "calc/zCalcValue.h"
#include "formdefs/zfdKindRec.h"
#include "interview/textlayout.h"
#include "returndata/zfdRefName.h"

namespace {

// Layout codes above this, and negative ones, are taken as 0 when a control is built from a
// definition.
constexpr int16_t kLastLayoutCode = 4;
constexpr int16_t kLastControlKind = zinControlKind::kList;

zccString TextOf(zccStatus& status, const zfdTaggedValue& operand, zCalcOperandVisitor& visitor) {
    zCalcValue value;
    zccString text;
    CalcEvalWithVisitor(status, operand, value, visitor);
    // An empty value is no error: it gives an empty text and leaves the status good.
    if (status == kStatusOk && !value.IsEmpty())
        value.GetText(status, text);
    return text;
}

// 0 when the named value carries no value.
uint16_t IndexOf(zccStatus& status, const zfdNamedValueRec& name, zCalcOperandVisitor& visitor) {
    zfdTaggedValue operand;
    if (status != kStatusOk || !name.ReadValue(operand))
        return 0;
    zCalcValue value;
    CalcEvalWithVisitor(status, operand, value, visitor);
    // A result of 0 can also be a real value of 0 or a failed evaluation; the status tells the
    // failure apart.
    return status == kStatusOk ? static_cast<uint16_t>(value.GetInteger()) : 0;
}

} // namespace

void WriteNameLine(zccStatus& status, zccStream& stream, const zccNameKey& name) {
    WriteLayoutLine(status, stream, name.ToText());
}

zccNameKey ReadNameLine(zccStatus& status, zccStream& stream) {
    return zccNameKey(ReadLayoutLine(status, stream).View());
}

void zinQuestionDef::BuildFromDefinition(zccStatus& status, const zfdListRecD& definition,
                                         zCalcOperandVisitor& visitor) {
    if (status != kStatusOk)
        return;
    Reset();
    // Reading moves a cursor inside the record, so the work is done on a copy and the caller's
    // definition is left alone.
    zfdListRecD element = definition;
    // The words are read as signed, so 0xFFFF becomes -1 and falls to 0 in the range test below. A
    // layout of 4 is kept, while 5 becomes 0.
    const auto layout = static_cast<int16_t>(element.GetWordB());
    const auto kind = static_cast<int16_t>(element.GetWordA());
    m_layoutCode = layout >= 0 && layout <= kLastLayoutCode ? layout : 0;
    m_controlKind = kind >= 0 && kind <= kLastControlKind ? kind : 0;

    zfdTaggedValue prompt;
    if (element.ReadPartA(prompt))
        m_prompt = TextOf(status, prompt, visitor);
    if (status != kStatusOk)
        return;

    // The raw kind decides, so that a kind out of range still reads its binding.
    if (kind != zinControlKind::kButton && kind != zinControlKind::kStatic) {
        zfdNamedValueRec name;
        zfdByteRec key;
        // A definition with no elements ties the control to a variable key instead of a field
        // name. A missing part C gives key 0.
        if (element.GetCount() == 0) {
            m_boundToField = 0;
            m_variableKey = element.ReadPartC(key) ? key.GetValue() : 0;
        } else if (element.ReadPartB(name)) {
            m_fieldName = name.GetName();
            m_fieldIndex = IndexOf(status, name, visitor);
        }
    }
    // One flag serves two purposes, the entry format of edit and combo controls and the style of a
    // list. The kind after the range test decides which member gets it.
    if (m_controlKind == zinControlKind::kEdit || m_controlKind == zinControlKind::kCombo)
        m_entryFormat = element.GetFlagA();
    if (m_controlKind == zinControlKind::kList)
        m_listStyle = element.GetFlagA();
    if (m_controlKind == zinControlKind::kRadio || m_controlKind == zinControlKind::kCombo ||
        m_controlKind == zinControlKind::kList) {
        // Choices must be read from the first element, wherever the cursor stands.
        element.Rewind();
        for (zfdTaggedValue choice; status == kStatusOk && element.Next(choice);) {
            zccString text = TextOf(status, choice, visitor);
            // A choice whose evaluation fails is not kept, and the loop ends. One that evaluates
            // to an empty text is kept, so the index of a choice still matches its place in the
            // definition.
            if (status == kStatusOk)
                m_choices.push_back(text);
        }
    }
}

// Makes a button without any definition, as AddFindingTopics needs for its two answers. Unlike
// BuildFromDefinition it stores the layout code as given, without a range test. On a bad status
// the old content is left untouched.
void zinQuestionDef::InitButton(zccStatus& status, int16_t layoutCode, const zccString& caption) {
    if (status != kStatusOk)
        return;
    Reset();
    m_controlKind = zinControlKind::kButton;
    m_layoutCode = layoutCode;
    m_prompt = caption;
}

// When the index is out of range, text keeps what it held.
bool zinQuestionDef::GetChoice(size_t index, zccString& text) const {
    if (index >= m_choices.size())
        return false;
    text = m_choices[index];
    return true;
}

void zinQuestionDef::WriteText(zccStatus& status, zccStream& stream) const {
    WriteSignedLine(status, stream, m_layoutCode);
    WriteSignedLine(status, stream, m_controlKind);
    WriteCountedString(status, stream, m_prompt);
    WriteNameLine(status, stream, m_fieldName);
    WriteNumberLine(status, stream, m_fieldIndex);
    WriteNumberLine(status, stream, m_entryFormat);
    WriteNumberLine(status, stream, m_listStyle);
    WriteNumberLine(status, stream, m_boundToField);
    WriteSignedLine(status, stream, m_variableKey);
    // The count must stand directly before the choices, because ReadText learns from it how many
    // strings belong to this control and where the next value begins.
    WriteNumberLine(status, stream, m_choices.size());
    for (const zccString& choice : m_choices)
        WriteCountedString(status, stream, choice);
}

void zinQuestionDef::ReadText(zccStatus& status, zccStream& stream) {
    if (status != kStatusOk)
        return;
    // Drops the old choices, to which the loop below would otherwise add.
    Reset();
    m_layoutCode = ReadSignedLine(status, stream);
    m_controlKind = ReadSignedLine(status, stream);
    m_prompt = ReadCountedString(status, stream);
    m_fieldName = ReadNameLine(status, stream);
    m_fieldIndex = ReadNumberLine(status, stream);
    m_entryFormat = static_cast<uint8_t>(ReadNumberLine(status, stream));
    m_listStyle = static_cast<uint8_t>(ReadNumberLine(status, stream));
    m_boundToField = ReadNumberLine(status, stream);
    m_variableKey = ReadSignedLine(status, stream);
    const uint16_t count = ReadNumberLine(status, stream);
    // The loop ends at the first failed read, so a count larger than the data adds no made-up
    // choices.
    for (uint16_t i = 0; i < count && status == kStatusOk; ++i) {
        zccString choice = ReadCountedString(status, stream);
        if (status == kStatusOk)
            m_choices.push_back(choice);
    }
}

void zinQuestion::BuildFromDefinition(zccStatus& status, const zfdKind52Rec& definition, zCalcOperandVisitor& visitor) {
    if (status != kStatusOk)
        return;
    Clear();
    zfdKind52Rec record = definition;
    zfdTaggedValue value;
    if (record.ReadOptionalA(value))
        m_title = TextOf(status, value, visitor);
    if (record.ReadOptionalB(value))
        m_subtitle = TextOf(status, value, visitor);
    if (status != kStatusOk)
        return;
    // These three texts are taken from the record as they are; title and subtitle above go through
    // the visitor.
    record.ReadFirstText(m_text3);
    record.ReadTexts(m_text4, m_text5);
    m_noOption = record.IsUnset() ? 1 : 0;
    // The flag is kept apart from the code because 0 is itself a possible index of a control.
    if (const std::optional<uint8_t> code = record.GetCode()) {
        m_hasFocusControl = 1;
        m_focusControl = *code;
    }

    zfdNamedListRec binding;
    if (record.ReadPartA(binding)) {
        zfdNamedValueRec field;
        if (binding.ReadRaw(field)) {
            m_fieldName = field.GetName();
            m_fieldIndex = IndexOf(status, field, visitor);
        }
        // The path is read only with a binding, and its order is that of the definition. A part
        // that carries no value gets copy number 0.
        zfdValueListRec path;
        if (binding.ReadList(path)) {
            for (zfdNamedValueRec part; status == kStatusOk && path.Next(part);)
                m_path.push_back({part.GetName(), IndexOf(status, part, visitor)});
        }
    }
    record.Rewind();
    for (zfdListRecD element; status == kStatusOk && record.Next(element);) {
        zinQuestionDef control;
        control.BuildFromDefinition(status, element, visitor);
        // A control that could not be built is left out and ends the loop; those before it stay in
        // the question.
        if (status == kStatusOk)
            m_controls.push_back(std::move(control));
    }
}

// The path replaces the old one and has to run from the outermost form to the one that holds the
// field. Passing it with std::move, as AddFindingTopics does, avoids a copy.
void zinQuestion::SetFieldPath(std::vector<zinPathPart> path, const zccNameKey& fieldName, uint16_t fieldIndex) {
    m_path = std::move(path);
    m_fieldName = fieldName;
    m_fieldIndex = fieldIndex;
}

bool zinQuestion::GetFocusControl(uint16_t& index) const {
    // Without a focus control, index is left unchanged, so the caller must look at the result
    // first.
    if (m_hasFocusControl)
        index = m_focusControl;
    return m_hasFocusControl != 0;
}

const zinQuestionDef* zinQuestion::GetControl(size_t index) const {
    // The pointer leads into the vector of controls and may go stale once controls are added or
    // cleared.
    return index < m_controls.size() ? &m_controls[index] : nullptr;
}

int16_t zinQuestion::GetControlKind(size_t index) const {
    const zinQuestionDef* control = GetControl(index);
    return control ? control->GetControlKind() : zinControlKind::kNone;
}

// Gives the caller a copy that does not depend on the life of this question. A bad index sets the
// status and leaves target as it was.
void zinQuestion::CopyControl(zccStatus& status, size_t index, zinQuestionDef& target) const {
    if (status != kStatusOk)
        return;
    if (const zinQuestionDef* control = GetControl(index))
        target = *control;
    else
        status = kStatusBadIndex;
}

void zinQuestion::BuildFieldRef(zccStatus& status, zfdFieldRefName& name) const {
    if (status != kStatusOk)
        return;
    // The reference is rebuilt from nothing, forms first and the field last. A path of an outer
    // form with copy 0 and an inner one with copy 2, and a field with index 3, gives two parts and
    // then the field with 3. A failed part ends the work and leaves the name incomplete.
    name.Clear();
    for (const zinPathPart& part : m_path) {
        if ((status = name.AppendPart(part.formName, part.copy)) != kStatusOk)
            return;
    }
    // A question without a field name yields a reference to the form alone.
    if (!m_fieldName.IsBlank())
        status = name.SetField(m_fieldName, m_fieldIndex);
}

void zinQuestion::WriteText(zccStatus& status, zccStream& stream) const {
    // ReadText walks the same five members in the same order; a text added to one list has to be
    // added to the other.
    for (const zccString* text : {&m_title, &m_subtitle, &m_text3, &m_text4, &m_text5})
        WriteCountedString(status, stream, *text);
    WriteNumberLine(status, stream, m_noOption);
    WriteNumberLine(status, stream, m_hasFocusControl);
    WriteNumberLine(status, stream, m_focusControl);
    WriteNameLine(status, stream, m_fieldName);
    WriteNumberLine(status, stream, m_fieldIndex);
    WriteNumberLine(status, stream, m_controls.size());
    for (const zinQuestionDef& control : m_controls)
        control.WriteText(status, stream);
    // The path follows the controls, so a reader reaches it only after taking in each control
    // completely, choices included.
    WriteNumberLine(status, stream, m_path.size());
    for (const zinPathPart& part : m_path) {
        WriteNameLine(status, stream, part.formName);
        WriteNumberLine(status, stream, part.copy);
    }
}

void zinQuestion::ReadText(zccStatus& status, zccStream& stream) {
    if (status != kStatusOk)
        return;
    // Both loops below append, so controls and path parts from earlier use have to go first.
    Clear();
    for (zccString* text : {&m_title, &m_subtitle, &m_text3, &m_text4, &m_text5})
        *text = ReadCountedString(status, stream);
    m_noOption = ReadNumberLine(status, stream);
    m_hasFocusControl = ReadNumberLine(status, stream);
    m_focusControl = ReadNumberLine(status, stream);
    m_fieldName = ReadNameLine(status, stream);
    m_fieldIndex = ReadNumberLine(status, stream);
    const uint16_t controls = ReadNumberLine(status, stream);
    for (uint16_t i = 0; i < controls && status == kStatusOk; ++i) {
        zinQuestionDef control;
        control.ReadText(status, stream);
        if (status == kStatusOk)
            m_controls.push_back(std::move(control));
    }
    // If a control failed, the status is already bad and the loop over the parts does not run.
    const uint16_t parts = ReadNumberLine(status, stream);
    for (uint16_t i = 0; i < parts && status == kStatusOk; ++i) {
        zinPathPart part;
        part.formName = ReadNameLine(status, stream);
        part.copy = ReadNumberLine(status, stream);
        if (status == kStatusOk)
            m_path.push_back(part);
    }
}
